// The main window, driven as a user would: controls found by objectName,
// mouse and keyboard input, messages answered by the recorder, and the data
// file's bytes checked after every action.

#include "GuiTest.h"
#include "MessageRecorder.h"
#include "RecordingTextEditorLauncher.h"
#include "Twips.h"
#include "datafile/DataFile.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"
#include "windows/frmProperties.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace selvane;
using selvane::test::Control;

namespace {

// Keyword lines as the program writes them: keyword padded to 25, ": ", value.
QByteArray Kw(const char* keyword, const char* value) {
    // leftJustified pads with spaces but never truncates, so "NAME" gets 21 spaces before ": " and
    // a keyword of 25 characters or more keeps its full length with no padding.
    return QByteArray(keyword).leftJustified(25, ' ') + ": " + value + "\n";
}
// Each block opens with its NAME line; with the default empty inner part it is three lines: begin
// marker, NAME, end marker.
QByteArray Block(const char* name, const QByteArray& inner = {}) {
    return "<beginproperty>\n" + Kw("NAME", name) + inner + "<endproperty>\n";
}

// Globals, then three blocks; salinity's block holds an empty line, which a
// block rewrite drops.
const QByteArray GlobalsText = Kw("OUTPUT_TIME", "0 3600") + Kw("DT_OUTPUT_TIME", "3600") +
                               Kw("BOXFLUXES", "1") + Kw("REFERENCE_DENSITY", "1027");
// No empty line follows the oxygen block, while every rewrite the tests expect ends with one, so
// comparing the file with ThreeBlocks proves that nothing was written.
const QByteArray ThreeBlocks = GlobalsText + "\n" +
                               Block("temperature", Kw("UNITS",
                                                       "\xBA"
                                                       "C")) +
                               "\n" + Block("salinity", "\n" + Kw("UNITS", "psu")) + "\n" + Block("oxygen");
// Keywords that a leaving button keeps (OUTPUT_TIME, REFERENCE_DENSITY, DENSITY_METHOD) are mixed
// in among ones it removes. OUTPUT_TIME appears twice, so the tests also show that a kept keyword
// keeps both of its lines in place.
const QByteArray NoBlocks = Kw("OUTPUT_TIME", "0 3600") + Kw("DT_OUTPUT_TIME", "3600") +
                            Kw("BOXFLUXES", "1") + Kw("LW_EXTINCTION_COEF", ".5") +
                            Kw("REFERENCE_DENSITY", "1027") + Kw("SW_EXTINCTION_TYPE", "1") +
                            Kw("BOXWQRATES", "1") + Kw("DENSITY_METHOD", "3") +
                            Kw("SW_LW_EXTINCTION_FILE", "light.dat") + Kw("OUTPUT_TIME", "5");

// The main window with its three openers noted instead of opening windows.
class MainWindow : public frmProperties {
public:
    // Counts how often each overridden opener ran, so tests can check which path a button took
    // without any child window appearing.
    int modifyOpened = 0, optionsOpened = 0, timeSeriesOpened = 0;
    // Taken at the moment the editor opener runs, so a later change of selection cannot hide which
    // name the editor was opened for.
    std::string selectedWhenModifyOpened;
    // Runs inside showModifyProperty when set; it lets a test change the data file while the
    // editor counts as open.
    std::function<void()> whileModifyOpen;

protected:
    // Records the module's selected name before the hook runs, so the hook's own actions cannot
    // change what is recorded.
    void showModifyProperty() override {
        ++modifyOpened;
        selectedWhenModifyOpened = ModuleProperty_GetSelectedPropertyName();
        if (whileModifyOpen) whileModifyOpen();
    }
    void showGlobalOptions() override { ++optionsOpened; }
    void showGlobalTimeSeries() override { ++timeSeriesOpened; }
};

// Item texts in row order, so whole lists can be compared with one QStringList literal.
QStringList Entries(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

// One row for each button that leaves the window through the check of the
// listed names: OK, "Outputs.." and "Open with notepad...".
void AddLeavingButtonRows() {
    // The column name must match QFETCH(QString, buttonName) in the three leaving tests that share
    // these rows.
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("OK") << "cmdOk";
    QTest::newRow("Outputs..") << "cmdGlobalTimeSeries";
    QTest::newRow("Open with notepad...") << "cmdOpenwithnotepad";
}

}  // namespace

class FrmPropertiesTest : public QObject {
    Q_OBJECT

private:
    // Each fixture is created fresh in init and destroyed in cleanup, so no recorded message,
    // editor launch or file content carries over between tests.
    std::unique_ptr<test::DataFileFixture> file;
    std::unique_ptr<test::MessageRecorder> messages;
    std::unique_ptr<test::RecordingTextEditorLauncher> editor;

