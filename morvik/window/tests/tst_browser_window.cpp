// The browser window driven as a user would: the entry point on fixture
// files, selections with the mouse, the popup menu's commands, and the
// records a host window receives.

#include "morvik.h"
#include "window/PopupCommands.h"
#include "window/TreeWindow.h"
#include "window/tests/support/BrowserDriver.h"
#include "window/tests/support/FileTextCases.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/ModalDialogs.h"
#include "window/tests/support/TestHost.h"

#include <hdf/mfhdf.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace morvik;
using morvik::test::BrowserDriver;
using morvik::test::FixtureFile;
using morvik::test::MessageRecorder;
using morvik::test::OnNextModalDialog;

namespace {

std::string Padded(const std::string& text, std::size_t length = T_HDFItem::TextLength) {
    // Cuts the text to `length` bytes, then pads it with blanks up to `length`. For example,
    // Padded("ab", 4) gives "ab  ", and a 300-byte text becomes its first TextLength bytes.
    std::string result = text.substr(0, length);
    result.resize(length, ' ');
    return result;
}

template <std::size_t N>
std::string Field(const char (&field)[N]) {
    // Takes all N bytes of the array, without stopping at a NUL byte, so a comparison with Padded
    // holds only when the record's field is blank-padded over its full length.
    return std::string(field, N);
}

// The last item selected in a browser window.
const T_HDFItem& Selected(QWidget* window) { return qobject_cast<TreeWindow*>(window)->selected(); }

// The tree below `item` as text: name(child,child(...)).
QString Outline(const QTreeWidgetItem* item) {
    QString text = item->text(0);
    // A leaf shows only its text, so a group with one data set reads "G(d)" and an empty group
    // reads just "G".
    if (item->childCount() == 0) return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i) children << Outline(item->child(i));
    return text + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

}  // namespace

// Drives browser windows with mouse, keyboard and popup menu on files written for each test. It
// checks the tree shown, the records the host receives and the message boxes. Each test gets a new
// BrowserDriver from init, and cleanup drops it.
class BrowserWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<BrowserDriver> browser;
    std::string nestedFile, attributesFile;
    // Reference numbers of the nested file's items, saved when initTestCase writes the file, so
    // tests can compare them with the RefNum of the records sent.
    std::int32_t refA = 0, refB = 0, refDs1 = 0, refDs2 = 0, refDs3 = 0, refDs4 = 0;

    std::string path(const char* name) const { return dir.filePath(QLatin1String(name)).toStdString(); }

    // Calls the entry point as a host would.
    QWidget* open(const std::string& fileName, const std::string& title1 = "Host",
                  const std::string& title2 = "Results") {
        // The two titles become the window caption, joined by " - ", as captionAndRootText shows.
        return browser->open(fileName, title1, title2);
    }

    static QTreeWidget* Tree(QWidget* window) { return BrowserDriver::Tree(window); }

    static void ExpandAll(QWidget* window) {
        Tree(window)->expandAll();
        // Lets the expansion finish first, so that the item rectangles used for the clicks below
        // are up to date.
        QCoreApplication::processEvents();
    }

    static void Click(QWidget* window, const QStringList& path, Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidget* tree = Tree(window);
        // The path is the chain of item texts below the file item; an empty path means the file
        // item itself.
        QTreeWidgetItem* item = BrowserDriver::ItemAt(tree, path);
        QVERIFY2(item, qPrintable(path.join(QLatin1Char('/'))));
        const QPoint at = BrowserDriver::PointOn(tree, item);
        if (button == Qt::RightButton) {
            QTest::mousePress(tree->viewport(), button, {}, at);
            QTest::mouseRelease(tree->viewport(), button, {}, at);
        } else {
            QTest::mouseClick(tree->viewport(), button, {}, at);
        }
    }

    // Opens the popup menu over the item at `path` and chooses a command.
    static void ChooseCommand(QWidget* window, const QStringList& path, int commandId) {
        QTreeWidget* tree = Tree(window);
        QTreeWidgetItem* item = BrowserDriver::ItemAt(tree, path);
        QVERIFY(item);
        // ChooseCommandOn gives false when the menu opened over the item has no such command.
        QVERIFY2(BrowserDriver::ChooseCommandOn(tree, item, commandId),
                 "the popup menu did not offer the command");
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messageNumbers();
    void commandTable();
    void popupMenuLayout();

    void loneGroups_data();
    void loneGroups();
    void nestedGroupsInFileOrder();
    void cyclicGroupsAreNotDescendedAgain();
    void sharedGroupsCannotFloodTheTree();
    void deepNestingIsCutShort();
    void danglingMembersCountTowardsTheLimit();
    void groupFilesShowEveryGroup_data();
    void groupFilesShowEveryGroup();
    void sdInterfaceGroupHiddenWhereverItStands();
    void damagedDataSetIsLeftOutWithANote();

    void dataSetRecordAndAddToIsoline();
    void groupRecordAttributes();
    void groupAttributeWithExtraRecords();
    void groupCommandSendsDirectMemberDataSets();
    void nothingSentBeforeFirstSelection();
    void rightClickKeepsSelection();
    void rootSelectionKeepsPrevious();
    void eachWindowActsOnItsOwnSelection();
    void fileTextsShownAsUtf8OrLatin1_data();
    void fileTextsShownAsUtf8OrLatin1();
    void exportOnGroupShowsInformation();
    void captionAndRootText();
    void hostTitlesAsUtf8OrLatin1AndFileNamesAsPaths();
    void closeEmptiesTreeAndKeepsWindow();
    void unreadableFile_data();
    void unreadableFile();
    void groupCommandOnVanishedFile();
    void vanishedHostReceivesNothing();
    void fileBelowADeepFolder();
    void longRootScrollsAndShowsItsWholePathAsToolTip();
    void secondBrowserCascades();
    void firstBrowserLeavesTheHostMenuInSight();
    void keyboardOpensThePopupMenuOnTheSelectedItem_data();
    void keyboardOpensThePopupMenuOnTheSelectedItem();
};

void BrowserWindowTest::initTestCase() {
    QVERIFY(dir.isValid());

    // Nested groups: A(ds1, B(ds2, C(ds3)), ds4), a data set in no group,
    // and D, a lone group holding B a second time.
    nestedFile = path("nested.hdf");
    {
        // Written with data sets, so the SD interface's own group is the last lone group and is
        // not shown.
        FixtureFile f(nestedFile);
        refA = f.addGroup("A");
        refDs1 = f.addDataSet("ds1", {10}, refA);
        refB = f.addGroup("B", refA);
        refDs2 = f.addDataSet("ds2", {3, 4}, refB);
        const auto refC = f.addGroup("C", refB);
        refDs3 = f.addDataSet("ds3", {2, 3, 4}, refC);
        refDs4 = f.addDataSet("ds4", {5}, refA);
        f.addDataSet("loose", {7});
        const auto refD = f.addGroup("D");
        // The same B as under A goes into D as well; nestedGroupsInFileOrder expects it under both
        // parents.
        f.insertGroup(refD, refB);
    }
}

void BrowserWindowTest::init() { browser = std::make_unique<BrowserDriver>(); }

void BrowserWindowTest::cleanup() { browser.reset(); }

// Each host message must be QEvent::User plus its number, and IsHostMessage must accept exactly
// the numbers in the table.
void BrowserWindowTest::messageNumbers() {
    const struct {
        QEvent::Type message;
        int number;
    } table[] = {{MSG_ADD_COLOR, 0x401},          {MSG_ADD_ISOLINE, 0x402},  {MSG_ADD_VECTOR_X, 0x403},
                 {MSG_ADD_VECTOR_Y, 0x404},       {MSG_ADD_PARTIC_X, 0x405}, {MSG_ADD_PARTIC_Y, 0x406},
                 {MSG_ADD_PARTIC_COLOR, 0x407},   {MSG_ADD_LEGEND, 0x409},   {MSG_ADD_COLOR_DIFF, 0x40A},
                 {MSG_ADD_VERTICAL_COORD, 0x40B}, {MSG_ADD_PARTIC_Z, 0x40C}};
    for (const auto& row : table) {
        QCOMPARE(int(row.message), QEvent::User + row.number);
        QVERIFY(IsHostMessage(row.message));
    }
    // 0x408 lies in the middle of the range but belongs to no message, so the range is not a plain
    // span from 0x401 to 0x40C.
    QVERIFY(!IsHostMessage(QEvent::User + 0x408));
    // The numbers just below and just above the range are not host messages.
    QVERIFY(!IsHostMessage(QEvent::User + 0x400));
    QVERIFY(!IsHostMessage(QEvent::User + 0x40D));
}

