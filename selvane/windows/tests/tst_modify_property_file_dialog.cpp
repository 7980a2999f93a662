// Qt's open-file dialog as the property editor uses it: owned by the window
// that asks (the active modal window), starting in the data folder, with the three filters, accepting a
// file name that does not exist yet.
#include "windows/DialogOwner.h"
#include "windows/QtOpenFileDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace selvane;

namespace {

// Runs answer on the file dialog once it is up.
void WhenTheDialogOpens(const std::function<void(QFileDialog*)>& answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}

}  // namespace

class ModifyPropertyFileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensOwnedInTheDataFolderAndAcceptsATypedName() {
        QTemporaryDir folder;
        QDialog owner;
        owner.setModal(true);
        owner.show();
        QtOpenFileDialog presenter;
        const FileDialogRequest request =
            BrowseForFileRequest("oxygen", "boxes", QDir(folder.path()).absolutePath().toStdString() + "/");
        QString title, directory;
        QStringList filters;
        QWidget* parent = nullptr;
        bool anyFile = false;
        WhenTheDialogOpens([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            parent = dialog->parentWidget();
            anyFile = dialog->fileMode() == QFileDialog::AnyFile;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QStringLiteral("new boxes.dat"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto chosen = presenter.present(request);
        QCOMPARE(title, QStringLiteral("Please select oxygen boxes file..."));
        QCOMPARE(directory, QDir(folder.path()).absolutePath());
        QCOMPARE(filters, (QStringList{"Data Files (*.dat)", "Text Files (*.txt)", "All Files (*)"}));
        QCOMPARE(parent, static_cast<QWidget*>(&owner));
        QVERIFY(anyFile);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), QDir(folder.path()).absoluteFilePath("new boxes.dat"));
        QVERIFY(!QFile::exists(QString::fromStdString(*chosen)));
    }

    // An editor that is still loading is not shown yet: its dialog belongs
    // to the shown window that opened the editor.
    void aCallerNotShownYetLendsItsShownOpener() {
        QDialog opener;
        opener.setModal(true);
        opener.show();
        QDialog loading(&opener);
        loading.setModal(true);
        QCOMPARE(DialogOwner(), static_cast<QWidget*>(&opener));
        loading.show();
        QCOMPARE(DialogOwner(), static_cast<QWidget*>(&loading));
    }

    void cancelChoosesNothing() {
        QtOpenFileDialog presenter;
        WhenTheDialogOpens([](QFileDialog* dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
        QVERIFY(!presenter.present(BrowseForFileRequest("", "boxes", QDir::tempPath().toStdString()))
                     .has_value());
    }
};

QTEST_MAIN(ModifyPropertyFileDialogTest)
#include "tst_modify_property_file_dialog.moc"