    // Writes the data file, then opens the window on it and shows it active.
    std::unique_ptr<MainWindow> open(const QByteArray& bytes) {
        // The bytes are written before the window exists, so the window loads this content and not
        // a previous test's.
        file->write(bytes);
        auto window = std::make_unique<MainWindow>();
        window->show();
        // The window must be active for clicks and key presses to reach its controls; if it fails
        // to activate, the test only logs a warning and carries on.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
        return window;
    }
    // Controls are looked up by objectName on every call, so renaming a control in the form breaks
    // these helpers rather than the assertions.
    static QListWidget& list(MainWindow& w) { return *Control<QListWidget>(w, "listProperties"); }
    static QComboBox& combo(MainWindow& w) { return *Control<QComboBox>(w, "ComboListProperties"); }
    static QPushButton& button(MainWindow& w, const char* name) { return *Control<QPushButton>(w, name); }
    static void click(MainWindow& w, const char* name) {
        QTest::mouseClick(&button(w, name), Qt::LeftButton);
    }
    // The order Add, Edit, Remove, Remove All matches the four-element QList<bool> literals in the
    // tests.
    static QList<bool> editButtonsEnabled(MainWindow& w) {
        return {button(w, "cmdAdd").isEnabled(), button(w, "cmdModify").isEnabled(),
                button(w, "cmdRemove").isEnabled(), button(w, "cmdRemoveAll").isEnabled()};
    }
    // Types a name into the combo box and presses "Add...".
    static void add(MainWindow& w, const QString& name) {
        // The click gives the combo focus, and focus is what enables "Add..." on a list without
        // blocks. Select-all plus Delete then clears any earlier text so the typed name replaces
        // it; an empty name leaves the box empty.
        QTest::mouseClick(combo(w).lineEdit(), Qt::LeftButton);
        combo(w).lineEdit()->selectAll();
        QTest::keyClick(combo(w).lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo(w).lineEdit(), name);
        click(w, "cmdAdd");
    }
    // menuItem finds actions by objectName and returns null if the popup has no such action.
    static QMenu& popup(MainWindow& w) { return *w.popupMenu(); }
    static QAction* menuItem(MainWindow& w, const char* name) { return popup(w).findChild<QAction*>(name); }

private slots:
    void init() {
        // Module state is static and shared between tests, so both resets come before the new file
        // path is set; otherwise an earlier test's list or file image would leak in.
        ModuleProperty_Reset();
        ModuleDataHandler_ResetImage();
        file = std::make_unique<test::DataFileFixture>();
        messages = std::make_unique<test::MessageRecorder>();
        editor = std::make_unique<test::RecordingTextEditorLauncher>();
        ModuleProperty_SetDataFilePath(file->path());
    }
    void cleanup() {
        // Destroyed in the reverse order of creation in init.
        editor.reset();
        messages.reset();
        file.reset();
    }