// Command ids that send nothing to the host map to QEvent::None. The popup shows 40009 as
// Properties... and 40010 as Export...; 40004 and 40005 are not in the popup at all.
void BrowserWindowTest::commandTable() {
    const struct {
        int command;
        QEvent::Type message;
    } table[] = {{30016, MSG_ADD_COLOR},        {30017, MSG_ADD_ISOLINE},    {30018, MSG_ADD_VECTOR_X},
                 {30019, MSG_ADD_VECTOR_Y},     {40001, MSG_ADD_PARTIC_X},   {40002, MSG_ADD_PARTIC_Y},
                 {40003, MSG_ADD_PARTIC_COLOR}, {40004, QEvent::None},       {40005, QEvent::None},
                 {40006, MSG_ADD_LEGEND},       {40007, MSG_ADD_COLOR_DIFF}, {40008, MSG_ADD_VERTICAL_COORD},
                 {40009, QEvent::None},         {40010, QEvent::None},       {40011, MSG_ADD_PARTIC_Z}};
    for (const auto& row : table) QCOMPARE(HostMessageForCommand(row.command), row.message);
}

void BrowserWindowTest::popupMenuLayout() {
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    QStringList seen;
    // The popup runs its own modal loop, so a zero-delay timer fires inside that loop while the
    // menu is up. It reads the actions and then closes the menu, which lets sendEvent return.
    QTimer::singleShot(0, window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                // A separator is written as "-".
                seen << QStringLiteral("-");
            } else if (action->menu()) {
                QStringList sub;
                for (QAction* a : action->menu()->actions())
                    sub << a->text() + QLatin1Char('=') + QString::number(a->data().toInt());
                // A submenu is written as its title with its actions in brackets, for example "Add
                // to Vector[X Component=30018,Y Component=30019]".
                seen << action->text() + QLatin1Char('[') + sub.join(QLatin1Char(',')) + QLatin1Char(']');
            } else {
                seen << action->text() + QLatin1Char('=') + QString::number(action->data().toInt());
            }
        }
        menu->close();
    });
    QTreeWidget* tree = Tree(window);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            tree->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(tree->viewport(), &event);

    // The exact order and ids, including the separator before Properties... and Export..., and Z
    // Position placed between Y Position and Color in the Partic submenu.
    const QStringList expected = {
        "Add to Color=30016",
        "Add to Color Diff.=40007",
        "Add to Isoline=30017",
        "Add to Vector[X Component=30018,Y Component=30019]",
        "Add to Partic[X Position=40001,Y Position=40002,Z Position=40011,Color=40003]",
        "Add to Legend=40006",
        "Add to Vertical Coord.=40008",
        "-",
        "Properties...=40009",
        "Export...=40010"};
    QCOMPARE(seen, expected);
}

void BrowserWindowTest::loneGroups_data() {
    QTest::addColumn<bool>("withDataSets");
    QTest::addColumn<int>("loneGroups");
    QTest::addColumn<QString>("outline");
    // Without an SD interface every lone group is the user's.
    QTest::newRow("no lone group") << false << 0 << "F";
    QTest::newRow("one lone group") << false << 1 << "F(g1)";
    QTest::newRow("three lone groups") << false << 3 << "F(g1,g2,g3)";
    // With data sets the SD interface's own group is the last lone group, not shown.
    QTest::newRow("only the SD interface's group") << true << 0 << "F";
    QTest::newRow("two groups before the SD interface's") << true << 2 << "F(g1(d1),g2(d2))";
}

void BrowserWindowTest::loneGroups() {
    QFETCH(bool, withDataSets);
    QFETCH(int, loneGroups);
    QFETCH(QString, outline);
    const std::string file = path("lone.hdf");
    {
        // Groups only: no SD interface group is written, so every lone group belongs to the user.
        FixtureFile f(file, withDataSets ? FixtureFile::Interfaces::GroupsAndDataSets
                                         : FixtureFile::Interfaces::GroupsOnly);
        for (int i = 1; i <= loneGroups; ++i) {
            const auto ref = f.addGroup("g" + std::to_string(i));
            // In the rows with data sets, each group gets one data set, whose name matches the
            // group's number.
            if (withDataSets) f.addDataSet("d" + std::to_string(i), {2}, ref);
        }
        // With no groups at all, one loose data set still makes the SD interface write its group,
        // which must stay hidden.
        if (withDataSets && loneGroups == 0) f.addDataSet("alone", {2});
    }
    QWidget* window = open(file);
    QVERIFY(window);
    QTreeWidget* tree = Tree(window);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QString shown = Outline(tree->topLevelItem(0));
    // The file's path is swapped for "F", so the expected outlines do not depend on the temporary
    // folder.
    shown.replace(QString::fromStdString(file), QStringLiteral("F"));
    QCOMPARE(shown, outline);
}

void BrowserWindowTest::nestedGroupsInFileOrder() {
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    QString shown = Outline(Tree(window)->topLevelItem(0));
    shown.replace(QString::fromStdString(nestedFile), QStringLiteral("F"));
    // "loose" belongs to no group; B appears under each of its parents.
    QCOMPARE(shown, QStringLiteral("F(A(ds1,B(ds2,C(ds3)),ds4),D(B(ds2,C(ds3))))"));
}

// X and Y hold each other, and Self holds itself. The group already on the path appears once more
// as an item but is not walked again, so the tree stays finite: X under Y has no children, and
// neither does Self under Self.
void BrowserWindowTest::cyclicGroupsAreNotDescendedAgain() {
    const std::string file = path("cyclic.hdf");
    {
        FixtureFile f(file);
        const auto top = f.addGroup("Top");
        const auto x = f.addGroup("X", top);
        const auto y = f.addGroup("Y", x);
        f.insertGroup(y, x);  // X -> Y -> X
        f.addDataSet("inX", {2}, x);
        const auto self = f.addGroup("Self", top);
        f.insertGroup(self, self);
        f.addDataSet("inSelf", {2}, self);
    }
    QWidget* window = open(file);
    QVERIFY(window);
    QString shown = Outline(Tree(window)->topLevelItem(0));
    shown.replace(QString::fromStdString(file), QStringLiteral("F"));
    QCOMPARE(shown, QStringLiteral("F(Top(X(Y(X),inX),Self(Self,inSelf)))"));
}

// The note the user gets whenever the walk stops at either limit: 50000 items, or 100 levels.
static const QString PartialTreeMessage = QStringLiteral(
    "The tree shows only part of the file: it holds more than 50000 groups and data sets, "
    "or groups nested more than 100 deep.");

// Counts the items below `item` but not `item` itself, so for the file item it is the number of
// groups and data sets shown.
static int CountItems(const QTreeWidgetItem* item) {
    int count = item->childCount();
    for (int i = 0; i < item->childCount(); ++i) count += CountItems(item->child(i));
    return count;
}

// Layer n holds 2^(n+1) items in the full tree, because each group is reached through every path
// from above. Fifteen layers would make 2 + 4 + ... + 32768 = 65534 items, more than the 50000
// allowed, so the tree stops at exactly 50000 and shows the note once.
void BrowserWindowTest::sharedGroupsCannotFloodTheTree() {
    // Fifteen layers of two groups, each group holding both groups of the next
    // layer: a small file whose tree would double with every layer.
    const int layers = 15;
    const std::string file = path("shared-layers.hdf");
    {
        // Groups only, so no group is hidden as the SD interface's and the root's children are
        // just the user's lone groups.
        FixtureFile f(file, FixtureFile::Interfaces::GroupsOnly);
        std::vector<std::int32_t> previous;
        for (int layer = 0; layer < layers; ++layer) {
            std::vector<std::int32_t> current;
            for (int k = 0; k < 2; ++k)
                current.push_back(f.addGroup("L" + std::to_string(layer) + "_" + std::to_string(k)));
            for (const auto parent : previous)
                for (const auto child : current) f.insertGroup(parent, child);
            previous = current;
        }
        // A lone group written last; it would be the root's third child, but the limit has been
        // reached by the time the walk comes to it.
        f.addGroup("last");  // beyond the limit
    }
    MessageRecorder boxes;
    QWidget* window = open(file);
    QVERIFY(window);
    QTreeWidgetItem* root = Tree(window)->topLevelItem(0);
    // Only L0_0 and L0_1, the groups of layer 0, are lone groups that reach the tree.
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(CountItems(root), 50000);
    // The user is told that the tree is not the whole file.
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, PartialTreeMessage);
    QCOMPARE(boxes.boxes[0].icon, MessageIcon::Information);
    // The box belongs to the browser window, which exists at this point.
    QCOMPARE(boxes.boxes[0].owner, window);
}

