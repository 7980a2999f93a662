// The entry point and the commands with the library's helper program: the
// helper does each piece of work on a file in a process of its own (the tree,
// a group's data sets, the values of an export), the window shows what it
// hands back, and a file on which HDF4 fails makes a message, not a crash of
// the host.

#include "window/BrowserState.h"
#include "window/FileProbe.h"
#include "window/PopupCommands.h"
#include "window/TreeItems.h"
#include "window/tests/support/BrowserDriver.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/ModalDialogs.h"
#include "window/tests/support/TestHost.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace morvik;
using morvik::test::BrowserDriver;
using morvik::test::FixtureFile;
using morvik::test::MessageRecorder;
using morvik::test::OnNextModalDialog;

namespace {

// Folder of damaged and unusual HDF files, fixed at build time; the rows below name files in it
// such as rank-33.hdf and rank-40.hdf, and the HDF4 library fails while reading some of them.
const std::string HostileFixtures = MORVIK_HOSTILE_FIXTURES;

// The tree below `item`: each item's text and, for groups and data sets,
// every byte of its record.
struct ShownItem {
    // Nesting level: the file item is 0, its children 1, and so on. Comparing it as well as the
    // text tells apart two trees that list the same names in the same order but nest them
    // differently.
    int depth;
    QString text;
    // Stays empty for an item that has no record. Otherwise it holds all sizeof(T_HDFItem) bytes,
    // padding included, so two records count as equal only when every byte matches.
    QByteArray record;
    // The defaulted comparison checks depth, text and record member by member, so one differing
    // record byte makes two items unequal.
    bool operator==(const ShownItem&) const = default;
};

// Walks depth-first, each item before its children and the children in index order. Lists from two
// trees therefore line up position by position only when the trees hold the same items in the same
// order.
void Collect(const QTreeWidgetItem* item, int depth, std::vector<ShownItem>& items) {
    QByteArray record;
    // Takes the record only when ItemRecord gives an address for the item; for any other item the
    // record stays empty.
    if (const T_HDFItem* address = ItemRecord(item))
        record = QByteArray(reinterpret_cast<const char*>(address), sizeof(T_HDFItem));
    items.push_back({depth, item->text(0), record});
    for (int i = 0; i < item->childCount(); ++i) Collect(item->child(i), depth + 1, items);
}

}  // namespace

// Opens each file twice, once read in this process and once through the helper program set with
// SetProbeProgram, and compares the two results. It also makes the helper fail on purpose and
// checks the message box that results. Every test gets a fresh BrowserDriver, and cleanup takes
// away any helper or time limit the test set.
class BrowserProbeTest : public QObject {
    Q_OBJECT

private:
    // Temporary folder that holds every fixture file, helper script and run log the tests write;
    // the folder goes away with the test object.
    QTemporaryDir dir;
    // Made anew in init and dropped in cleanup, so windows and recorded host messages never carry
    // over from one test to the next.
    std::unique_ptr<BrowserDriver> browser;
    // Written once in initTestCase and only read after that; several tests open it as the sound
    // file that has to keep working after a failure.
    std::string nestedFile;

    std::string path(const char* name) const { return dir.filePath(QLatin1String(name)).toStdString(); }

    // Gives null when the browser shows no window for the file; the failure tests compare the
    // result with nullptr.
    QWidget* open(const std::string& fileName) { return browser->open(fileName); }

    static QTreeWidget* Tree(QWidget* window) { return BrowserDriver::Tree(window); }

    // Writes the file anew with one group "G" holding one data set.
    static void WriteOneDataSet(const std::string& file, const std::string& name,
                                const std::vector<std::int32_t>& extents) {
        FixtureFile f(file);
        // The data set goes into the new group, so every command on "G" has exactly this one data
        // set to send.
        f.addDataSet(name, extents, f.addGroup("G"));
    }

    // A shell script that stands in for the helper.
    std::string script(const char* name, const std::string& body) {
        const std::string file = path(name);
        QFile out(QString::fromStdString(file));
        // When the script cannot be written the path comes back empty, and the test that set it
        // will fail on the run it expected.
        if (!out.open(QIODevice::WriteOnly)) return {};
        // The shebang line makes the system run the body with /bin/sh once the file is started as
        // the helper.
        out.write(QByteArray::fromStdString("#!/bin/sh\n" + body + "\n"));
        // Adds the owner's execute bit to whatever permissions the new file got; without that bit
        // the script could not be started as the helper.
        out.setPermissions(out.permissions() | QFileDevice::ExeOwner);
        return file;
    }