    // QtTest calls each _data function first to build the rows, then runs the test of the same
    // name once per row.
    void formHasTheControlsInTheirPlaces_data();
    void formHasTheControlsInTheirPlaces();
    void noCaptionIsCut();
    void loadListsTheBlocksInFileOrderAndOffersTheCatalogue();
    void theCatalogueListShowsEveryNameWhole();
    void loadOfAFileWithoutBlocksLeavesTheButtonsDisabledUntilTheComboHasFocus();
    void loadErasesInvalidBlocksUntilTheFileIsClean();
    void addRefusesUnknownAndListedNames();
    void addAppendsACatalogueNameWithoutTouchingTheFile();
    void rightButtonKeepsTheSelectionAndShowsThePopupForIt();
    void popupItemsEditAndRemoveTheSelectedEntry();
    void doubleClickAndEditOpenTheEditorForTheSelectedName();
    void removeDropsTheSelectedBlockWithoutAsking();
    void removeOfANameWithoutBlockLeavesTheBlocks();
    void removeAllAsksAndRemovesEveryEntryOnYes_data();
    void removeAllAsksAndRemovesEveryEntryOnYes();
    void leavingIsRefusedWhileAListedNameHasNoBlock_data();
    void leavingIsRefusedWhileAListedNameHasNoBlock();
    void everyUneditedNameIsNamedWhenTheFileHasNoBlock();
    void leavingSucceedsWhenEveryListedNameHasABlock_data();
    void leavingSucceedsWhenEveryListedNameHasABlock();
    void leavingAnEmptyListRemovesThePropertyGlobalKeywords_data();
    void leavingAnEmptyListRemovesThePropertyGlobalKeywords();
    void leavingAnEmptyListRemovesEachOfTheThirteenKeywords();
    void okSeesABlockWrittenAfterTheWindowOpened();
    void globalOptionsOpensWithoutCheckAndCancelCloses();
};

void FrmPropertiesTest::formHasTheControlsInTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("enabled");
    // The row's name is the control's objectName; it is also the label reported when a row fails.
    auto row = [](const char* name, const char* caption, QRect place, bool enabled) {
        QTest::newRow(name) << QString(name) << QString(caption) << place << enabled;
    };
    // Places are given in twips and converted by TwipsRect, so the expected form layout can be
    // read as twips values.
    row("cmdGlobalOptions", "Global options...", TwipsRect(240, 240, 1935, 375), true);
    row("cmdGlobalTimeSeries", "Outputs..", TwipsRect(2280, 240, 1935, 375), true);
    row("cmdOpenwithnotepad", "Open with notepad...", TwipsRect(4320, 240, 1815, 375), true);
    row("FramePropertiesList", "Properties List", TwipsRect(240, 840, 4335, 735), true);
    row("ComboListProperties", "", TwipsRect(360, 1080, 4095, 315), true);
    // Add and the three list buttons start disabled because NoBlocks yields an empty list and
    // nothing has focus yet.
    row("cmdAdd", "Add...", TwipsRect(4680, 1080, 1455, 375), false);
    row("FrameSelectedProperties", "Selected Properties", TwipsRect(240, 1680, 4335, 2580), true);
    row("listProperties", "", TwipsRect(360, 1920, 4095, 2205), true);
    row("cmdModify", "Edit...", TwipsRect(4680, 1920, 1455, 375), false);
    row("cmdRemove", "Remove...", TwipsRect(4680, 2400, 1455, 375), false);
    row("cmdRemoveAll", "Remove All...", TwipsRect(4680, 2880, 1455, 375), false);
    row("cmdOk", "OK", TwipsRect(1920, 4440, 1455, 375), true);
    row("cmdCancel", "Cancel", TwipsRect(3480, 4440, 1455, 375), true);
}

void FrmPropertiesTest::formHasTheControlsInTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(bool, enabled);
    file->write(NoBlocks);
    MainWindow w;
    QCOMPARE(w.objectName(), QString("frmProperties"));
    QCOMPARE(w.windowTitle(), QString("Tavro WaterProperties"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Width is a lower bound because the window may be widened to fit captions; height must match
    // exactly.
    QVERIFY(w.width() >= TwipsToPixels(6330));
    QCOMPARE(w.height(), TwipsToPixels(4920));

    QWidget* control = Control<QWidget>(w, name.toLatin1().constData());
    // mapTo gives window coordinates even for controls inside a group box, so ComboListProperties
    // is expected at 360,1080 twips from the window, not from its frame.
    const QRect actual(control->mapTo(&w, QPoint(0, 0)), control->size());
    QCOMPARE(actual.topLeft(), place.topLeft());
    QCOMPARE(actual.height(), place.height());
    // Top-left and height must match exactly, but width is only a minimum.
    QVERIFY(actual.width() >= place.width());  // widened only where a caption would be cut
    // Only buttons and group boxes have their caption checked; the empty captions in the combo and
    // list rows are not compared.
    if (auto* b = qobject_cast<QPushButton*>(control)) QCOMPARE(b->text(), caption);
    if (auto* g = qobject_cast<QGroupBox*>(control)) QCOMPARE(g->title(), caption);
    QCOMPARE(control->isEnabled(), enabled);
}

void FrmPropertiesTest::noCaptionIsCut() {
    auto w = open(ThreeBlocks);
    for (QPushButton* b : w->findChildren<QPushButton*>())
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
    for (QGroupBox* g : w->findChildren<QGroupBox*>())
        QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 16 <= g->width(),
                 qPrintable(g->objectName()));
    // Only direct children are checked; controls inside the group boxes are covered by their
    // frame's own bounds.
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(w->rect().contains(c->geometry()), qPrintable(c->objectName()));
    test::SaveScreenshot(*w, "frmProperties");
}