void BrowserWindowTest::deepNestingIsCutShort() {
    // A chain of 150 groups, each inside the one before; tens of thousands of
    // such levels would exhaust the stack of a walk that goes all the way down.
    const std::string file = path("deep.hdf");
    {
        FixtureFile f(file, FixtureFile::Interfaces::GroupsOnly);
        std::int32_t parent = f.addGroup("g0");
        for (int level = 1; level < 150; ++level) parent = f.addGroup("g" + std::to_string(level), parent);
    }
    MessageRecorder boxes;
    QWidget* window = open(file);
    QVERIFY(window);
    const QTreeWidgetItem* item = Tree(window)->topLevelItem(0);
    // g0 through g99: 100 items, one per level, and g100 through g149 are not shown.
    QCOMPARE(CountItems(item), 100);
    for (int level = 0; level < 100; ++level) {
        QCOMPARE(item->childCount(), 1);
        item = item->child(0);
        QCOMPARE(item->text(0), QStringLiteral("g%1").arg(level));
    }
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, PartialTreeMessage);

    // A tree exactly as deep as the limit is whole.
    boxes.boxes.clear();
    const std::string whole = path("deep-whole.hdf");
    {
        // Written with a data set, so the SD interface's group is the last lone group and is
        // hidden; only the chain remains under the file item.
        FixtureFile f(whole);  // the SD interface's group comes last
        std::int32_t parent = f.addGroup("g0");
        // g0 through g98 are 99 groups; with "bottom" that makes 100 levels, exactly the limit.
        for (int level = 1; level < 99; ++level) parent = f.addGroup("g" + std::to_string(level), parent);
        f.addDataSet("bottom", {2}, parent);  // 100 deep
    }
    QWidget* wholeWindow = open(whole);
    QVERIFY(wholeWindow);
    QCOMPARE(CountItems(Tree(wholeWindow)->topLevelItem(0)), 100);
    // No note, because nothing was cut.
    QVERIFY(boxes.boxes.empty());
}

// Ten groups each hold 5000 references that point at nothing, 50000 in all, and each of them costs
// a look-up. The look-ups reach the limit of 50000 before the walk gets to group H, so H and its
// data set are missing, the ten groups are shown empty, and the note appears.
void BrowserWindowTest::danglingMembersCountTowardsTheLimit() {
    // Members that refer to nothing are skipped, yet each costs a look-up: a
    // group of many such members, shared layer upon layer, would keep the
    // walk busy for hours while making no item at all.
    const std::string file = path("dangling.hdf");
    {
        FixtureFile f(file);
        for (int g = 1; g <= 10; ++g) {
            std::vector<std::int32_t> nothing(5000);
            // 10000 + 5000·g + i gives each group its own range, for example 15000 to 19999 for
            // G1, so no reference repeats.
            for (int i = 0; i < 5000; ++i) nothing[i] = 10000 + 5000 * g + i;
            f.insertDataSets(f.addGroup("G" + std::to_string(g)), nothing);
        }
        f.addDataSet("x", {2}, f.addGroup("H"));
    }
    MessageRecorder boxes;
    QWidget* window = open(file);
    QVERIFY(window);
    QString shown = Outline(Tree(window)->topLevelItem(0));
    shown.replace(QString::fromStdString(file), QStringLiteral("F"));
    QCOMPARE(shown, QStringLiteral("F(G1,G2,G3,G4,G5,G6,G7,G8,G9,G10)"));
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, PartialTreeMessage);
}

void BrowserWindowTest::dataSetRecordAndAddToIsoline() {
    const std::string file = path("attributes.hdf");
    // 300 bytes, longer than the record's text field, so the record keeps only the field's length.
    const std::string longText(300, 'x');
    std::int32_t ref = 0;
    {
        FixtureFile f(file);
        const auto group = f.addGroup("Temperature");
        ref = f.addDataSet("Temperature_  1", {4, 5, 6}, group);
        f.setDataSetText(ref, "Name", "Temperature_  1");
        f.setDataSetFloats(ref, "Maximum", {2.5f, 9.0f, -1.0f});
        f.setDataSetInts(ref, "Count", {7, 8});
        f.setDataSetDoubles(ref, "Precise", {3.25});
        f.setDataSetText(ref, "Long", longText);
        // extra5 through extra24, twenty more attributes: twenty-five in all, and each extra's
        // number is the slot it would take.
        for (int k = 5; k < 25; ++k) f.setDataSetFloats(ref, "extra" + std::to_string(k), {float(k)});
    }
    QWidget* window = open(file);
    QVERIFY(window);
    ExpandAll(window);
    Click(window, {"Temperature", "Temperature_  1"});

    ChooseCommand(window, {"Temperature", "Temperature_  1"}, CommandId::AddToIsoline);
    QCOMPARE(browser->host->messages.size(), std::size_t(1));
    const auto& message = browser->host->messages.front();
    // 0x402 is MSG_ADD_ISOLINE, the message for Add to Isoline.
    QCOMPARE(message.type, QEvent::User + 0x402);
    QCOMPARE(message.address, &Selected(window));  // the selected-item copy, not the node

    const T_HDFItem& r = message.record;
    QCOMPARE(Field(r.FileName), Padded(file));
    QCOMPARE(Field(r.ItemName), Padded("Temperature_  1"));
    QCOMPARE(r.RefNum, ref);
    // 720 is HDF4's tag for a scientific data set.
    QCOMPARE(r.Tag, 720);
    QCOMPARE(r.Rank, 3);
    // The extents {4, 5, 6} come back reversed as {6, 5, 4}.
    QCOMPARE(r.Dims[0], 6);  // fastest first
    QCOMPARE(r.Dims[1], 5);
    QCOMPARE(r.Dims[2], 4);
    QCOMPARE(r.NAttributes, 25);  // all of them, though 20 slots are kept

    // The type numbers used are HDF4's: 4 for char text, 5 for float32, 6 for float64 and 24 for
    // int32. The number attribute's value is its first element, and an int32 one is turned into a
    // float.
    const struct {
        int slot;
        std::int32_t type;
        const char* name;
        float value;
        std::string text;
    } expectedSlots[] = {{0, 4, "Name", 0, Padded("Temperature_  1")},
                         {1, 5, "Maximum", 2.5f, {}},
                         {2, 24, "Count", 7.0f, {}},
                         {3, 6, "Precise", 0, {}},
                         {4, 4, "Long", 0, Padded(longText)},
                         {19, 5, "extra19", 19.0f, {}}};
    for (const auto& s : expectedSlots) {
        QCOMPARE(r.AttrType[s.slot], s.type);
        QCOMPARE(Field(r.AttrName[s.slot]), Padded(s.name));
        // Only float32 and int32 attributes have a value slot checked; the float64 attribute's
        // value is not checked.
        if (s.type == 5 || s.type == 24) QCOMPARE(r.AttrValue[s.slot], s.value);
        if (s.type == 4) QCOMPARE(Field(r.AttrText[s.slot]), s.text);
    }
    // The raw bytes at the fixed offsets, as a host reading the layout sees them.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    std::int32_t tag = 0;
    // The tag sits 260 bytes into the record.
    std::memcpy(&tag, bytes + 260, 4);
    QCOMPARE(tag, 720);
    float value = 0;
    // The attribute values start at byte 2924; slot 2, the int32 Count, lies 2 × 4 bytes further
    // on and holds 7.0.
    std::memcpy(&value, bytes + 2924 + 2 * 4, 4);
    QCOMPARE(value, 7.0f);
    // 2924 + 20 × 4 = 3004, so this field follows straight after the twenty attribute values, and
    // here it starts with the text "Temp".
    QCOMPARE(std::string(reinterpret_cast<const char*>(bytes) + 3004, 4), std::string("Temp"));
}

