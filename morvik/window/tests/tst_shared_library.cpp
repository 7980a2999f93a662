// libmorvik.so as a host sees it: loaded at run time, one exported entry
// point, a browser window with its pictures, and messages that reach the host.

#include "morvik.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/TestHost.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <dlfcn.h>

#include <cstring>

using morvik::test::FixtureFile;
using morvik::test::RecordingHost;

class SharedLibraryTest : public QObject {
    Q_OBJECT

private:
    void* library = nullptr;
    MorvikEntryPoint entry = nullptr;

private slots:
    void initTestCase() {
        library = dlopen(MORVIK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        entry = reinterpret_cast<MorvikEntryPoint>(dlsym(library, "Morvik"));
        QVERIFY(entry);
    }

    void onlyTheEntryPointIsExported() {
        // The library's own routines stay inside it.
        for (const char* name :
             {"_ZN6morvik11ReadyHDFObjEPKNS_11T_HDFOutputERi",
              "_ZN6morvik11ShowMessageEP7QWidgetRK7QStringS4_NS_11MessageIconE", "_ZN6morvik7BrowserEv"})
            QVERIFY2(!dlsym(library, name), name);
    }

    void hostReceivesDataSetFromLoadedLibrary() {
        QTemporaryDir dir;
        const std::string file = dir.filePath(QStringLiteral("lib.hdf")).toStdString();
        {
            FixtureFile f(file);
            f.addDataSet("depth", {3, 2}, f.addGroup("Grid"));
        }
        RecordingHost host;
        host.show();
        QWidget* hostWindow = &host;
        QWidget* window =
            entry(&hostWindow, &hostWindow, file.data(), std::int32_t(file.size()), "T1", 2, "T2", 2);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("T1 - T2"));
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("id1006"));
        QVERIFY(tree);
        tree->expandAll();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QVERIFY(!root->icon(0).isNull());  // the pictures come with the library
        QTreeWidgetItem* dataSet = root->child(0)->child(0);
        QCOMPARE(dataSet->text(0), QStringLiteral("depth"));
        QVERIFY(!dataSet->icon(0).isNull());

        tree->setCurrentItem(dataSet);
        QTimer::singleShot(0, tree, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->close();
            menu->actions().first()->trigger();  // "Add to Color"
        });
        const QPoint at = tree->visualItemRect(dataSet).topLeft() + QPoint(24, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &event);

        QCOMPARE(host.messages.size(), std::size_t(1));
        QCOMPARE(host.messages[0].type, int(morvik::MSG_ADD_COLOR));
        QCOMPARE(std::string(host.messages[0].record.ItemName, 5), std::string("depth"));
        QCOMPARE(host.messages[0].record.Dims[0], 2);
        QCOMPARE(host.messages[0].record.Dims[1], 3);
        delete window;
    }
};

QTEST_MAIN(SharedLibraryTest)
#include "tst_shared_library.moc"