void FrmPropertiesTest::loadListsTheBlocksInFileOrderAndOffersTheCatalogue() {
    auto w = open(ThreeBlocks);
    // Entries keep file order, and all four buttons are enabled because the list is not empty.
    QCOMPARE(Entries(list(*w)), (QStringList{"temperature", "salinity", "oxygen"}));
    QCOMPARE(editButtonsEnabled(*w), (QList<bool>{true, true, true, true}));
    QCOMPARE(w->waterPropertiesFile(), file->path());
    // The combo offers the whole catalogue in catalogue order, compared name by name.
    QCOMPARE(combo(*w).count(), PropertyCatalogueSize);
    for (int i = 0; i < PropertyCatalogueSize; ++i)
        QCOMPARE(combo(*w).itemText(i).toStdString(), std::string(PropertyCatalogueNames()[i]));
    // Loading leaves the combo text empty and selects no list row.
    QCOMPARE(combo(*w).currentText(), QString());
    QVERIFY(list(*w).selectedItems().isEmpty());
    QVERIFY(messages->messages.empty());
    QCOMPARE(file->read(), ThreeBlocks);  // a clean file is only read
}

// The drop-down list is as wide as its longest name, so no name is cut
// ("dissolved non-refra... organic phosphorus"); the box keeps its place.
void FrmPropertiesTest::theCatalogueListShowsEveryNameWhole() {
    auto w = open(ThreeBlocks);
    QComboBox& names = combo(*w);
    const QRect box = names.geometry();
    // The popup must be exposed before its viewport has its final width; measuring earlier could
    // pass by accident.
    names.showPopup();
    QAbstractItemView* view = names.view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    for (int row = 0; row < names.count(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // Every row's size hint must fit the viewport, so no catalogue name is shown shortened.
        QVERIFY2(view->sizeHintForIndex(index).width() <= view->viewport()->width(),
                 qPrintable(names.itemText(row)));
    }
    // Scrolls so that the row at index 6 is at the top of the saved screenshot.
    view->scrollTo(view->model()->index(6, 0), QAbstractItemView::PositionAtTop);
    test::SaveScreenshot(*view->window(), "frmProperties-catalogue-list");
    names.hidePopup();
    // Showing the wider list must not move or resize the combo box in the form.
    QCOMPARE(names.geometry(), box);
}

void FrmPropertiesTest::loadOfAFileWithoutBlocksLeavesTheButtonsDisabledUntilTheComboHasFocus() {
    auto w = open(NoBlocks);
    QCOMPARE(list(*w).count(), 0);
    QCOMPARE(editButtonsEnabled(*w), (QList<bool>{false, false, false, false}));
    // Focus in the combo enables Add only; Edit and both Remove buttons stay disabled while the
    // list is empty.
    QTest::mouseClick(combo(*w).lineEdit(), Qt::LeftButton);
    QVERIFY(combo(*w).hasFocus() || combo(*w).lineEdit()->hasFocus());
    QCOMPARE(editButtonsEnabled(*w), (QList<bool>{true, false, false, false}));
    QCOMPARE(file->read(), NoBlocks);
}

void FrmPropertiesTest::loadErasesInvalidBlocksUntilTheFileIsClean() {
    // Two blocks are invalid: "Temperature" is not a catalogue name because matching is
    // case-sensitive, and the unnamed block has no NAME line. Each one gives its own message.
    const QByteArray bytes = Kw("OUTPUT_TIME", "0 3600") + Block("Temperature") + Block("salinity") +
                             "<beginproperty>\n<endproperty>\n" + Block("oxygen");
    auto w = open(bytes);
    QCOMPARE(Entries(list(*w)), (QStringList{"salinity", "oxygen"}));
    QCOMPARE(messages->messages.size(), size_t(2));
    for (const auto& m : messages->messages) {
        QCOMPARE(m.text, std::string("A property block was found on file but has no valid name. "
                                     "It will be erased. Please see Log file."));
        QCOMPARE(int(m.icon), int(MessageIcon::Critical));
    }
    // Only the two invalid blocks are cut; the file gets none of the empty lines that a remove
    // rewrite adds.
    QCOMPARE(file->read(), Kw("OUTPUT_TIME", "0 3600") + Block("salinity") + Block("oxygen"));
    // The erase also leaves a log file in the data file's folder.
    QVERIFY(QFile::exists(file->folder() + "/Selvane.log"));
}

void FrmPropertiesTest::addRefusesUnknownAndListedNames() {
    auto w = open(ThreeBlocks);
    // An unknown name gives a message and clears the combo text.
    add(*w, "Temperature");  // the catalogue name is "temperature"
    QCOMPARE(messages->texts(),
             (std::vector<std::string>{
                 "Property not recognised by Tavro. Please choose only from Properties List."}));
    QCOMPARE(int(messages->messages[0].icon), int(MessageIcon::Exclamation));
    QCOMPARE(messages->messages[0].caption, std::string("Tavro Selvane"));
    QCOMPARE(combo(*w).currentText(), QString());

    add(*w, "salinity");
    QCOMPARE(messages->texts().back(), std::string("Property salinity already selected"));
    QCOMPARE(int(messages->messages.back().icon), int(MessageIcon::Exclamation));
    // A duplicate name gives a message but keeps the typed text, unlike an unknown name.
    QCOMPARE(combo(*w).currentText(), QString("salinity"));
    QCOMPARE(Entries(list(*w)), (QStringList{"temperature", "salinity", "oxygen"}));

    // Empty text: nothing happens.
    add(*w, "");
    // An empty name adds nothing and shows no message, so the count stays at the two earlier
    // messages.
    QCOMPARE(messages->messages.size(), size_t(2));
    QCOMPARE(list(*w).count(), 3);
    QCOMPARE(file->read(), ThreeBlocks);
}

void FrmPropertiesTest::addAppendsACatalogueNameWithoutTouchingTheFile() {
    auto w = open(NoBlocks);
    // Adding a catalogue name lists it and enables all four buttons, but no block is written until
    // the name is edited.
    add(*w, "dissolved contaminant");
    QCOMPARE(Entries(list(*w)), (QStringList{"dissolved contaminant"}));
    QCOMPARE(editButtonsEnabled(*w), (QList<bool>{true, true, true, true}));
    QCOMPARE(combo(*w).currentText(), QString("dissolved contaminant"));
    // Picking from the drop-down list works as typing does.
    combo(*w).setCurrentIndex(combo(*w).findText("ammonia"));
    click(*w, "cmdAdd");
    QCOMPARE(Entries(list(*w)), (QStringList{"dissolved contaminant", "ammonia"}));
    QVERIFY(messages->messages.empty());
    QCOMPARE(file->read(), NoBlocks);
}

void FrmPropertiesTest::rightButtonKeepsTheSelectionAndShowsThePopupForIt() {
    auto w = open(ThreeBlocks);
    QListWidget& l = list(*w);

    // Nothing selected: no popup.
    test::PressEntry(l, 1, Qt::RightButton);
    QVERIFY(!popup(*w).isVisible());
    QVERIFY(l.selectedItems().isEmpty());

    test::ClickEntry(l, 0);
    QCOMPARE(w->propertyName(), std::string("temperature"));
    // A right press on row 2 keeps row 0 selected, and the popup names the selected entry, not the
    // one pressed.
    test::PressEntry(l, 2, Qt::RightButton);
    QCOMPARE(l.selectedItems().size(), 1);
    QCOMPARE(l.selectedItems().front()->text(), QString("temperature"));
    QVERIFY(popup(*w).isVisible());
    const QList<QAction*> items = popup(*w).actions();
    // Two named items with a separator between them, so the action list has three entries.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->objectName(), QString("popmnuModify"));
    QCOMPARE(items[0]->text(), QString("Edit temperature..."));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->objectName(), QString("popmnuRemove"));
    QCOMPARE(items[2]->text(), QString("Remove temperature..."));
    test::SaveScreenshot(popup(*w), "frmProperties-popup");
    popup(*w).hide();

    // A left click moves the selection; the next popup names the new entry.
    test::ClickEntry(l, 1);
    // The item text is updated on the left click itself, before the next popup is shown.
    QCOMPARE(menuItem(*w, "popmnuModify")->text(), QString("Edit salinity..."));
    test::PressEntry(l, 0, Qt::RightButton);
    QCOMPARE(l.selectedItems().front()->text(), QString("salinity"));
    QCOMPARE(menuItem(*w, "popmnuRemove")->text(), QString("Remove salinity..."));
    // The module-level selection follows the list, and that is the name the editor opener reads.
    QCOMPARE(ModuleProperty_GetSelectedPropertyName(), std::string("salinity"));
    popup(*w).hide();
    QCOMPARE(file->read(), ThreeBlocks);
}