void BrowserWindowTest::groupRecordAttributes() {
    const std::string file = path("group-attributes.hdf");
    std::int32_t ref = 0;
    {
        FixtureFile f(file);
        ref = f.addGroup("Salinity");
        f.setGroupInts(ref, "NumeroInstantes", {7});
        f.setGroupFloats(ref, "Minimum", {-0.5f, 4.0f});
        f.setGroupText(ref, "Units", std::string(150, 'u'));
        f.addDataSet("Salinity_  1", {2}, ref);
    }
    QWidget* window = open(file);
    QVERIFY(window);
    Click(window, {"Salinity"});
    const T_HDFItem& r = Selected(window);
    // 1965 is HDF4's tag for a group.
    QCOMPARE(r.Tag, 1965);
    QCOMPARE(r.RefNum, ref);
    QCOMPARE(Field(r.ItemName), Padded("Salinity"));
    QCOMPARE(r.NAttributes, 3);
    QCOMPARE(r.AttrType[0], 24);
    QCOMPARE(Field(r.AttrName[0]), Padded("NumeroInstantes"));
    QCOMPARE(r.AttrValue[0], 7.0f);
    QCOMPARE(r.AttrType[1], 5);
    // A two-valued float attribute gives only its first value.
    QCOMPARE(r.AttrValue[1], -0.5f);
    QCOMPARE(r.AttrType[2], 4);
    // A 150-character text keeps only its first 128 bytes, with no blank padding needed.
    QCOMPARE(Field(r.AttrText[2]), std::string(128, 'u'));
}

// The test writes three attributes to the group and then appends 100000 extra stored records to
// two of them. The extra records leave the count unchanged.
void BrowserWindowTest::groupAttributeWithExtraRecords() {
    // Attributes whose stored values run far beyond their count: their
    // values are not read (the count alone sizes a buffer), their names and
    // types are kept, and the well-formed attribute beside them is read.
    const std::string file = path("extra-records.hdf");
    std::int32_t ref = 0;
    {
        FixtureFile f(file);
        ref = f.addGroup("Hostile");
        f.setGroupText(ref, "Units", "m/s");
        f.setGroupInts(ref, "Count", {7});
        f.setGroupFloats(ref, "Scale", {0.5f});
        // 100000 stored records for an attribute whose count is 1; the text's value is not read,
        // so its slot stays blank.
        f.appendGroupAttributeRecords("Units", 100000);
        f.appendGroupAttributeRecords("Count", 100000);
        f.addDataSet("x", {2}, ref);
    }
    QWidget* window = open(file);
    QVERIFY(window);
    Click(window, {"Hostile"});
    const T_HDFItem& r = Selected(window);
    QCOMPARE(r.RefNum, ref);
    QCOMPARE(r.NAttributes, 3);
    QCOMPARE(r.AttrType[0], 4);
    QCOMPARE(Field(r.AttrName[0]), Padded("Units"));
    QCOMPARE(Field(r.AttrText[0]), Padded(""));
    QCOMPARE(r.AttrType[1], 24);
    QCOMPARE(Field(r.AttrName[1]), Padded("Count"));
    // The value of Count is not read either, so its slot stays 0 while its name and type are kept.
    QCOMPARE(r.AttrValue[1], 0.0f);
    QCOMPARE(r.AttrType[2], 5);
    QCOMPARE(r.AttrValue[2], 0.5f);
}

// A group command sends one message for each data set held directly in the group, in file order.
// "deep" lies inside Inner and is not sent. Each record carries the data set's own attributes, and
// the attributes of the member sent before it are cleared out.
void BrowserWindowTest::groupCommandSendsDirectMemberDataSets() {
    const std::string file = path("group-command.hdf");
    std::int32_t refs[4] = {};
    {
        FixtureFile f(file);
        const auto group = f.addGroup("Velocity");
        refs[0] = f.addDataSet("u", {3, 4}, group);
        f.setDataSetText(refs[0], "Units", "m/s");
        f.setDataSetInts(refs[0], "Instant", {12});
        f.setDataSetFloats(refs[0], "Maximum", {1.25f});
        const auto sub = f.addGroup("Inner", group);
        f.addDataSet("deep", {2}, sub);
        refs[1] = f.addDataSet("v", {5}, group);
        f.setDataSetInts(refs[1], "Instant", {13});
        refs[2] = f.addDataSet("w", {2, 3, 4}, group);
        // Rank 4, so its Dims hold only the three fastest extents: {5, 4, 3}.
        refs[3] = f.addDataSet("t", {2, 3, 4, 5}, group);  // keeps its three fastest extents
    }
    QWidget* window = open(file);
    QVERIFY(window);
    Click(window, {"Velocity"});
    ChooseCommand(window, {"Velocity"}, CommandId::AddToVectorX);

    QCOMPARE(browser->host->messages.size(), std::size_t(4));
    const char* names[] = {"u", "v", "w", "t"};
    const std::int32_t ranks[] = {2, 1, 3, 4};
    // Fastest first, with zeros where the rank ends: u {3, 4} gives {4, 3, 0}, and w {2, 3, 4}
    // gives {4, 3, 2}.
    const std::int32_t dims[][3] = {{4, 3, 0}, {5, 0, 0}, {4, 3, 2}, {5, 4, 3}};
    for (int i = 0; i < 4; ++i) {
        const auto& m = browser->host->messages[i];
        QCOMPARE(m.type, int(MSG_ADD_VECTOR_X));
        // One scratch record for all of them, not the group's selected copy.
        QCOMPARE(m.address, browser->host->messages[0].address);
        QVERIFY(m.address != &Selected(window));
        QCOMPARE(Field(m.record.ItemName), Padded(names[i]));
        QCOMPARE(Field(m.record.FileName), Padded(file));
        QCOMPARE(m.record.RefNum, refs[i]);
        QCOMPARE(m.record.Tag, 720);
        QCOMPARE(m.record.Rank, ranks[i]);
        // Only the first min(rank, 3) extents are compared, so t's fourth extent is never checked
        // against the three slots.
        for (int d = 0; d < std::min(ranks[i], 3); ++d) QCOMPARE(m.record.Dims[d], dims[i][d]);
    }
    const T_HDFItem& u = browser->host->messages[0].record;
    QCOMPARE(u.NAttributes, 3);
    QCOMPARE(Field(u.AttrText[0]), Padded("m/s"));
    QCOMPARE(u.AttrValue[1], 12.0f);  // int32 attributes are filled as in the tree
    QCOMPARE(u.AttrValue[2], 1.25f);
    // The next member's record holds nothing of the previous one.
    const T_HDFItem& v = browser->host->messages[1].record;
    // v has only the Instant attribute, so slots 1 and 2 hold none of u's values or names.
    QCOMPARE(v.NAttributes, 1);
    QCOMPARE(v.AttrValue[1], 0.0f);
    QCOMPARE(Field(v.AttrName[2]), Padded(""));
    // w has no attributes, so its count is 0.
    QCOMPARE(browser->host->messages[2].record.NAttributes, 0);
}

void BrowserWindowTest::nothingSentBeforeFirstSelection() {
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    // Tag 0 means no item has been selected yet.
    QCOMPARE(Selected(window).Tag, 0);
    for (int command : {CommandId::AddToColor, CommandId::AddToParticZ, CommandId::AddToLegend})
        ChooseCommand(window, {"A"}, command);
    QVERIFY(browser->host->messages.empty());
}

void BrowserWindowTest::rightClickKeepsSelection() {
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    ExpandAll(window);
    // ds1 becomes the selection.
    Click(window, {"A", "ds1"});
    // A right click on ds4 opens no selection change; the current item stays ds1.
    Click(window, {"A", "ds4"}, Qt::RightButton);
    QCOMPARE(Tree(window)->currentItem()->text(0), QStringLiteral("ds1"));
    ChooseCommand(window, {"A", "ds4"}, CommandId::AddToColor);
    QCOMPARE(browser->host->messages.size(), std::size_t(1));
    QCOMPARE(browser->host->messages[0].type, int(MSG_ADD_COLOR));
    // The command acts on the selected ds1, not on ds4 under the pointer.
    QCOMPARE(Field(browser->host->messages[0].record.ItemName), Padded("ds1"));
}

