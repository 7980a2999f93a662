// libmorvik.so as a host sees it: loaded at run time, one exported entry
// point, a browser window with its pictures, and messages that reach the host.

#include "morvik.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/TestHost.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <dlfcn.h>

#include <cstring>

using morvik::test::FixtureFile;
using morvik::test::RecordingHost;

// The library is loaded once in initTestCase and its handle is kept for every test.
class SharedLibraryTest : public QObject {
    Q_OBJECT

private:
    void* library = nullptr;
    MorvikEntryPoint entry = nullptr;

private slots:
    void initTestCase() {
        // RTLD_NOW resolves every symbol at load, so a missing one fails here instead of at the
        // first call; RTLD_LOCAL keeps the library's symbols out of global lookup.
        library = dlopen(MORVIK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        // Looked up by the plain name "Morvik", so the entry point must be exported unmangled.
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
        // The path runs root, then group "Grid", then data set "depth".
        QTreeWidgetItem* dataSet = root->child(0)->child(0);
        QCOMPARE(dataSet->text(0), QStringLiteral("depth"));
        QVERIFY(!dataSet->icon(0).isNull());

        tree->setCurrentItem(dataSet);
        // The context menu runs its own loop, so this zero-delay timer fires inside it; it closes
        // the menu and then triggers the first action.
        QTimer::singleShot(0, tree, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->close();
            menu->actions().first()->trigger();  // "Add to Color"
        });
        // 24 by 4 pixels from the item's top-left corner lands inside the item.
        const QPoint at = tree->visualItemRect(dataSet).topLeft() + QPoint(24, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &event);

        QCOMPARE(host.messages.size(), std::size_t(1));
        QCOMPARE(host.messages[0].type, int(morvik::MSG_ADD_COLOR));
        // ItemName is compared on its first 5 bytes only.
        QCOMPARE(std::string(host.messages[0].record.ItemName, 5), std::string("depth"));
        // The fixture was made as {3, 2}, and the record gives the dimensions in reverse order, 2
        // then 3.
        QCOMPARE(host.messages[0].record.Dims[0], 2);
        QCOMPARE(host.messages[0].record.Dims[1], 3);
        delete window;
    }

    void theHelperBesideTheLibraryIsRunFromWhereverTheHostGoes() {
        // A copy of the library in a folder of its own, loaded by a name
        // relative to the current folder, which the host then leaves. Beside
        // it, a helper that notes each run.
        QTemporaryDir dir;
        // The folder name has a blank and a non-ASCII letter, so the library's own path must
        // survive both.
        const QString folder = dir.filePath(QStringLiteral("lib dir \u00e9"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QStringLiteral(MORVIK_LIBRARY_PATH), folder + QStringLiteral("/libmorvik.so")));
        const QString runs = dir.filePath(QStringLiteral("runs.log"));
        {
            QFile helper(folder + QStringLiteral("/morvik-probe"));
            QVERIFY(helper.open(QIODevice::WriteOnly));
            // The helper logs its third argument, so the log shows which request each run made.
            helper.write(QStringLiteral("#!/bin/sh\necho \"$3\" >> '%1'\nexec '%2' \"$@\"\n")
                             .arg(runs, QStringLiteral(MORVIK_PROBE_PATH))
                             .toUtf8());
            helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner);
        }
        const std::string file = dir.filePath(QStringLiteral("results.hdf")).toStdString();
        {
            FixtureFile f(file);
            f.addDataSet("depth", {3, 2}, f.addGroup("Grid"));
        }

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // A name with a slash is resolved against the current folder, which is why the current
        // folder is dir at this point.
        void* copy = dlopen("lib dir \u00e9/libmorvik.so", RTLD_NOW | RTLD_LOCAL);
        // The current folder is left before the entry point runs, so the helper can only be found
        // through the library's own location.
        QDir::setCurrent(QDir::rootPath());
        RecordingHost host;
        QWidget* hostWindow = &host;
        QWidget* window = nullptr;
        if (copy) {
            auto copyEntry = reinterpret_cast<MorvikEntryPoint>(dlsym(copy, "Morvik"));
            window =
                copyEntry(&hostWindow, &hostWindow, file.data(), std::int32_t(file.size()), "T1", 2, "T2", 2);
        }
        // The current folder is restored before any check, so a failing check does not leave the
        // test in the root folder.
        QDir::setCurrent(previous);
        QVERIFY2(copy, dlerror());
        QVERIFY(window);
        delete window;
        // The copy stays loaded: what it registered with Qt outlives the window.
        QFile log(runs);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Exactly one run, whose third argument was "--list".
        QCOMPARE(log.readAll(), QByteArray("--list\n"));
    }
};

QTEST_MAIN(SharedLibraryTest)
#include "tst_shared_library.moc"