void FrmPropertiesTest::popupItemsEditAndRemoveTheSelectedEntry() {
    auto w = open(ThreeBlocks);
    test::ClickEntry(list(*w), 2);
    test::PressEntry(list(*w), 2, Qt::RightButton);
    // trigger() runs the action without a mouse click on the menu; the selection stays on row 2,
    // so oxygen is what the opener records.
    menuItem(*w, "popmnuModify")->trigger();
    QCOMPARE(w->modifyOpened, 1);
    QCOMPARE(w->selectedWhenModifyOpened, std::string("oxygen"));

    test::PressEntry(list(*w), 2, Qt::RightButton);
    menuItem(*w, "popmnuRemove")->trigger();
    // trigger() does not close the menu the way a click would, so the popup is hidden by hand.
    popup(*w).hide();
    QCOMPARE(Entries(list(*w)), (QStringList{"temperature", "salinity"}));
    // The rewrite drops the oxygen block and the empty line inside the salinity block, and ends
    // with an empty line.
    QCOMPARE(file->read(), GlobalsText + "\n" +
                               Block("temperature", Kw("UNITS",
                                                       "\xBA"
                                                       "C")) +
                               "\n" + Block("salinity", Kw("UNITS", "psu")) + "\n");
}

void FrmPropertiesTest::doubleClickAndEditOpenTheEditorForTheSelectedName() {
    auto w = open(ThreeBlocks);
    // Edit does nothing without a selection, so the opener count stays at 0.
    click(*w, "cmdModify");  // nothing selected
    QCOMPARE(w->modifyOpened, 0);

    // A double click both selects row 1 and opens the editor for it.
    test::DoubleClickEntry(list(*w), 1);
    QCOMPARE(w->modifyOpened, 1);
    QCOMPARE(w->selectedWhenModifyOpened, std::string("salinity"));

    test::ClickEntry(list(*w), 0);
    click(*w, "cmdModify");
    QCOMPARE(w->modifyOpened, 2);
    QCOMPARE(w->selectedWhenModifyOpened, std::string("temperature"));
    QCOMPARE(file->read(), ThreeBlocks);
}