void BrowserWindowTest::rootSelectionKeepsPrevious() {
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    ExpandAll(window);
    Click(window, {"A", "B", "ds2"});
    // The file item becomes current, but the last selected record, ds2, is kept.
    Click(window, {});
    QCOMPARE(Tree(window)->currentItem(), Tree(window)->topLevelItem(0));
    QCOMPARE(Field(Selected(window).ItemName), Padded("ds2"));
    QCOMPARE(Selected(window).RefNum, refDs2);
}

// Two windows on two files, each with its own host, must keep their own selections, files and
// hosts apart. One window closing and being deleted must not disturb the other. A third window
// opened afterwards starts with nothing selected.
void BrowserWindowTest::eachWindowActsOnItsOwnSelection() {
    // Two browsers on two files, the second for another host window, as a
    // host program with two document windows has them.
    const std::string otherFile = path("other.hdf");
    std::int32_t refX = 0, refY = 0;
    {
        FixtureFile f(otherFile);
        const auto group = f.addGroup("Other");
        refX = f.addDataSet("dsX", {6}, group);
        refY = f.addDataSet("dsY", {2, 2}, group);
    }
    QWidget* first = open(nestedFile);
    QVERIFY(first);
    ExpandAll(first);
    Click(first, {"A", "ds1"});

    test::RecordingHost otherHost;
    QWidget* parent = browser->parentWindow.get();
    QWidget* otherHostWindow = &otherHost;
    const std::string title = "Other host";
    QPointer<QWidget> second =
        Morvik(&parent, &otherHostWindow, otherFile.data(), static_cast<std::int32_t>(otherFile.size()),
               title.data(), static_cast<std::int32_t>(title.size()), title.data(), 0);
    QVERIFY(second && second != first);
    std::vector<test::ReceivedMessage>& firstHost = browser->host->messages;
    std::vector<test::ReceivedMessage>& secondHost = otherHost.messages;

    // A new window starts with nothing selected, whatever the others hold.
    QCOMPARE(Selected(second).Tag, 0);
    ChooseCommand(second, {"Other"}, CommandId::AddToColor);
    // Nothing is sent by either window, because the new window has no selection.
    QVERIFY(firstHost.empty() && secondHost.empty());

    // Each window acts on its own item and file, and sends to its own host.
    ExpandAll(second);
    Click(second, {"Other", "dsX"});
    // The command is opened over A but acts on ds1, the first window's selection, and goes to the
    // first host only.
    ChooseCommand(first, {"A"}, CommandId::AddToIsoline);
    QCOMPARE(firstHost.size(), std::size_t(1));
    QCOMPARE(Field(firstHost[0].record.ItemName), Padded("ds1"));
    QCOMPARE(firstHost[0].record.RefNum, refDs1);
    QCOMPARE(Field(firstHost[0].record.FileName), Padded(nestedFile));
    QVERIFY(secondHost.empty());
    // Selecting the file item keeps that window's previous item.
    Click(second, {});
    ChooseCommand(second, {"Other"}, CommandId::AddToLegend);
    QCOMPARE(secondHost.size(), std::size_t(1));
    QCOMPARE(Field(secondHost[0].record.ItemName), Padded("dsX"));
    QCOMPARE(secondHost[0].record.RefNum, refX);
    QCOMPARE(Field(secondHost[0].record.FileName), Padded(otherFile));
    QCOMPARE(firstHost.size(), std::size_t(1));

    // The group command reads the window's own group from its own file.
    Click(first, {"A"});
    Click(second, {"Other"});
    firstHost.clear();
    secondHost.clear();
    ChooseCommand(first, {"A"}, CommandId::AddToColor);
    ChooseCommand(second, {"Other"}, CommandId::AddToColor);
    QCOMPARE(firstHost.size(), std::size_t(2));
    QCOMPARE(firstHost[0].record.RefNum, refDs1);
    // ds1 then ds4, A's direct data sets in file order; B is a group and is not sent.
    QCOMPARE(firstHost[1].record.RefNum, refDs4);
    for (const auto& m : firstHost) QCOMPARE(Field(m.record.FileName), Padded(nestedFile));
    QCOMPARE(secondHost.size(), std::size_t(2));
    QCOMPARE(secondHost[0].record.RefNum, refX);
    QCOMPARE(secondHost[1].record.RefNum, refY);
    for (const auto& m : secondHost) QCOMPARE(Field(m.record.FileName), Padded(otherFile));

    // "Properties..." shows the window's own item.
    const auto propertiesName = [this](QWidget* window) {
        QString name = QStringLiteral("(no dialog)");
        // The dialog's field named id1005 shows the selected item's name.
        OnNextModalDialog([&](QDialog* dialog) {
            name = dialog->findChild<QLineEdit*>(QStringLiteral("id1005"))->text();
            dialog->reject();
        });
        // An empty path opens the popup on the file item; Properties still shows the selected
        // item.
        ChooseCommand(window, {}, CommandId::Properties);
        return name;
    };
    Click(first, {"A", "B", "ds2"});
    Click(second, {"Other", "dsY"});
    QCOMPARE(propertiesName(first), QStringLiteral("ds2"));
    QCOMPARE(propertiesName(second), QStringLiteral("dsY"));

    // Closed and let go by its host, one window leaves the other working.
    first->close();
    // The host lets go of the closed window by deleting it; after that, commands on the second
    // window must still reach only the second host.
    delete first;
    firstHost.clear();
    secondHost.clear();
    ChooseCommand(second, {"Other"}, CommandId::AddToVectorY);
    QCOMPARE(secondHost.size(), std::size_t(1));
    QCOMPARE(secondHost[0].record.RefNum, refY);
    QCOMPARE(propertiesName(second), QStringLiteral("dsY"));
    Click(second, {"Other"});
    ChooseCommand(second, {"Other"}, CommandId::AddToColor);
    // One message for Add to Vector Y plus two from the group command on Other.
    QCOMPARE(secondHost.size(), std::size_t(3));
    QVERIFY(firstHost.empty());
    QWidget* third = open(nestedFile);
    QVERIFY(third);
    // A new window again starts with Tag 0, whatever the deleted and the open window held.
    QCOMPARE(Selected(third).Tag, 0);
}

// Each row gives the stored bytes of a group name, a data set name and a text attribute, and the
// text each one must be shown as.
void BrowserWindowTest::fileTextsShownAsUtf8OrLatin1_data() {
    // A group, a data set in it and the data set's text attribute "Unidade",
    // each stored as these bytes, and the text shown for each.
    QTest::addColumn<std::string>("group");
    QTest::addColumn<std::string>("dataSet");
    QTest::addColumn<std::string>("unit");
    QTest::addColumn<QString>("groupShown");
    QTest::addColumn<QString>("dataSetShown");
    QTest::addColumn<QString>("unitShown");
    QTest::newRow("Latin-1") << std::string(
                                    "\xc1gua salgada \xba"
                                    "C")
                             << std::string(
                                    "Temperatura \xe0 superf\xed"
                                    "cie")
                             << std::string(
                                    "\xba"
                                    "C")
                             << QStringLiteral("\u00c1gua salgada \u00baC")
                             << QStringLiteral("Temperatura \u00e0 superf\u00edcie")
                             << QStringLiteral("\u00baC");
    QTest::newRow("UTF-8") << std::string(
                                  "\xc3\x81gua salgada \xc2\xba"
                                  "C")
                           << std::string(
                                  "Temperatura \xc3\xa0 superf\xc3\xad"
                                  "cie")
                           << std::string(
                                  "\xc2\xba"
                                  "C")
                           << QStringLiteral("\u00c1gua salgada \u00baC")
                           << QStringLiteral("Temperatura \u00e0 superf\u00edcie")
                           << QStringLiteral("\u00baC");
    // Names cut at 64 bytes inside a character; a text attribute longer than
    // the record's 128 bytes, which the record cuts inside a character.
    const auto group = test::CutUtf8Case("", 64, "\xc3\xa1", 1);
    const auto dataSet = test::CutUtf8Case("", 64, "\xe2\x82\xac", 2);
    const auto unit = test::CutUtf8Case("", 128, "\xe2\x82\xac", 1);
    // 127 bytes of the cut text plus a 3-byte character put bytes 127 to 129 across the record's
    // 128-byte boundary, so the record keeps only the character's first byte.
    QTest::newRow("UTF-8 cut") << group.bytes << dataSet.bytes
                               << unit.bytes.substr(0, 127) + "\xe2\x82\xac de fundo" << group.shown
                               << dataSet.shown << unit.shown;
}