    // The helper, noting each run (its task's option, after --host PID) in `log`.
    std::string countingHelper(const std::string& log) {
        // The helper is called as "--host PID <task> ...", so $3 is the task's option. The script
        // appends that option to the log and then replaces itself with the real helper, passing
        // every argument on, so each run does real work and also leaves one line in the log.
        return script("counting-helper", "echo \"$3\" >> '" + log + "'\nexec '" MORVIK_PROBE_PATH "' \"$@\"");
    }

    static QStringList Runs(const std::string& log) {
        QFile in(QString::fromStdString(log));
        if (!in.open(QIODevice::ReadOnly)) return {};
        // One entry per run. A log that does not exist gives an empty list, which is how a test
        // sees that the helper never ran; empty lines are skipped.
        return QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Selects the item of that name below the file item and runs a command on it.
    static void RunCommand(QWidget* window, const QString& name, int commandId) {
        QTreeWidget* tree = Tree(window);
        // Searches the whole tree for an exact text match and uses the first one found, so the
        // file must hold only one item with that name.
        const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        tree->setCurrentItem(found.first());
        // The choice is set up before the menu opens, because Shift+F10 below opens the popup on
        // the current item and the command has to be picked while that menu is up.
        BrowserDriver::ChooseInNextPopup(tree, commandId);
        QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    }

    // Selects the data set of that name, chooses "Export..." and exports it
    // to the file; true when the export said it succeeded.
    bool Export(QWidget* window, const QString& name, const std::string& exportFile) {
        // Records each message box shown while it is alive, which is how the export's success text
        // gets checked below.
        MessageRecorder boxes;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            // These object names pick the export dialog's file field and its OK button. If either
            // is missing the dialog is rejected, so the modal loop ends and the check fails
            // instead of hanging.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id1023"));
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("id1"));
            if (!edit || !ok) return dialog->reject();
            edit->setText(QString::fromStdString(exportFile));
            ok->click();
            // The dialog is still open when the export refused the OK; rejecting it ends the modal
            // loop so the test goes on and reports the failure.
            if (dialog->isVisible()) dialog->reject();
        });
        RunCommand(window, name, CommandId::Export);
        // Success needs three things: the dialog was handled, exactly one box appeared, and that
        // box carries the success text. Any other box, such as an error, makes the result false.
        return *handled && boxes.boxes.size() == 1 &&
               boxes.boxes[0].text == QStringLiteral("The data file was exported with success");
    }