void FrmPropertiesTest::removeDropsTheSelectedBlockWithoutAsking() {
    auto w = open(ThreeBlocks);
    // No selection: no write happens, which the unchanged bytes show.
    click(*w, "cmdRemove");  // nothing selected: nothing happens
    QCOMPARE(file->read(), ThreeBlocks);

    test::ClickEntry(list(*w), 1);
    click(*w, "cmdRemove");
    QVERIFY(messages->messages.empty());
    QCOMPARE(Entries(list(*w)), (QStringList{"temperature", "oxygen"}));
    // The selection is cleared after a removal, which is why the second press below removes
    // nothing.
    QVERIFY(list(*w).selectedItems().isEmpty());
    // The block leaves the file; the rewrite keeps one empty line before each
    // block and ends with one.
    QCOMPARE(file->read(), GlobalsText + "\n" +
                               Block("temperature", Kw("UNITS",
                                                       "\xBA"
                                                       "C")) +
                               "\n" + Block("oxygen") + "\n");

    // A second press without a new choice removes nothing.
    click(*w, "cmdRemove");
    QCOMPARE(list(*w).count(), 2);

    // Row 0 is selected again before each press, because each removal clears the selection.
    for (int i = 0; i < 2; ++i) {
        test::ClickEntry(list(*w), 0);
        click(*w, "cmdRemove");
    }
    QCOMPARE(list(*w).count(), 0);
    // With every block gone, the rewrite leaves the globals plus one empty line.
    QCOMPARE(file->read(), GlobalsText + "\n");
    // The buttons keep their state when the list becomes empty.
    QCOMPARE(editButtonsEnabled(*w), (QList<bool>{true, true, true, true}));
}

void FrmPropertiesTest::removeOfANameWithoutBlockLeavesTheBlocks() {
    // The input has no empty line after the globals and two between the blocks; ammonia is added
    // as row 2 with no block behind it.
    const QByteArray bytes = GlobalsText + Block("salinity") + "\n\n" + Block("oxygen");
    auto w = open(bytes);
    add(*w, "ammonia");
    test::ClickEntry(list(*w), 2);
    click(*w, "cmdRemove");
    QCOMPARE(Entries(list(*w)), (QStringList{"salinity", "oxygen"}));
    // Still rewritten in the normalised form, with both blocks.
    QCOMPARE(file->read(), GlobalsText + "\n" + Block("salinity") + "\n" + Block("oxygen") + "\n");
}

void FrmPropertiesTest::removeAllAsksAndRemovesEveryEntryOnYes_data() {
    QTest::addColumn<int>("answer");
    // The recorder is given the answer before the click; only Yes removes anything.
    QTest::newRow("yes") << int(MessageAnswer::Yes);
    QTest::newRow("no") << int(MessageAnswer::No);
    QTest::newRow("cancel") << int(MessageAnswer::Cancel);
}