void BrowserWindowTest::fileTextsShownAsUtf8OrLatin1() {
    // The tree and the properties dialog show each text by the rule; the host
    // receives, and the export writes, the bytes as stored.
    QFETCH(std::string, group);
    QFETCH(std::string, dataSet);
    QFETCH(std::string, unit);
    QFETCH(QString, groupShown);
    QFETCH(QString, dataSetShown);
    QFETCH(QString, unitShown);
    const std::string file = path("encoding.hdf");
    {
        FixtureFile f(file);
        const auto ref = f.addDataSet(dataSet, {3}, f.addGroup(group));
        f.setDataSetText(ref, "Unidade", unit);
        // A further lone group, written after the one under test, so the group under test is not
        // the last lone group in the file.
        f.addGroup("last lone group");
    }
    QWidget* window = open(file);
    QVERIFY(window);
    ExpandAll(window);
    // The group is looked up by its shown text, so a wrong decoding leaves it null and the outline
    // becomes the failure message.
    QTreeWidgetItem* groupItem = BrowserDriver::ItemAt(Tree(window), {groupShown});
    QVERIFY2(groupItem, qPrintable(Outline(Tree(window)->topLevelItem(0))));
    QCOMPARE(groupItem->child(0)->text(0), dataSetShown);

    const QStringList item{groupShown, dataSetShown};
    Click(window, item);
    QString shownName;
    QStringList shownRows;
    OnNextModalDialog([&](QDialog* dialog) {
        shownName = dialog->findChild<QLineEdit*>(QStringLiteral("id1005"))->text();
        // id1014 is the dialog's attribute table: name in column 0, value in column 1.
        const auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("id1014"));
        for (int r = 0; r < list->rowCount(); ++r)
            shownRows << list->item(r, 0)->text() + QLatin1Char('=') + list->item(r, 1)->text();
        dialog->reject();
    });
    ChooseCommand(window, item, CommandId::Properties);
    QCOMPARE(shownName, dataSetShown);
    QCOMPARE(shownRows, QStringList{QStringLiteral("Unidade=") + unitShown});

    // The data set, then the group's data sets, as the host receives them.
    ChooseCommand(window, item, CommandId::AddToColor);
    Click(window, {groupShown});
    ChooseCommand(window, {groupShown}, CommandId::AddToColor);
    QCOMPARE(browser->host->messages.size(), std::size_t(2));
    for (const auto& message : browser->host->messages) {
        // The host receives the name exactly as stored, blank-padded, not as it is shown.
        QCOMPARE(Field(message.record.ItemName), Padded(dataSet));
        // The attribute's text is compared with the stored bytes, cut to the field length by
        // Padded, so in the cut row the host gets the broken character's first byte.
        QCOMPARE(Field(message.record.AttrText[0]), Padded(unit));
    }

    Click(window, item);
    const std::string exported = path("encoding.dat");
    MessageRecorder boxes;
    const auto handled = OnNextModalDialog([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("id1023"))->setText(QString::fromStdString(exported));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("id1")), Qt::LeftButton);
    });
    ChooseCommand(window, item, CommandId::Export);
    QVERIFY(*handled);
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("The data file was exported with success"));
    QFile written(QString::fromStdString(exported));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    QVERIFY(lines.size() > 1);
    std::string itemLine = "ITEM_NAME";
    // The label is padded to 24 characters, then ": " and the data set's stored name; that line is
    // the export's second line.
    itemLine.resize(24, ' ');
    QCOMPARE(lines[1].toStdString(), itemLine + ": " + dataSet);
    // The export file is removed so the next row's export does not find one already there.
    QVERIFY(written.remove());
}

void BrowserWindowTest::exportOnGroupShowsInformation() {
    MessageRecorder boxes;
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    ExpandAll(window);
    Click(window, {"A"});
    ChooseCommand(window, {"A"}, CommandId::Export);
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    // A group cannot be exported; an Information box says so, and no dialog opens.
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Can only export single HDF SDS"));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Information"));
    QCOMPARE(boxes.boxes[0].icon, MessageIcon::Information);
    QCOMPARE(boxes.boxes[0].owner, window);

    // On a data set the command opens its dialog instead.
    Click(window, {"A", "ds1"});
    for (const int command : {CommandId::Export, CommandId::Properties}) {
        const auto opened = OnNextModalDialog([](QDialog* dialog) { dialog->reject(); });
        ChooseCommand(window, {"A", "ds1"}, command);
        QVERIFY(*opened);
    }
    // Still the single box from the group: both dialogs opened and were rejected without adding
    // one.
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QVERIFY(browser->host->messages.empty());
}

void BrowserWindowTest::captionAndRootText() {
    const std::string given = nestedFile + "   ";
    QWidget* window = open(given, "  Model A   ", "Run 1 ");
    QVERIFY(window);
    // The host's titles: the first keeps its leading blanks and loses its trailing ones, the
    // second loses its trailing blank, and " - " joins them.
    QCOMPARE(window->windowTitle(), QStringLiteral("  Model A - Run 1"));
    // The file name is shown without its trailing blanks.
    QCOMPARE(Tree(window)->topLevelItem(0)->text(0), QString::fromStdString(nestedFile));
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), browser->parentWindow.get());
    QVERIFY(!window->isModal());

    QWidget* untitled = open(nestedFile, "", "");
    QVERIFY(untitled);
    // Two empty titles still give the separator alone.
    QCOMPARE(untitled->windowTitle(), QStringLiteral(" - "));
}

void BrowserWindowTest::hostTitlesAsUtf8OrLatin1AndFileNamesAsPaths() {
    // A host hands over its file name as the system's 8-bit text (UTF-8
    // here), the way it passes file names to the C library, and its titles
    // as UTF-8 or, from an older host, Latin-1.
    const QString name = dir.filePath(QStringLiteral("r\u00e9sultats.hdf"));
    QVERIFY(QFile::copy(QString::fromStdString(nestedFile), name));
    // The file name as the system's 8-bit text, which the test takes to be UTF-8 here.
    const std::string file = name.toLocal8Bit().toStdString();
    QWidget* window = open(file,
                           "Ba\xc3\xad"
                           "a",
                           "Ba\xed"
                           "a");
    QVERIFY(window);
    // The first title is given as UTF-8 and the second as a Latin-1 byte; both show the same text.
    QCOMPARE(window->windowTitle(), QStringLiteral("Ba\u00eda - Ba\u00eda"));
    QCOMPARE(Tree(window)->topLevelItem(0)->text(0), name);

    MessageRecorder boxes;
    const QString missing = dir.filePath(QStringLiteral("\u00e1gua.hdf"));
    QCOMPARE(open(missing.toLocal8Bit().toStdString()), static_cast<QWidget*>(nullptr));
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    // The box shows the missing file's name decoded back to the same path.
    QVERIFY2(boxes.boxes[0].text.contains(missing), qPrintable(boxes.boxes[0].text));
}

void BrowserWindowTest::closeEmptiesTreeAndKeepsWindow() {
    for (bool byEscape : {true, false}) {
        QPointer<QWidget> window = open(nestedFile);
        QVERIFY(window);
        ExpandAll(window);
        Click(window, {"A", "ds1"});
        // Both ways of closing are tried, Escape on the tree and close() on the window.
        if (byEscape) QTest::keyClick(Tree(window), Qt::Key_Escape);
        else window->close();
        QVERIFY(window);  // the handle stays valid for the host
        QVERIFY(!window->isVisible());
        // Closing empties the tree but keeps the window object.
        QCOMPARE(Tree(window)->topLevelItemCount(), 0);
        QCOMPARE(Selected(window).RefNum, refDs1);  // the selection outlives the close
    }
}

void BrowserWindowTest::unreadableFile_data() {
    QTest::addColumn<QByteArray>("contents");  // empty: no file at all
    QTest::addColumn<QString>("text");         // %1 stands for the file's name
    // An empty contents column means no file is written at all.
    QTest::newRow("missing file") << QByteArray() << "The HDF file \"%1\" does not exist.";
    // The module's lines, then HDF4's own reason.
    QTest::newRow("not an HDF file") << QByteArray("just some text\n")
                                     << "Can't read the HDF file \"%1\":\n\n"
                                        "Error opening HDF File %1\n"
                                        "File open by any other application or no disk access?\n\n"
                                        "HDF4's reason: This is not an HDF file";
}

