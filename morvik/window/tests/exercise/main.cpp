// morvik_browser_exercise: a host for the tests. It opens the browser on a
// results file and then, as a user would, runs every command that reads the
// file again: the group command ("Add to Color") on every group and
// "Export..." of every data set into a folder, answering every message box.
// It lists what happened, one line each:
//   Window: yes | no
//   Box "CAPTION": TEXT                 (line ends shown as " | ")
//   Group PATH: N messages
//   Export PATH: exported | not exported
// and ends with 0, or with 1 when an export that did not succeed left a file
// behind. The tests check that it ends by itself, not by a signal, whatever
// HDF4 does with the file; they also run it under valgrind, which then looks
// at this process alone: the helper program is another.
//
// Usage: morvik_browser_exercise [--no-helper | --helper PROGRAM] [--helper-memory MB]
//                                [--memory-left MB] [--time-limit MS] RESULTS.hdf EXPORT_FOLDER
//   --no-helper          the library finds no helper and reads files itself
//   --helper PROGRAM     the library runs PROGRAM as its helper
//   --helper-memory MB   the helper runs with at most MB of address space
//   --memory-left MB     this process may take MB more address space than it
//                        holds once started (its helper takes the same limit
//                        unless --helper-memory says otherwise)
//   --time-limit MS      the library waits at most MS for each piece of its
//                        helper's work (rather than the helper's own limit)

#include "base/testsupport/AddressSpaceLimit.h"
#include "window/FileProbe.h"
#include "window/PopupCommands.h"
#include "window/TreeItems.h"
#include "window/tests/support/BrowserDriver.h"
#include "window/tests/support/TestHost.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace morvik;
using morvik::test::BrowserDriver;
using morvik::test::MessageRecorder;

namespace {

int Usage() {
    std::fputs(
        "usage: morvik_browser_exercise [--no-helper | --helper PROGRAM] [--helper-memory MB] "
        "[--memory-left MB] [--time-limit MS] RESULTS.hdf EXPORT_FOLDER\n",
        stderr);
    return 2;
}

// The boxes shown since the last call, one line each.
void ListNewBoxes(const MessageRecorder& boxes, std::size_t& listed) {
    for (; listed < boxes.boxes.size(); ++listed) {
        const auto& box = boxes.boxes[listed];
        QString text = box.text;
        text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
        std::printf("Box \"%s\": %s\n", box.caption.toLocal8Bit().constData(),
                    text.toLocal8Bit().constData());
    }
    std::fflush(stdout);
}

// The item's names from below the file item, joined by '/'.
QString PathOf(const QTreeWidgetItem* item) {
    QStringList names;
    for (; item && item->parent(); item = item->parent()) names.prepend(item->text(0));
    return names.join(QLatin1Char('/'));
}

// When the export dialog shows, names the export file and clicks OK; a
// dialog that stays open after that is cancelled. Looks every 10 ms, for as
// long as it takes (a run under valgrind is slow).
void FillNextExportDialog(const QString& exportFile) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, exportFile] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id1023"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("id1"));
        if (edit && ok) {
            edit->setText(exportFile);
            ok->click();
        }
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start(10);
}

// A script that runs the helper with at most `megabytes` of address space.
std::string LimitedHelper(const QString& folder, const QString& helper, int megabytes) {
    const QString path = QDir(folder).filePath(QStringLiteral("limited-helper.sh"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    script.write(QStringLiteral("#!/bin/sh\nulimit -v %1\nexec '%2' \"$@\"\n")
                     .arg(megabytes * 1024)
                     .arg(helper)
                     .toLocal8Bit());
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    bool helper = true;
    QString helperProgram = QStringLiteral(MORVIK_PROBE_PATH);
    int helperMegabytes = 0;
    int megabytesLeft = 0;
    while (!arguments.isEmpty() && arguments.first().startsWith(QStringLiteral("--"))) {
        const QString option = arguments.takeFirst();
        if (option == QStringLiteral("--no-helper")) {
            helper = false;
        } else if (option == QStringLiteral("--helper") && !arguments.isEmpty()) {
            helperProgram = arguments.takeFirst();
        } else if (option == QStringLiteral("--helper-memory") && !arguments.isEmpty()) {
            helperMegabytes = arguments.takeFirst().toInt();
            if (helperMegabytes <= 0) return Usage();
        } else if (option == QStringLiteral("--memory-left") && !arguments.isEmpty()) {
            megabytesLeft = arguments.takeFirst().toInt();
            if (megabytesLeft <= 0) return Usage();
        } else if (option == QStringLiteral("--time-limit") && !arguments.isEmpty()) {
            const int milliseconds = arguments.takeFirst().toInt();
            if (milliseconds <= 0) return Usage();
            SetProbeTimeLimit(std::chrono::milliseconds(milliseconds));
        } else {
            return Usage();
        }
    }
    if (arguments.size() != 2) return Usage();
    const std::string fileName = arguments[0].toStdString();
    const QString folder = arguments[1];
    if (!QDir().mkpath(folder)) return Usage();

    if (!helper) SetProbeProgram("/nonexistent/morvik-probe");
    else if (helperMegabytes > 0) SetProbeProgram(LimitedHelper(folder, helperProgram, helperMegabytes));
    else SetProbeProgram(helperProgram.toStdString());

    if (megabytesLeft > 0 && !morvik::test::LimitAddressSpace(std::size_t(megabytesLeft) << 20))
        return Usage();

    MessageRecorder boxes;
    std::size_t listed = 0;
    BrowserDriver driver;
    QWidget* window = driver.open(fileName);
    std::printf("Window: %s\n", window ? "yes" : "no");
    ListNewBoxes(boxes, listed);
    if (!window) return 0;

    QTreeWidget* tree = BrowserDriver::Tree(window);
    tree->expandAll();
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (ItemRecord(*it)) items.push_back(*it);

    int exports = 0;
    bool fileLeft = false;
    for (QTreeWidgetItem* item : items) {
        const T_HDFItem* record = ItemRecord(item);
        const QString path = PathOf(item);
        tree->setCurrentItem(item);
        if (record->Tag == TagGroup) {
            const std::size_t before = driver.host->messages.size();
            BrowserDriver::ChooseCommandOn(tree, item, CommandId::AddToColor);
            std::printf("Group %s: %zu messages\n", path.toLocal8Bit().constData(),
                        driver.host->messages.size() - before);
        } else if (record->Tag == TagDataSet) {
            const QString exportFile = QDir(folder).filePath(QStringLiteral("export-%1.dat").arg(++exports));
            QFile::remove(exportFile);
            const std::size_t boxesBefore = boxes.boxes.size();
            FillNextExportDialog(exportFile);
            BrowserDriver::ChooseCommandOn(tree, item, CommandId::Export);
            bool exported = false;
            for (std::size_t b = boxesBefore; b < boxes.boxes.size(); ++b)
                exported = exported ||
                           boxes.boxes[b].text == QStringLiteral("The data file was exported with success");
            std::printf("Export %s: %s\n", path.toLocal8Bit().constData(),
                        exported ? "exported" : "not exported");
            if (!exported && QFile::exists(exportFile)) {
                std::printf("Export %s left a file behind\n", path.toLocal8Bit().constData());
                fileLeft = true;
            }
            // The files of large data sets add up.
            QFile::remove(exportFile);
        }
        ListNewBoxes(boxes, listed);
    }
    return fileLeft ? 1 : 0;
}