void FrmPropertiesTest::removeAllAsksAndRemovesEveryEntryOnYes() {
    QFETCH(int, answer);
    auto w = open(ThreeBlocks);
    // Four entries in all; selecting row 2 (oxygen) shows that Remove All does not depend on the
    // selection.
    add(*w, "ammonia");  // listed, no block
    test::ClickEntry(list(*w), 2);
    messages->answerNext(MessageAnswer(answer));
    click(*w, "cmdRemoveAll");
    QCOMPARE(messages->texts(), (std::vector<std::string>{"Are you sure to remove all properties?"}));
    QCOMPARE(int(messages->messages[0].icon), int(MessageIcon::Information));
    QCOMPARE(int(messages->messages[0].buttons), int(MessageButtons::YesNoCancel));
    // No and Cancel both leave the four entries, the buttons and the file unchanged.
    if (MessageAnswer(answer) != MessageAnswer::Yes) {
        QCOMPARE(list(*w).count(), 4);
        QCOMPARE(editButtonsEnabled(*w), (QList<bool>{true, true, true, true}));
        QCOMPARE(file->read(), ThreeBlocks);
        return;
    }
    QCOMPARE(list(*w).count(), 0);
    // The last name handled is the window's current property name after Remove All.
    QCOMPARE(w->propertyName(), std::string("ammonia"));  // the last entry removed
    // Unlike single removals, which leave all four buttons enabled, Remove All leaves only Add
    // enabled.
    QCOMPARE(editButtonsEnabled(*w), (QList<bool>{true, false, false, false}));
    QCOMPARE(file->read(), GlobalsText + "\n");
}

void FrmPropertiesTest::leavingIsRefusedWhileAListedNameHasNoBlock_data() { AddLeavingButtonRows(); }

void FrmPropertiesTest::leavingIsRefusedWhileAListedNameHasNoBlock() {
    QFETCH(QString, buttonName);
    auto w = open(ThreeBlocks);
    add(*w, "ammonia");
    add(*w, "nitrate");
    // ammonia and nitrate have no block, so each leaving button is refused before it does
    // anything.
    click(*w, buttonName.toLatin1().constData());
    // Only the first unedited name is named.
    QCOMPARE(messages->texts(),
             (std::vector<std::string>{"You have selected property ammonia but it has not been edited."}));
    QCOMPARE(int(messages->messages[0].icon), int(MessageIcon::Exclamation));
    QVERIFY(w->isVisible());
    // The dialog result stays 0 because the window neither closed nor accepted.
    QCOMPARE(w->result(), 0);
    QCOMPARE(w->timeSeriesOpened, 0);
    QVERIFY(editor->openedPaths.empty());
    QCOMPARE(file->read(), ThreeBlocks);
}

void FrmPropertiesTest::everyUneditedNameIsNamedWhenTheFileHasNoBlock() {
    auto w = open(NoBlocks);
    add(*w, "ammonia");
    add(*w, "nitrate");
    // Here both unedited names get a message, while with blocks in the file only the first is
    // reported.
    click(*w, "cmdOk");
    QCOMPARE(messages->texts(),
             (std::vector<std::string>{"You have selected property ammonia but it has not been edited.",
                                       "You have selected property nitrate but it has not been edited."}));
    QVERIFY(w->isVisible());
    // A refused OK leaves the file unchanged, so the keyword removal done for an empty list does
    // not happen here.
    QCOMPARE(file->read(), NoBlocks);  // no global keyword is removed
}

void FrmPropertiesTest::leavingSucceedsWhenEveryListedNameHasABlock_data() { AddLeavingButtonRows(); }

void FrmPropertiesTest::leavingSucceedsWhenEveryListedNameHasABlock() {
    QFETCH(QString, buttonName);
    auto w = open(ThreeBlocks);
    click(*w, buttonName.toLatin1().constData());
    QVERIFY(messages->messages.empty());
    // Outputs opens the time-series window and keeps this one open; OK and the editor button close
    // it as Accepted.
    if (buttonName == "cmdGlobalTimeSeries") {
        QCOMPARE(w->timeSeriesOpened, 1);
        QVERIFY(w->isVisible());
    } else {
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }
    const bool notepad = buttonName == "cmdOpenwithnotepad";
    // The text editor is launched with the data file path only for cmdOpenwithnotepad, and only
    // after the check passes.
    QCOMPARE(editor->openedPaths,
             notepad ? std::vector<std::string>{file->path()} : std::vector<std::string>{});
    QCOMPARE(file->read(), ThreeBlocks);
}