void BrowserWindowTest::unreadableFile() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, text);
    // One name for the missing-file row and another for the row that writes text.
    const std::string file = path(contents.isEmpty() ? "missing.hdf" : "text.hdf");
    if (!contents.isEmpty()) {
        QFile out(QString::fromStdString(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    MessageRecorder boxes;
    QCOMPARE(open(file), static_cast<QWidget*>(nullptr));
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    const auto& box = boxes.boxes[0];
    // No window exists, so the box belongs to the parent window.
    QCOMPARE(box.owner, browser->parentWindow.get());
    QCOMPARE(box.icon, MessageIcon::Critical);
    QCOMPARE(box.caption, QStringLiteral("Error"));
    QCOMPARE(box.text, text.arg(QString::fromStdString(file)));
    QVERIFY(browser->parentWindow->findChildren<QDialog*>().isEmpty());

    // The next call opens its own file rather than joining a broken instance.
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    // A and D: a later open after the failure reads its own file.
    QCOMPARE(Tree(window)->topLevelItem(0)->childCount(), 2);
}

void BrowserWindowTest::groupCommandOnVanishedFile() {
    const std::string file = path("vanishing.hdf");
    {
        FixtureFile f(file);
        f.addDataSet("x", {2}, f.addGroup("G"));
    }
    QWidget* window = open(file);
    QVERIFY(window);
    Click(window, {"G"});
    // The file is gone after the tree was read, so the group command's new read fails.
    QVERIFY(QFile::remove(QString::fromStdString(file)));

    MessageRecorder boxes;
    ChooseCommand(window, {"G"}, CommandId::AddToColor);
    QVERIFY(browser->host->messages.empty());
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].icon, MessageIcon::Critical);
    QCOMPARE(boxes.boxes[0].owner, window);
    // The box names the file whose read failed.
    QVERIFY(boxes.boxes[0].text.contains(QString::fromStdString(file)));

    // The window goes on working on a readable file.
    QWidget* next = open(nestedFile);
    QVERIFY(next);
    Click(next, {"A"});
    ChooseCommand(next, {"A"}, CommandId::AddToColor);
    // ds1 and ds4 from the new window; the vanished file sent nothing before.
    QCOMPARE(browser->host->messages.size(), std::size_t(2));  // ds1 and ds4
}

void BrowserWindowTest::vanishedHostReceivesNothing() {
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    ExpandAll(window);
    Click(window, {"A", "ds1"});
    // The host is destroyed while the browser window stays open.
    browser->host.reset();
    ChooseCommand(window, {"A", "ds1"}, CommandId::AddToColor);
    // Both a data set command and a group command go to a host that no longer exists; the test
    // passes by returning without a crash.
    ChooseCommand(window, {"A"}, CommandId::AddToColor);
}

void BrowserWindowTest::fileBelowADeepFolder() {
    // A folder path of over 200 characters, as deep trees of runs have them.
    const QString folder =
        dir.filePath(QString(90, QLatin1Char('a')) + QLatin1Char('/') + QString(90, QLatin1Char('b')) +
                     QLatin1Char('/') + QString(40, QLatin1Char('c')));
    QVERIFY(QDir().mkpath(folder));
    // Beyond the folder given by the temporary directory, 90 + 1 + 90 + 1 + 40 = 222 characters
    // are added.
    QVERIFY(folder.size() > 200);
    const std::string file = (folder + QStringLiteral("/deep-results.hdf")).toStdString();
    std::int32_t refs[2] = {};
    {
        FixtureFile f(file);
        const auto group = f.addGroup("Velocity");
        refs[0] = f.addDataSet("u", {3, 4}, group);
        refs[1] = f.addDataSet("v", {5}, group);
    }

    MessageRecorder boxes;
    // The trailing blanks are dropped, and no box appears.
    QWidget* window = open(file + "  ");
    QVERIFY(window);
    QVERIFY(boxes.boxes.empty());
    // The file item shows the name the open file keeps, cut at 132 characters.
    QCOMPARE(Tree(window)->topLevelItem(0)->text(0), QString::fromStdString(file.substr(0, 132)));

    ExpandAll(window);
    Click(window, {"Velocity", "u"});
    QCOMPARE(Selected(window).RefNum, refs[0]);
    // The record's file name holds only the first 128 characters of the path.
    QCOMPARE(Field(Selected(window).FileName), file.substr(0, 128));

    // The group command opens the file again by its whole name.
    Click(window, {"Velocity"});
    ChooseCommand(window, {"Velocity"}, CommandId::AddToColor);
    // The failure message is taken from the first box only when there is one, so an empty list is
    // never read past its end.
    QVERIFY2(boxes.boxes.empty(), boxes.boxes.empty() ? "" : qPrintable(boxes.boxes[0].text));
    QCOMPARE(browser->host->messages.size(), std::size_t(2));
    for (int i = 0; i < 2; ++i) {
        const T_HDFItem& record = browser->host->messages[i].record;
        QCOMPARE(record.RefNum, refs[i]);
        // Each record still holds only the cut name, even though the read used the whole path.
        QCOMPARE(Field(record.FileName), file.substr(0, 128));
    }
}

void BrowserWindowTest::groupFilesShowEveryGroup_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("outline");
    // Files of groups only: no group is the SD interface's, whichever comes last.
    QTest::newRow("groups only") << "groups-only-no-data-sets.hdf"
                                 << "F(GroupA(GroupC_child),GroupB,GroupD_last_created)";
    QTest::newRow("one group") << "one-group-no-data-sets.hdf"
                               << "F(OnlyGroup)";
}

void BrowserWindowTest::groupFilesShowEveryGroup() {
    QFETCH(QString, file);
    QFETCH(QString, outline);
    const std::string fixture = std::string(MORVIK_HOSTILE_FIXTURES) + "/" + file.toStdString();
    QWidget* window = open(fixture);
    QVERIFY(window);
    QString shown = Outline(Tree(window)->topLevelItem(0));
    shown.replace(QString::fromStdString(fixture), QStringLiteral("F"));
    QCOMPARE(shown, outline);
}

// The classes of the file's lone groups in the order HDF4 lists them.
static QStringList LoneGroupClasses(const std::string& file) {
    QStringList classes;
    // Opens the file with the plain HDF4 calls, outside the browser, to see the lone groups in the
    // order the library gives them.
    const int32 fileId = Hopen(file.c_str(), DFACC_READ, 0);
    Vstart(fileId);
    // Vlone with a null array gives the count of lone groups; the second call fills the array with
    // their references.
    std::vector<int32> refs(static_cast<std::size_t>(Vlone(fileId, nullptr, 0)));
    Vlone(fileId, refs.data(), static_cast<int32>(refs.size()));
    for (const int32 ref : refs) {
        const int32 group = Vattach(fileId, ref, "r");
        char name[VGNAMELENMAX + 1] = {};
        // Each group's class name is read; the SD interface's group has the class "CDF0.0".
        Vgetclass(group, name);
        classes << QString::fromLatin1(name);
        Vdetach(group);
    }
    Vend(fileId);
    Hclose(fileId);
    return classes;
}

void BrowserWindowTest::sdInterfaceGroupHiddenWhereverItStands() {
    // Written with data sets, then opened again to add a group: the SD
    // interface's group is not rewritten, so it is no longer last.
    const std::string file = path("group-added-later.hdf");
    {
        FixtureFile f(file);
        f.addDataSet("d", {2}, f.addGroup("Before"));
    }
    {
        FixtureFile f(file, FixtureFile::Interfaces::GroupsAddedToExisting);
        f.addGroup("Inner", f.addGroup("After"));
    }
    // Before, the SD interface's group and After: three lone groups.
    QCOMPARE(LoneGroupClasses(file).size(), 3);
    // The SD interface's group stands second, between Before and After, so it is not the last lone
    // group.
    QCOMPARE(LoneGroupClasses(file).indexOf(QStringLiteral("CDF0.0")), 1);

    QWidget* window = open(file);
    QVERIFY(window);
    QString shown = Outline(Tree(window)->topLevelItem(0));
    shown.replace(QString::fromStdString(file), QStringLiteral("F"));
    // Hidden all the same: only Before and After with their contents are shown.
    QCOMPARE(shown, QStringLiteral("F(Before(d),After(Inner))"));
}