private slots:
    // Builds the file shared by these tests: group A holding an int attribute, data set ds1 (with
    // a text attribute) and group B; B holds ds2 and group C with ds3; group D also holds B.
    void initTestCase() {
        QVERIFY(dir.isValid());
        nestedFile = path("nested.hdf");
        FixtureFile f(nestedFile);
        const auto a = f.addGroup("A");
        f.setGroupInts(a, "Count", {7});
        const auto ds1 = f.addDataSet("ds1", {10}, a);
        f.setDataSetText(ds1, "Units", "m/s");
        const auto b = f.addGroup("B", a);
        f.addDataSet("ds2", {3, 4}, b);
        f.addDataSet("ds3", {2, 3, 4}, f.addGroup("C", b));
        // Puts B into D as well, so the same group is reached from two parents and the tree shows
        // it under each of them.
        f.insertGroup(f.addGroup("D"), b);
    }

    void init() { browser = std::make_unique<BrowserDriver>(); }

    // Takes away the helper and sets the time limit back to 0, which leaves the helper's own limit
    // in force, so what one test sets never reaches the next.
    void cleanup() {
        browser.reset();
        SetProbeProgram({});
        SetProbeTimeLimit(std::chrono::milliseconds(0));
    }

    // Each row names a file that is opened both in this process and through the helper: plain
    // nested groups, a data set HDF4 reports as damaged, a file of groups only, and a chain that
    // reaches the depth limit.
    void theHelpersTreeIsTheTreeReadHere_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("nested groups with attributes") << QString::fromStdString(nestedFile);
        QTest::newRow("a damaged data set") << QString::fromStdString(HostileFixtures + "/rank-33.hdf");
        QTest::newRow("groups only") << QString::fromStdString(HostileFixtures +
                                                               "/groups-only-no-data-sets.hdf");
        const std::string deep = path("deep.hdf");
        {
            FixtureFile f(deep, FixtureFile::Interfaces::GroupsOnly);
            std::int32_t parent = f.addGroup("g0");
            // g0 through g119, 120 groups in all, each inside the one before, which goes past the
            // tree's limit of 100 levels.
            for (int level = 1; level < 120; ++level)
                parent = f.addGroup("g" + std::to_string(level), parent);
            // The deepest group also holds itself, which adds a cycle at the very bottom of the
            // chain.
            f.insertGroup(parent, parent);
        }
        QTest::newRow("cut at the depth limit") << QString::fromStdString(deep);
    }

    void theHelpersTreeIsTheTreeReadHere() {
        QFETCH(QString, file);
        // Read here: no helper beside this test program.
        MessageRecorder boxesHere;
        QWidget* here = open(file.toStdString());
        QVERIFY(here);
        std::vector<ShownItem> readHere;
        Collect(Tree(here)->topLevelItem(0), 0, readHere);

        const std::string log = path("runs.log");
        // The log is removed first, so only the runs of the next open are counted.
        QFile::remove(QString::fromStdString(log));
        SetProbeProgram(countingHelper(log));
        MessageRecorder boxesProbed;
        QWidget* probed = open(file.toStdString());
        QVERIFY(probed);
        // Opening the file runs the helper exactly once, with the task that lists the tree.
        QCOMPARE(Runs(log), QStringList{QStringLiteral("--list")});
        std::vector<ShownItem> listed;
        Collect(Tree(probed)->topLevelItem(0), 0, listed);

        // More than the file item alone, so the item-by-item comparison below really compares
        // something.
        QVERIFY(readHere.size() > 1);
        QCOMPARE(listed.size(), readHere.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            QCOMPARE(listed[i].depth, readHere[i].depth);
            QCOMPARE(listed[i].text, readHere[i].text);
            // The item's text is the failure message, which shows where the two trees first
            // differ.
            QVERIFY2(listed[i].record == readHere[i].record, qPrintable(listed[i].text));
        }
        // The file item's tooltip must match as well, since the tooltip shows the whole path.
        QCOMPARE(Tree(probed)->topLevelItem(0)->toolTip(0), Tree(here)->topLevelItem(0)->toolTip(0));
        // The same note, if any.
        QCOMPARE(boxesProbed.boxes.size(), boxesHere.boxes.size());
        for (std::size_t i = 0; i < boxesHere.boxes.size(); ++i)
            QCOMPARE(boxesProbed.boxes[i].text, boxesHere.boxes[i].text);
    }

    // Each row gives a file, what stands in for the helper, a time limit and the one box expected.
    // The helper fails in different ways: HDF4 aborts or crashes, the process dies by a signal, it
    // exits with 1, it runs past the limit, or it ends by its own alarm.
    void aFileHDF4FailsOnMakesNoWindow_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("helper");  // a script in place of the helper; empty: the helper
        QTest::addColumn<int>("timeLimit");   // in milliseconds; 0: the helper's own
        QTest::addColumn<QString>("text");    // the box; %1 stands for the HDF file
        const QString rank40 = QString::fromStdString(HostileFixtures + "/rank-40.hdf");
        const QString longName =
            QString::fromStdString(HostileFixtures + "/data-set-name-300-characters.hdf");
        const QString nested = QString::fromStdString(nestedFile);
        const QString damaged =
            QStringLiteral("The HDF file \"%1\" is damaged: the HDF4 library failed while reading it.");
        const QString stopped = QStringLiteral(
            "The HDF file \"%1\" could not be read within %2, the time allowed for it, and its reading was "
            "stopped: the file may be damaged, or slow to read where it is stored.");
        // Empty helper column: the real helper runs and HDF4 itself fails on the file.
        QTest::newRow("rank 40: HDF4 aborts") << rank40 << QString() << 0 << damaged;
        QTest::newRow("a name of 300 characters: HDF4 crashes") << longName << QString() << 0 << damaged;
        // The script sends itself SIGBUS, so the helper's process ends by a signal without giving
        // any answer.
        QTest::newRow("the helper dies by a signal") << nested << "kill -BUS $$" << 0 << damaged;
        QTest::newRow("the helper exits with 1 before its limit") << nested << "exit 1" << 0 << damaged;
        // 300 ms, rounded up as the helper's alarm rounds its limit.
        QTest::newRow("the helper runs past its time limit")
            << nested << "exec sleep 30" << 300
            << stopped.arg(QStringLiteral("%1"), QStringLiteral("1 second"));
        // SIGALRM counts as the helper's own time running out, so the box names 20 seconds, the
        // helper's own limit for listing the tree, and not a limit set by the test.
        QTest::newRow("the helper ends by its own alarm")
            << nested << "kill -ALRM $$" << 0
            << stopped.arg(QStringLiteral("%1"), QStringLiteral("20 seconds"));
    }

    void aFileHDF4FailsOnMakesNoWindow() {
        QFETCH(QString, file);
        QFETCH(QString, helper);
        QFETCH(int, timeLimit);
        QFETCH(QString, text);
        // An empty helper column means the real helper; any other text becomes a shell script that
        // runs in its place.
        SetProbeProgram(helper.isEmpty() ? std::string(MORVIK_PROBE_PATH)
                                         : script("helper", helper.toStdString()));
        SetProbeTimeLimit(std::chrono::milliseconds(timeLimit));

        MessageRecorder boxes;
        // No window is made for the file.
        QCOMPARE(open(file.toStdString()), static_cast<QWidget*>(nullptr));
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        const auto& box = boxes.boxes[0];
        QCOMPARE(box.text, text.arg(file));
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.icon, MessageIcon::Critical);
        // With no browser window there, the box belongs to the host's parent window.
        QCOMPARE(box.owner, browser->parentWindow.get());
        // No dialog is left open under the parent window after the failure.
        QVERIFY(browser->parentWindow->findChildren<QDialog*>().isEmpty());

        // The host goes on, and so does the browser on a sound file.
        SetProbeProgram(MORVIK_PROBE_PATH);
        QWidget* window = open(nestedFile);
        QVERIFY(window);
        // The sound file still shows its two lone groups, A and D, after the failed run.
        QCOMPARE(Tree(window)->topLevelItem(0)->childCount(), 2);
    }

    void aFileTheHelperCannotOpenIsReportedOnce() {
        const std::string file = path("text.hdf");
        {
            QFile out(QString::fromStdString(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Plain text, so HDF4 refuses to open it as an HDF file.
            out.write("just some text\n");
        }
        const std::string log = path("stopped.log");
        QFile::remove(QString::fromStdString(log));
        SetProbeProgram(countingHelper(log));
        MessageRecorder boxes;
        QCOMPARE(open(file), static_cast<QWidget*>(nullptr));
        // The helper says why, with the module's lines and HDF4's reason; the
        // file is not read here.
        QCOMPARE(Runs(log), QStringList{QStringLiteral("--list")});
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].owner, browser->parentWindow.get());
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Can't read the HDF file \"%1\":\n\n"
                                "Error opening HDF File %1\n"
                                "File open by any other application or no disk access?\n\n"
                                "HDF4's reason: This is not an HDF file")
                     .arg(QString::fromStdString(file)));
    }

    void aMissingFileIsReportedWithoutTheHelper() {
        const std::string log = path("missing.log");
        QFile::remove(QString::fromStdString(log));
        SetProbeProgram(countingHelper(log));
        MessageRecorder boxes;
        const std::string file = path("no-such-file.hdf");
        QCOMPARE(open(file), static_cast<QWidget*>(nullptr));
        // An empty log means the helper never ran: the missing file is found before any helper is
        // started.
        QVERIFY(Runs(log).isEmpty());
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("The HDF file \"%1\" does not exist.").arg(QString::fromStdString(file)));
    }

    // Every command that needs the file starts its own helper run: the two group commands each run
    // --group, Export runs --values, and Properties runs nothing. Then the file is written anew
    // with a second data set, and the next group command sends both data sets, taking the second
    // one's extent from the file as it is now.
    void eachCommandHasTheHelperReadTheFileAsItIsThen() {
        const std::string file = path("changing.hdf");
        WriteOneDataSet(file, "d1", {2});
        const std::string log = path("each.log");
        QFile::remove(QString::fromStdString(log));
        SetProbeProgram(countingHelper(log));

        QWidget* window = open(file);
        QVERIFY(window);
        RunCommand(window, QStringLiteral("G"), CommandId::AddToColor);
        RunCommand(window, QStringLiteral("G"), CommandId::AddToIsoline);
        // G holds one data set, so each of the two group commands sends one message.
        QCOMPARE(browser->host->messages.size(), std::size_t(2));
        QVERIFY(Export(window, QStringLiteral("d1"), path("d1.txt")));
        QVERIFY(QFile::exists(QString::fromStdString(path("d1.txt"))));
        // Properties reads no file.
        {
            const auto handled = OnNextModalDialog([](QDialog* dialog) { dialog->reject(); });
            RunCommand(window, QStringLiteral("d1"), CommandId::Properties);
            QVERIFY(*handled);
        }
        QCOMPARE(Runs(log), (QStringList{QStringLiteral("--list"), QStringLiteral("--group"),
                                         QStringLiteral("--group"), QStringLiteral("--values")}));

        // Written anew: the next command reads it as it is now.
        {
            FixtureFile f(file);
            const auto g = f.addGroup("G");
            f.addDataSet("d1", {2}, g);
            f.addDataSet("d2", {5}, g);
        }
        RunCommand(window, QStringLiteral("G"), CommandId::AddToColor);
        // Two more messages, one for d1 and one for d2.
        QCOMPARE(browser->host->messages.size(), std::size_t(4));
        // 5 is d2's extent in the new file; the tree built at open never held d2.
        QCOMPARE(browser->host->messages.back().record.Dims[0], 5);
        // The fifth run is the --group run of the last command.
        QCOMPARE(Runs(log).size(), 5);
    }

    // The script runs the given commands only for the export's --values task. The open's --list
    // run falls through to the real helper, so the window is built and only the export's read
    // fails.
    void anExportWhoseReadFailsLeavesNoFile_data() {
        QTest::addColumn<QString>("helper");  // what the helper does for the export's read
        QTest::addColumn<int>("timeLimit");   // in milliseconds; 0: the helper's own
        QTest::addColumn<QString>("text");    // a pattern of the box; %1 stands for the HDF file
        const QString damaged =
            QStringLiteral("The HDF file \"%1\" is damaged: the HDF4 library failed while reading it\\.");
        // The script kills itself with SIGSEGV before any answer is given.
        QTest::newRow("dies before answering") << "kill -SEGV $$" << 0 << damaged;
        // The helper run as the script's child, the script being its host.
        QTest::newRow("dies after answering")
            << "shift 2\n'" MORVIK_PROBE_PATH "' --host $$ \"$@\"\nkill -KILL $$" << 0 << damaged;
        const QString stopped = QStringLiteral(
            "The HDF file \"%1\" could not be read within %2, the time allowed for it, and its reading was "
            "stopped: the file may be damaged, or slow to read where it is stored\\.");
        // 300 ms, rounded up.
        QTest::newRow("runs past its time limit")
            << "exec sleep 30" << 300 << stopped.arg(QStringLiteral("%1"), QStringLiteral("1 second"));
        // Its own limit: 20 s and 2 s for the 10^7 values, rounded up.
        QTest::newRow("ends by its own alarm")
            << "kill -ALRM $$" << 0 << stopped.arg(QStringLiteral("%1"), QStringLiteral("22 seconds"));
        // An exit with code 1 before the limit counts as damage, the same as a death by signal.
        QTest::newRow("exits with 1 before its limit") << "exit 1" << 0 << damaged;
        // The limit is 32768 KB, that is 32 MB of address space. The pattern accepts 39 MB as the
        // need and any free amount from 0 to 39 MB, since what is free depends on the process.
        QTest::newRow("runs out of memory") << "ulimit -v 32768\nexec '" MORVIK_PROBE_PATH "' \"$@\""
                                            << 0
                                            // 10^7 float32 values, read into the array as stored: 4
                                            // bytes a value, in 32 MB of address space.
                                            << "Can't read the HDF file \"%1\":\n\nThere is not enough "
                                               "memory to read it: the work asks for 39 MB, more than the "
                                               "[1-3]?[0-9] MB free\\.";
    }

    void anExportWhoseReadFailsLeavesNoFile() {
        QFETCH(QString, helper);
        QFETCH(int, timeLimit);
        QFETCH(QString, text);
        const std::string file = path("export-failing.hdf");
        // 2000 × 5000 = 10^7 values, the count the rows' sizes and limits are worked from.
        WriteOneDataSet(file, "wide", {2000, 5000});
        // The case runs the row's commands only when $3 is --values. Commands that end the script
        // (exit, kill, exec) end the run there; any other task, or a row whose commands return,
        // reaches the exec of the real helper.
        SetProbeProgram(script("failing-read", "case \"$3\" in --values) " + helper.toStdString() +
                                                   ";; esac\nexec '" MORVIK_PROBE_PATH "' \"$@\""));
        QWidget* window = open(file);
        QVERIFY(window);
        // The limit is set after the open, so the listing ran under the helper's own limit and
        // only the export's read runs under the row's limit.
        SetProbeTimeLimit(std::chrono::milliseconds(timeLimit));

        const std::string exported = path("failing.txt");
        // Any file left by an earlier run is removed, so the last check sees only what this export
        // wrote.
        QFile::remove(QString::fromStdString(exported));
        MessageRecorder boxes;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("id1023"))
                ->setText(QString::fromStdString(exported));
            dialog->findChild<QPushButton*>(QStringLiteral("id1"))->click();
            // Rejected only when the dialog is still up after OK, so that the modal loop ends
            // either way.
            if (dialog->isVisible()) dialog->reject();
        });
        RunCommand(window, QStringLiteral("wide"), CommandId::Export);
        QVERIFY(*handled);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Critical);
        const QRegularExpression expected(QRegularExpression::anchoredPattern(
            text.arg(QRegularExpression::escape(QString::fromStdString(file)))));
        QVERIFY2(expected.match(boxes.boxes[0].text).hasMatch(), qPrintable(boxes.boxes[0].text));
        // A failed read writes no export file, not even an empty one.
        QVERIFY(!QFile::exists(QString::fromStdString(exported)));
    }

    // The tree is read while d1 has 4 values. The file is then written again with 2, so the export
    // asks for more values than the file holds. The reader's stop comes back as the module's own
    // error line and no export file is written.
    void anExportTheReaderStopsShowsTheStop() {
        const std::string file = path("shrinking.hdf");
        WriteOneDataSet(file, "d1", {4});
        SetProbeProgram(MORVIK_PROBE_PATH);
        QWidget* window = open(file);
        QVERIFY(window);
        // Written anew with fewer values than the tree's record says.
        WriteOneDataSet(file, "d1", {2});
        const std::string exported = path("shrunk.txt");
        MessageRecorder boxes;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("id1023"))
                ->setText(QString::fromStdString(exported));
            dialog->findChild<QPushButton*>(QStringLiteral("id1"))->click();
        });
        RunCommand(window, QStringLiteral("d1"), CommandId::Export);
        QVERIFY(*handled);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Error"));
        QCOMPARE(
            boxes.boxes[0].text,
            QStringLiteral("Can't read the HDF file \"%1\":\n\n"
                           "Error reading Scalar 1D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 06")
                .arg(QString::fromStdString(file)));
        QVERIFY(!QFile::exists(QString::fromStdString(exported)));
    }

    void aCommandOnAFileThatTurnedDamagedSendsNothing() {
        const std::string file = path("turning.hdf");
        WriteOneDataSet(file, "d", {2});
        SetProbeProgram(MORVIK_PROBE_PATH);
        QWidget* window = open(file);
        QVERIFY(window);

        // The file is removed before the copy, because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(QString::fromStdString(file));
        QVERIFY(QFile::copy(QString::fromStdString(HostileFixtures + "/rank-40.hdf"),
                            QString::fromStdString(file)));
        MessageRecorder boxes;
        // The group command reads the file again, now the rank-40 fixture, and fails on it.
        RunCommand(window, QStringLiteral("G"), CommandId::AddToColor);
        // Nothing reaches the host from a read that failed.
        QVERIFY(browser->host->messages.empty());
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        // This time the box belongs to the browser window, since that window exists, and not to
        // the parent window.
        QCOMPARE(boxes.boxes[0].owner, window);
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Critical);
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("is damaged")));
    }
};

QTEST_MAIN(BrowserProbeTest)
#include "tst_browser_probe.moc"