void FrmPropertiesTest::leavingAnEmptyListRemovesThePropertyGlobalKeywords_data() { AddLeavingButtonRows(); }

void FrmPropertiesTest::leavingAnEmptyListRemovesThePropertyGlobalKeywords() {
    QFETCH(QString, buttonName);
    // With an empty list, every leaving button strips the removable global keywords before going
    // on.
    auto w = open(NoBlocks);
    click(*w, buttonName.toLatin1().constData());
    QVERIFY(messages->messages.empty());
    // OUTPUT_TIME, REFERENCE_DENSITY and DENSITY_METHOD stay; of the others
    // only the first line of each keyword goes.
    QCOMPARE(file->read(), Kw("OUTPUT_TIME", "0 3600") + Kw("REFERENCE_DENSITY", "1027") +
                               Kw("DENSITY_METHOD", "3") + Kw("OUTPUT_TIME", "5") + "\n");
    // Outputs still opens the time-series window after the keywords are removed.
    QCOMPARE(w->timeSeriesOpened, buttonName == "cmdGlobalTimeSeries" ? 1 : 0);
}

void FrmPropertiesTest::leavingAnEmptyListRemovesEachOfTheThirteenKeywords() {
    // A free-text first line and the three kept keywords follow the thirteen removed ones, so the
    // test shows that removal goes by keyword and keeps the other lines in their order.
    const QByteArray kept = "Water properties of the test run\n" + Kw("OUTPUT_TIME", "0 3600") +
                            Kw("REFERENCE_DENSITY", "1027") + Kw("DENSITY_METHOD", "2");
    const QByteArray removed =
        Kw("LW_EXTINCTION_COLUMN", "3") + Kw("SW_EXTINCTION_COLUMN", "2") +
        Kw("SW_LW_EXTINCTION_FILE", "light.dat") + Kw("SW_PERCENTAGE", ".6") +
        Kw("SW_EXTINCTION_COEF", ".05") + Kw("SW_EXTINCTION_TYPE", "1") + Kw("LW_EXTINCTION_TYPE", "1") +
        Kw("LW_PERCENTAGE", ".4") + Kw("LW_EXTINCTION_COEF", ".3") + Kw("DT_OUTPUT_TIME", "3600") +
        Kw("BOXWQRATES", "1") + Kw("BOXFLUXESHDFFILE", "box.hdf") + Kw("BOXFLUXES", "boxes.dat");
    auto w = open(removed + kept);
    click(*w, "cmdOk");
    QVERIFY(messages->messages.empty());
    QVERIFY(!w->isVisible());
    QCOMPARE(file->read(), kept + "\n");
}

void FrmPropertiesTest::okSeesABlockWrittenAfterTheWindowOpened() {
    auto w = open(NoBlocks);
    add(*w, "ammonia");
    test::ClickEntry(list(*w), 0);
    // The editor writes the block while it is open.
    w->whileModifyOpen = [this] { file->write(NoBlocks + "\n" + Block("ammonia")); };
    click(*w, "cmdModify");
    // OK finds ammonia's block written after the window opened, so nothing is refused. The list is
    // not empty, so no keyword is removed.
    click(*w, "cmdOk");
    QVERIFY(messages->messages.empty());
    QVERIFY(!w->isVisible());
    QCOMPARE(file->read(), NoBlocks + "\n" + Block("ammonia"));
}

void FrmPropertiesTest::globalOptionsOpensWithoutCheckAndCancelCloses() {
    auto w = open(ThreeBlocks);
    add(*w, "ammonia");
    // The invalid block is written after the window loaded; the test expects it to survive, so
    // neither Global options nor Cancel reads the file again.
    file->write(ThreeBlocks + Block("Temperature"));  // would be erased by a re-read
    // Global options opens even though ammonia is unedited, because this button skips the check of
    // listed names.
    click(*w, "cmdGlobalOptions");
    QCOMPARE(w->optionsOpened, 1);
    QVERIFY(messages->messages.empty());
    QVERIFY(w->isVisible());

    click(*w, "cmdCancel");
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY(messages->messages.empty());
    // Cancel neither checks nor writes, so the appended block stays in the file.
    QCOMPARE(file->read(), ThreeBlocks + Block("Temperature"));
}

QTEST_MAIN(FrmPropertiesTest)
#include "tst_frmProperties.moc"