void BrowserWindowTest::damagedDataSetIsLeftOutWithANote() {
    // HDF4 reports rank 33 for the one data set of group Ranks.
    const std::string file = std::string(MORVIK_HOSTILE_FIXTURES) + "/rank-33.hdf";
    MessageRecorder boxes;
    QWidget* window = open(file);
    QVERIFY(window);
    QString shown = Outline(Tree(window)->topLevelItem(0));
    shown.replace(QString::fromStdString(file), QStringLiteral("F"));
    // Ranks is shown without its data set.
    QCOMPARE(shown, QStringLiteral("F(Ranks)"));
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("The tree shows only part of the file: one data set in it is "
                            "damaged (HDF4 reports more than 32 dimensions) and is left out."));
    QCOMPARE(boxes.boxes[0].icon, MessageIcon::Information);
    QCOMPARE(boxes.boxes[0].owner, window);

    // Nor is it handed to the host as a member of its group.
    Click(window, {"Ranks"});
    ChooseCommand(window, {"Ranks"}, CommandId::AddToColor);
    // The group command leaves out the damaged data set as well, so nothing is sent and no second
    // box appears.
    QVERIFY(browser->host->messages.empty());
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
}

void BrowserWindowTest::longRootScrollsAndShowsItsWholePathAsToolTip() {
    const QString folder = dir.filePath(QString(150, QLatin1Char('f')));
    QVERIFY(QDir().mkpath(folder));
    const std::string file = (folder + QStringLiteral("/results.hdf")).toStdString();
    {
        FixtureFile f(file);
        f.addDataSet("d", {2}, f.addGroup("G"));
    }
    // Blanks on both sides are dropped from the file name.
    QWidget* window = open("  " + file + "  ");
    QVERIFY(window);
    QTreeWidget* tree = Tree(window);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QCOMPARE(root->toolTip(0), QString::fromStdString(file));
    // The path is longer than 132 characters; the item shows the first 132 and the tooltip shows
    // all of it.
    QCOMPARE(root->text(0), QString::fromStdString(file.substr(0, 132)));

    // The column is as wide as the root's text, and the tree scrolls to its end.
    QCoreApplication::processEvents();
    const int textWidth = tree->fontMetrics().horizontalAdvance(root->text(0));
    // The column is wider than the root's text, so the text is not elided.
    QVERIFY(tree->header()->sectionSize(0) > textWidth);
    QScrollBar* bar = tree->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // Scrolled to its end, the root's right edge meets the viewport's last column, so the end of
    // the path is in view.
    QCOMPARE(tree->visualItemRect(root).right(), tree->viewport()->width() - 1);
}

void BrowserWindowTest::secondBrowserCascades() {
    QWidget* first = open(nestedFile);
    QVERIFY(first);
    const QPoint firstAt = first->pos();
    QWidget* second = open(nestedFile);
    QWidget* third = open(nestedFile);
    QVERIFY(second && third);
    const QPoint step = second->pos() - firstAt;
    // Each new browser is moved the same step right and down from the newest one still open, more
    // than 10 pixels each way.
    QVERIFY2(step.x() > 10 && step.x() == step.y(),
             qPrintable(QStringLiteral("%1,%2").arg(step.x()).arg(step.y())));
    QCOMPARE(third->pos() - second->pos(), step);

    // The latest browser closed, the next one steps from the latest still open.
    third->close();
    QWidget* again = open(nestedFile);
    QVERIFY(again);
    // With the third closed, the new one steps from the second, the newest still open.
    QCOMPARE(again->pos() - second->pos(), step);
    second->close();
    again->close();
    QWidget* overFirst = open(nestedFile);
    QVERIFY(overFirst);
    // With only the first left open, the next one steps from the first.
    QCOMPARE(overFirst->pos() - firstAt, step);
    overFirst->close();

    // With no browser open, a new one takes the first one's place.
    first->close();
    second->close();
    third->close();
    QWidget* fourth = open(nestedFile);
    QVERIFY(fourth);
    // With no browser open, the next takes the first one's place.
    QCOMPARE(fourth->pos(), firstAt);
}

void BrowserWindowTest::firstBrowserLeavesTheHostMenuInSight() {
    // Not over the window it opens on, but one step of the cascade from it,
    // below its menu bar.
    QMainWindow host;
    // The host window is put at (40, 30) and shown with its menu bar.
    QVERIFY(BrowserDriver::ShowMainWindow(host, QPoint(40, 30)));
    const QRect menuBar(host.menuBar()->mapToGlobal(QPoint(0, 0)), host.menuBar()->size());
    QVERIFY(menuBar.height() > 0);

    QWidget* parent = &host;
    const std::string title = "Host";
    QWidget* first = Morvik(&parent, &parent, nestedFile.data(), static_cast<std::int32_t>(nestedFile.size()),
                            title.data(), static_cast<std::int32_t>(title.size()), title.data(), 0);
    QVERIFY(first);
    QWidget* second =
        Morvik(&parent, &parent, nestedFile.data(), static_cast<std::int32_t>(nestedFile.size()),
               title.data(), static_cast<std::int32_t>(title.size()), title.data(), 0);
    QVERIFY(second);
    const QPoint step = second->pos() - first->pos();
    QVERIFY(step.x() > 10);
    // One step right and one step down, plus the menu bar's height, from the host's corner.
    QCOMPARE(first->pos(), host.pos() + QPoint(step.x(), step.y() + menuBar.height()));
    QVERIFY(!first->frameGeometry().intersects(menuBar));

    // A host without a menu bar: one step from its corner.
    first->close();
    second->close();
    QWidget* plain = browser->parentWindow.get();
    plain->move(100, 80);
    QWidget* overPlain = open(nestedFile);
    QVERIFY(overPlain);
    // A host without a menu bar: just one step from its corner.
    QCOMPARE(overPlain->pos(), plain->pos() + step);
}

void BrowserWindowTest::keyboardOpensThePopupMenuOnTheSelectedItem_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Shift+F10") << 0;
    QTest::newRow("Menu key") << 1;
    // Rows 0 and 1 press keys; row 2 sends the context-menu event a keyboard gives, with the
    // pointer far from the item.
    QTest::newRow("the platform's context-menu event for the Menu key") << 2;
}

void BrowserWindowTest::keyboardOpensThePopupMenuOnTheSelectedItem() {
    QFETCH(int, how);
    QWidget* window = open(nestedFile);
    QVERIFY(window);
    ExpandAll(window);
    Click(window, {"A", "ds4"});
    QTreeWidget* tree = Tree(window);
    const QRect itemRect = tree->visualItemRect(tree->currentItem());

    QPoint menuAt;
    // Fires inside the popup's loop while the menu is up: notes where the menu opened, closes it,
    // then triggers Add to Color, so the command acts on the selection.
    QTimer::singleShot(0, tree, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        menuAt = menu->pos();
        QAction* command = BrowserDriver::FindCommand(menu, CommandId::AddToColor);
        menu->close();
        if (command) command->trigger();
    });
    if (how == 0) {
        QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    } else if (how == 1) {
        QTest::keyClick(tree, Qt::Key_Menu);
    } else {
        // Given at the mouse pointer, far from the item.
        const QPoint pointer(3, tree->height() - 3);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, pointer, tree->mapToGlobal(pointer));
        QCoreApplication::sendEvent(tree, &event);
    }
    // A null point means the timer found no popup.
    QVERIFY2(!menuAt.isNull(), "no popup menu");
    // Beside the selected item, and its commands act on it.
    const QRect itemOnScreen(tree->viewport()->mapToGlobal(itemRect.topLeft()), itemRect.size());
    // The menu's top lies within two pixels of the item's bottom edge, and its left edge falls
    // inside the item's width: beside the item, not at the pointer.
    QVERIFY2(qAbs(menuAt.y() - itemOnScreen.bottom()) <= 2 && menuAt.x() > itemOnScreen.left() &&
                 menuAt.x() < itemOnScreen.right(),
             qPrintable(QStringLiteral("menu at %1,%2").arg(menuAt.x()).arg(menuAt.y())));
    QCOMPARE(browser->host->messages.size(), std::size_t(1));
    // The command sent ds4, the selected item.
    QCOMPARE(Field(browser->host->messages[0].record.ItemName), Padded("ds4"));
}

QTEST_MAIN(BrowserWindowTest)
#include "tst_browser_window.moc"
