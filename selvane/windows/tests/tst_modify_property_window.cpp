// The property editor window: load, tabs, OK and Cancel, the units step, the
// physical state, the rule for check boxes set by the program, the buttons
// without a dialog, and the captions.
#include "modify_property_fixture.h"

#include <QDir>
#include <QLabel>

#include <algorithm>

using namespace selvane;
using namespace selvane::test;

namespace {

// A temperature block with units, description and default value, used by TwoBlockFile and by the
// size check after adding oxygen. The units are split into two adjacent literals because "\xBAC"
// would be read as one longer hex escape, since C is a hex digit.
const std::vector<std::string> temperatureBlock = Block(
    "temperature", {KeywordLine("UNITS",
                                "\xBA"
                                "C"),
                    KeywordLine("DESCRIPTION", "Water temperature"), KeywordLine("DEFAULTVALUE", "15")});

// A global OUTPUT_TIME line, a blank line, the temperature block, another blank line and a
// salinity block that carries only UNITS, with no blank line at the end. Temperature comes first
// so that OK can be seen moving the edited block behind salinity.
std::vector<std::string> TwoBlockFile() {
    std::vector<std::string> lines = {KeywordLine("OUTPUT_TIME", "0 3600"), ""};
    lines.insert(lines.end(), temperatureBlock.begin(), temperatureBlock.end());
    lines.push_back("");
    const auto salinity = Block("salinity", {KeywordLine("UNITS", "psu")});
    lines.insert(lines.end(), salinity.begin(), salinity.end());
    return lines;
}

// The block the editor writes for a property with nothing switched on.
std::vector<std::string> PlainBlock(const std::string& name, const std::string& units,
                                    const std::string& description, const std::string& isCoef,
                                    const std::string& defaultValue) {
    // The keyword order here is the order the editor writes in, so every expected file built from
    // it checks that order too. With ADVECTION_DIFFUSION at 0, none of the advection lines that
    // follow it in the oxygen test appear. IS_COEF and DEFAULTVALUE are passed as the exact text
    // the editor writes, such as "1" and "15".
    return {"<beginproperty>",
            KeywordLine("NAME", name),
            KeywordLine("UNITS", units),
            KeywordLine("DESCRIPTION", description),
            KeywordLine("IS_COEF", isCoef),
            KeywordLine("PARTICULATE", "0"),
            KeywordLine("SPM", "0"),
            KeywordLine("OLD", "0"),
            KeywordLine("INITIALIZATION_METHOD", "CONSTANT"),
            KeywordLine("DEFAULTVALUE", defaultValue),
            KeywordLine("ADVECTION_DIFFUSION", "0"),
            KeywordLine("DISCHARGES", "0"),
            KeywordLine("VERTICAL_MOVEMENT", "0"),
            KeywordLine("SURFACE_FLUXES", "0"),
            KeywordLine("BOTTOM_FLUXES", "0"),
            KeywordLine("DATA_ASSIMILATION", "0"),
            KeywordLine("SED_INTERFACE", "0"),
            KeywordLine("PARTITION", "0"),
            KeywordLine("WATER_QUALITY", "0"),
            KeywordLine("TIME_SERIE", "0"),
            KeywordLine("BOX_TIME_SERIE", "0"),
            "<endproperty>"};
}

// Listed in the order of the tabs: ID, Values, Evolution, Output. The forward key sequence in
// tabKeysSwitchTheTabs follows this same order.
const char* const frameNames[] = {"FrameID", "FrameValues", "FrameEvolution", "FrameOutput"};

// Returns the names of the visible frames in frameNames order, so comparing the result with a
// one-name list checks that exactly that frame shows and the other three are hidden.
QStringList VisibleFrames(QWidget* window) {
    QStringList visible;
    for (const char* name : frameNames)
        if (Find<QWidget>(window, name)->isVisible()) visible << QString::fromLatin1(name);
    return visible;
}

}  // namespace

class ModifyPropertyWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Opens the temperature block of TwoBlockFile and checks the window before anything is
    // touched: the title is built from the property name, the window stays on top, and the name
    // box is read-only. The description and units come from the block, while IS_COEF and both
    // physical-state options fall back to the values shown. The window starts on tab 0 with only
    // FrameID visible, and no message is raised.
    void loadShowsTheBlockOnTheIdTab() {
        EditorFixture fixture(TwoBlockFile());
        fixture.edit("temperature", [](frmModifyProperty& w) {
            QCOMPARE(w.objectName(), QStringLiteral("frmModifyProperty"));
            QCOMPARE(w.windowTitle(), QStringLiteral("Modifying temperature"));
            QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(Text(&w, "txtboxPropertyName"), QStringLiteral("temperature"));
            QVERIFY(Find<QLineEdit>(&w, "txtboxPropertyName")->isReadOnly());
            QCOMPARE(Text(&w, "txtboxDescription"), QStringLiteral("Water temperature"));
            auto* units = Find<QComboBox>(&w, "ComboUnits");
            QCOMPARE(units->currentText(), QString::fromLatin1("\xBA"
                                                               "C"));
            // The loaded units match item 3 of the list, so no entry is added and the list keeps
            // its five items.
            QCOMPARE(units->count(), 5);
            QCOMPARE(units->itemText(0), QStringLiteral("mg/l"));
            QCOMPARE(units->itemText(3), QString::fromLatin1("\xBA"
                                                             "C"));
            // "1" is the coefficient for these units, as in the matching row of
            // choosingUnitsSetsTheCoefficient.
            QCOMPARE(Text(&w, "txtISCoefficient"), QStringLiteral("1"));
            QVERIFY(Checked(&w, "optDissolved"));
            QVERIFY(Checked(&w, "optSPMNo"));
            QCOMPARE(Find<QTabBar>(&w, "TabStrip")->currentIndex(), 0);
            QCOMPARE(VisibleFrames(&w), QStringList{"FrameID"});
        });
        QVERIFY(fixture.messages.messages.empty());
    }

    // Each row names a tab to select after Output has been shown, and the one frame that must then
    // be visible.
    void eachTabShowsOnlyItsFrame_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("frame");
        QTest::newRow("Output") << "Output"
                                << "FrameOutput";
        QTest::newRow("Values") << "Values"
                                << "FrameValues";
        QTest::newRow("Evolution") << "Evolution"
                                   << "FrameEvolution";
        QTest::newRow("back to ID") << "ID"
                                    << "FrameID";
    }
    void eachTabShowsOnlyItsFrame() {
        QFETCH(QString, tab);
        QFETCH(QString, frame);
        EditorFixture fixture(TwoBlockFile());
        fixture.edit("temperature", [&](frmModifyProperty& w) {
            // Going to Output first makes every row a real change of tab. The "Output" row checks
            // that selecting the current tab again keeps its frame, and the "ID" row checks that
            // FrameID comes back while FrameOutput hides.
            ShowTab(&w, "Output");
            ShowTab(&w, tab.toLatin1().constData());
            QCOMPARE(VisibleFrames(&w), QStringList{frame});
        });
    }

    // The keys of every tabbed dialog switch the tabs, round the end.
    void tabKeysSwitchTheTabs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("frames");  // after each of four presses
        // Starting on ID, four presses visit every tab and wrap round to ID. Forward goes Values,
        // Evolution, Output, ID; back goes the other way. Both lists therefore end on tab 0, which
        // is checked after the loop.
        const QStringList forward = {"FrameValues", "FrameEvolution", "FrameOutput", "FrameID"};
        const QStringList back = {"FrameOutput", "FrameEvolution", "FrameValues", "FrameID"};
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << forward;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << forward;
        // Qt delivers Shift+Tab as Key_Backtab, so that key is sent together with both modifiers.
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << back;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << back;
    }
    void tabKeysSwitchTheTabs() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, frames);
        EditorFixture fixture(TwoBlockFile());
        fixture.edit("temperature", [&](frmModifyProperty& w) {
            QApplication::setActiveWindow(&w);  // the user types into it
            // Waits until the window is really active, so that the first key press is not sent
            // before activation completes.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // From a text box, where the keys would otherwise go.
            Find<QLineEdit>(&w, "txtboxDescription")->setFocus();
            for (const QString& frame : frames) {
                // Each press goes to whatever widget holds focus at that moment, because switching
                // tabs can move focus away from the text box.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                QCOMPARE(VisibleFrames(&w), QStringList{frame});
            }
            QCOMPARE(Find<QTabBar>(&w, "TabStrip")->currentIndex(), 0);
        });
    }

    // Pressing OK without changes still rewrites the file. The temperature block and the blank
    // line after it leave their old place, and the block as the editor writes it is appended after
    // salinity with one blank line before it and one after. OUTPUT_TIME, "", salinity becomes
    // OUTPUT_TIME, "", salinity, "", temperature, "".
    void okWritesTheBlockAtTheEndOfTheFile() {
        EditorFixture fixture(TwoBlockFile());
        fixture.edit("temperature", [](frmModifyProperty& w) { Click(&w, "cmdOk"); });
        std::vector<std::string> expected = {KeywordLine("OUTPUT_TIME", "0 3600"), ""};
        const auto salinity = Block("salinity", {KeywordLine("UNITS", "psu")});
        expected.insert(expected.end(), salinity.begin(), salinity.end());
        expected.push_back("");
        const auto written = PlainBlock("temperature",
                                        "\xBA"
                                        "C",
                                        "Water temperature", "1", "15");
        expected.insert(expected.end(), written.begin(), written.end());
        expected.push_back("");
        // The whole file is compared byte for byte, so a change in spacing or keyword order fails
        // here.
        QCOMPARE(fixture.bytes(), JoinLines(expected));
        QVERIFY(fixture.messages.messages.empty());
    }

    // Opens a name that has no block. The second lambda drives the main window after the editor
    // has closed.
    void aNameWithoutBlockOpensWithDefaultsAndGetsItsBlock() {
        EditorFixture fixture(TwoBlockFile());
        fixture.edit(
            "oxygen",
            [](frmModifyProperty& w) {
                // The defaults for a new property: the description text, mg/l with its coefficient
                // 1e-3, a constant start of 0, and advection-diffusion ticked.
                QCOMPARE(Text(&w, "txtboxDescription"), QStringLiteral("No description was given."));
                QCOMPARE(Find<QComboBox>(&w, "ComboUnits")->currentText(), QStringLiteral("mg/l"));
                QCOMPARE(Text(&w, "txtISCoefficient"), QStringLiteral("1e-3"));
                QVERIFY(Checked(&w, "optConcentrationConstant"));
                QCOMPARE(Text(&w, "txtboxConstantConcentration"), QStringLiteral("0"));
                QVERIFY(Checked(&w, "CheckAdvectionDiffusion"));
                Click(&w, "cmdOk");
            },
            [&](frmProperties& main) {
                // The main window's OK now finds a block for every listed name.
                Click(&main, "cmdOk");
                // The main window hides only when its OK goes through; the empty message list
                // checked next shows that nothing was refused.
                QVERIFY(!main.isVisible());
            });
        QVERIFY(fixture.messages.messages.empty());
        // The coefficient shown as 1e-3 is written as ".001". Because ADVECTION_DIFFUSION is 1,
        // its parameter lines from ADV_DIF_NUM_STABILITY to DECAY_TIME are written between it and
        // DISCHARGES, which PlainBlock does not contain.
        const std::vector<std::string> expected = {"<beginproperty>",
                                                   KeywordLine("NAME", "oxygen"),
                                                   KeywordLine("UNITS", "mg/l"),
                                                   KeywordLine("DESCRIPTION", "No description was given."),
                                                   KeywordLine("IS_COEF", ".001"),
                                                   KeywordLine("PARTICULATE", "0"),
                                                   KeywordLine("SPM", "0"),
                                                   KeywordLine("OLD", "0"),
                                                   KeywordLine("INITIALIZATION_METHOD", "CONSTANT"),
                                                   KeywordLine("DEFAULTVALUE", "0"),
                                                   KeywordLine("ADVECTION_DIFFUSION", "1"),
                                                   KeywordLine("ADV_DIF_NUM_STABILITY", "0"),
                                                   KeywordLine("BOUNDARY_CONDITION", "1"),
                                                   KeywordLine("SCHMIDT_NUMBER_H", "1"),
                                                   KeywordLine("SCHMIDT_COEF_V", "1"),
                                                   KeywordLine("SCHMIDT_BACKGROUND_V", "1E-08"),
                                                   KeywordLine("ADVECTION_UP_DC", "1"),
                                                   KeywordLine("ADVECTION_H_IMP_EXP", "1"),
                                                   KeywordLine("ADVECTION_V_IMP_EXP", "0"),
                                                   KeywordLine("DIFFUSION_V_IMP_EXP", "0"),
                                                   KeywordLine("NULLDIF", "0"),
                                                   KeywordLine("DECAY_TIME", "0"),
                                                   KeywordLine("DISCHARGES", "0"),
                                                   KeywordLine("VERTICAL_MOVEMENT", "0"),
                                                   KeywordLine("SURFACE_FLUXES", "0"),
                                                   KeywordLine("BOTTOM_FLUXES", "0"),
                                                   KeywordLine("DATA_ASSIMILATION", "0"),
                                                   KeywordLine("SED_INTERFACE", "0"),
                                                   KeywordLine("PARTITION", "0"),
                                                   KeywordLine("WATER_QUALITY", "0"),
                                                   KeywordLine("TIME_SERIE", "0"),
                                                   KeywordLine("BOX_TIME_SERIE", "0"),
                                                   "<endproperty>"};
        QCOMPARE(fixture.block("oxygen"), expected);
        // The new block stands last; the others are still there.
        QVERIFY(fixture.bytes().ends_with(JoinLines(expected) + "\n"));
        // Only the line count of the temperature block is compared, which is enough to show that
        // adding oxygen left it whole.
        QCOMPARE(fixture.block("temperature").size(), temperatureBlock.size());
    }

    // Changes made on three tabs must all be dropped by Cancel. Cancel hides the window and the
    // file keeps exactly its earlier bytes.
    void cancelWritesNothing() {
        EditorFixture fixture(TwoBlockFile());
        const std::string before = fixture.bytes();
        fixture.edit("temperature", [](frmModifyProperty& w) {
            Type(&w, "txtboxDescription", "changed");
            ShowTab(&w, "Evolution");
            Click(&w, "CheckDischarges");
            ShowTab(&w, "Output");
            Click(&w, "optTimeSerieYes");
            Click(&w, "cmdCancel");
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(fixture.bytes(), before);
    }

    // Each row gives units from the list, the coefficient the box then shows, and the text written
    // as IS_COEF. The shown and written forms differ: 1e-3 is written ".001" and 1e-6 is written
    // "1E-06". The rows cover all five items of the list.
    void choosingUnitsSetsTheCoefficient_data() {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("mg/l") << "mg/l"
                              << "1e-3"
                              << ".001";
        QTest::newRow("ug/l") << "ug/l"
                              << "1e-6"
                              << "1E-06";
        QTest::newRow("g/l") << "g/l"
                             << "1"
                             << "1";
        QTest::newRow("degrees") << QString::fromLatin1(
                                        "\xBA"
                                        "C")
                                 << "1"
                                 << "1";
        QTest::newRow("psu") << "psu"
                             << "1"
                             << "1";
    }
    void choosingUnitsSetsTheCoefficient() {
        QFETCH(QString, units);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        // The block's units are outside the list, so the box opens at 1e-3, the same value a new
        // property gets.
        EditorFixture fixture(Block("oxygen", {KeywordLine("UNITS", "mmol/l")}));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            QCOMPARE(Text(&w, "txtISCoefficient"), QStringLiteral("1e-3"));  // outside the list
            ChooseUnits(&w, units);
            QCOMPARE(Text(&w, "txtISCoefficient"), shown);
            Click(&w, "cmdOk");
        });
        // section returns the block's lines from the first keyword up to, but not including, the
        // second. Here that is the single UNITS line.
        const auto unitsLines = fixture.section("oxygen", "UNITS", "DESCRIPTION");
        // The units are compared as Latin-1 bytes, so the row with the "\xBA" byte is matched as
        // the single byte the file holds.
        QCOMPARE(unitsLines, std::vector<std::string>{KeywordLine("UNITS", units.toLatin1().toStdString())});
        QCOMPARE(fixture.section("oxygen", "IS_COEF", "PARTICULATE"),
                 std::vector<std::string>{KeywordLine("IS_COEF", written.toStdString())});
    }

    // Typing units by hand does not run the step that sets the coefficient. The 1e-6 chosen for
    // ug/l when the block loaded stays, and is written as "1E-06".
    void typedUnitsKeepTheCoefficientShownBefore() {
        EditorFixture fixture(Block("oxygen", {KeywordLine("UNITS", "ug/l")}));
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            auto* combo = Find<QComboBox>(&w, "ComboUnits");
            // Ctrl+A selects the loaded text, so the typed text replaces it rather than being
            // added to it.
            QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(combo->lineEdit(), "  kg/m3 ");
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            QCOMPARE(Text(&w, "txtISCoefficient"), QStringLiteral("1e-6"));
            // Return does not add the typed units to the list; it keeps its five items.
            QCOMPARE(combo->count(), 5);
            Click(&w, "cmdOk");
        });
        // The surrounding spaces are trimmed from the written units. The default description
        // appears because the block gave none.
        QCOMPARE(fixture.section("oxygen", "UNITS", "PARTICULATE"),
                 (std::vector<std::string>{KeywordLine("UNITS", "kg/m3"),
                                           KeywordLine("DESCRIPTION", "No description was given."),
                                           KeywordLine("IS_COEF", "1E-06")}));
    }

    // Each row gives a property, the option the test clicks, the message expected (empty for
    // none), the option that must end up selected, and a line the written block must contain.
    // Temperature is refused both states and reverts with a message; cohesive sediment and larvae
    // keep what was clicked.
    void physicalStateAndSpmFollowTheCatalogue_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("line");
        QTest::newRow("temperature particulate") << "temperature"
                                                 << "optParticulate"
                                                 << "Property not recognised as particulate."
                                                 << "optDissolved" << KeywordLine("PARTICULATE", "0").c_str();
        QTest::newRow("cohesive sediment particulate")
            << "cohesive sediment"
            << "optParticulate"
            << ""
            << "optParticulate" << KeywordLine("PARTICULATE", "1").c_str();
        QTest::newRow("temperature SPM") << "temperature"
                                         << "optSPMYes"
                                         << "Property not recognised as SPM."
                                         << "optSPMNo" << KeywordLine("SPM", "0").c_str();
        QTest::newRow("larvae SPM") << "larvae"
                                    << "optSPMYes"
                                    << ""
                                    << "optSPMYes" << KeywordLine("SPM", "1").c_str();
    }
    void physicalStateAndSpmFollowTheCatalogue() {
        QFETCH(QString, name);
        QFETCH(QString, option);
        QFETCH(QString, message);
        QFETCH(QString, selected);
        QFETCH(QString, line);
        const std::string property = name.toStdString();
        // The block holds only the name, so the options start from their defaults.
        EditorFixture fixture(Block(property));
        fixture.edit(property, [&](frmModifyProperty& w) {
            Click(&w, option.toLatin1().constData());
            QVERIFY(Checked(&w, selected.toLatin1().constData()));
            Click(&w, "cmdOk");
        });
        const auto texts = fixture.messages.texts();
        // An empty message means no message at all; otherwise exactly that one text must be shown.
        if (message.isEmpty()) QVERIFY(texts.empty());
        else QCOMPARE(texts, std::vector<std::string>{message.toStdString()});
        const auto written = fixture.block(property);
        // The line may stand anywhere in the written block.
        QVERIFY(std::find(written.begin(), written.end(), line.toStdString()) != written.end());
    }

    // A check box changed by the program runs its handler, as the user's
    // click does; set to the value it already has, it runs nothing. An option
    // selected by the program runs its handler too.
    void checkBoxSetByTheProgramActsLikeAClick() {
        // MIN_VALUE 2 makes CheckMinConcentration start ticked, which the second part of the test
        // relies on.
        EditorFixture fixture(Block("oxygen", {KeywordLine("MIN_VALUE", "2")}));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            auto* discharges = Find<QCheckBox>(&w, "CheckDischarges");
            // Ticking by program updates the working copy and makes the tracking box usable, just
            // as a click would.
            discharges->setChecked(true);
            QVERIFY(w.WorkingCopy().Processes.Discharges);
            QVERIFY(Usable(&w, "CheckDischargesTracking"));
            Find<QCheckBox>(&w, "CheckDischargesTracking")->setChecked(true);
            QVERIFY(w.WorkingCopy().Processes.DischargesTracking);
            // Unticking discharges also disables and unticks the tracking box, and clears the
            // tracking flag in the working copy.
            discharges->setChecked(false);
            QVERIFY(!w.WorkingCopy().Processes.Discharges);
            QVERIFY(!Usable(&w, "CheckDischargesTracking"));
            QVERIFY(!Checked(&w, "CheckDischargesTracking"));
            QVERIFY(!w.WorkingCopy().Processes.DischargesTracking);

            // Ticked already: ticking it again leaves the box as it is.
            auto* minimum = Find<QCheckBox>(&w, "CheckMinConcentration");
            auto* value = Find<QLineEdit>(&w, "txtboxminvalue");
            QVERIFY(minimum->isChecked());
            // The value box is disabled by hand so the next step can show whether a handler ran.
            // setChecked emits toggled only when the state actually changes, so ticking an already
            // ticked box leaves the box disabled.
            value->setEnabled(false);
            minimum->setChecked(true);
            QVERIFY(!value->isEnabled());
            // A real untick empties the value and sets MinValue to NotSetValue, so the loaded 2 is
            // lost. Ticking again re-enables the box and gives it the window colour.
            minimum->setChecked(false);
            QVERIFY(value->text().isEmpty());
            QCOMPARE(w.WorkingCopy().Initialization.MinValue, NotSetValue);
            minimum->setChecked(true);
            QVERIFY(value->isEnabled());
            QCOMPARE(value->palette().color(QPalette::Base), WindowColour());

            // So does an option selected by the program.
            Find<QRadioButton>(&w, "optConcentrationLayers")->setChecked(true);
            QVERIFY(w.WorkingCopy().Initialization.MethodLayers);
            QVERIFY(!w.WorkingCopy().Initialization.MethodConstant);
            QVERIFY(Usable(&w, "FrameLayersConcentration"));
            QVERIFY(!Usable(&w, "FrameConstantConcentration"));
            Find<QRadioButton>(&w, "optStatisticsYes")->setChecked(true);
            QVERIFY(w.WorkingCopy().Output.Statistics);
            QVERIFY(Usable(&w, "cmdBrowseStatisticsFile"));
            // The catalogue refuses particulate for oxygen. The message is raised, dissolved is
            // selected again and the working copy keeps Particulate false.
            Find<QRadioButton>(&w, "optParticulate")->setChecked(true);  // not for oxygen
            QCOMPARE(fixture.messages.texts().back(), std::string("Property not recognised as particulate."));
            QVERIFY(Checked(&w, "optDissolved"));
            QVERIFY(!w.WorkingCopy().Identity.Particulate);
        });
    }

    // Both flags are 1, so the two Edit buttons are usable. Clicking them opens no dialog, raises
    // no message, leaves the editor open and leaves the file unchanged.
    void waterQualityAndPartitionEditButtonsDoNothing() {
        EditorFixture fixture(
            Block("oxygen", {KeywordLine("WATER_QUALITY", "1"), KeywordLine("PARTITION", "1")}));
        const std::string before = fixture.bytes();
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            QVERIFY(Usable(&w, "cmdWQM"));
            QVERIFY(Usable(&w, "cmdPartitionParameters"));
            Click(&w, "cmdWQM");
            Click(&w, "cmdPartitionParameters");
            QVERIFY(w.isVisible());
            // The editor is still listed once among the top-level widgets; the empty dialog list
            // checked below shows that nothing opened.
            QCOMPARE(QApplication::topLevelWidgets().count(&w), 1);
        });
        QVERIFY(fixture.messages.messages.empty());
        QVERIFY(fixture.dialogs.dialogs.empty());
        QCOMPARE(fixture.bytes(), before);
    }

    // Captions and tooltips are compared verbatim, including their odd spacing, so any edit to the
    // form's text fails here. CheckMinConcentration has no caption of its own.
    void captionsAndToolTipsAreTheProgramsOwn() {
        EditorFixture fixture(TwoBlockFile());
        fixture.edit("temperature", [](frmModifyProperty& w) {
            QCOMPARE(Find<QLabel>(&w, "lblUseDTInterval")->text(),
                     QStringLiteral("         Use a  specific time step "));
            QCOMPARE(Find<QWidget>(&w, "txtboxDTInterval")->toolTip(),
                     QStringLiteral("Set property time step (in seconds), multiple of model time step. "));
            QCOMPARE(Find<QWidget>(&w, "txtboxBoxesConcentration")->toolTip(),
                     QStringLiteral("Boxes concentrations by order (box1, box2, box3,...)"));
            QCOMPARE(Find<QWidget>(&w, "txtboxLayersConcentration")->toolTip(),
                     QStringLiteral("Layers concentrations by order (box1, box2, box3,...)"));
            QCOMPARE(Find<QGroupBox>(&w, "FrameBoxTimeSerie")->title(), QStringLiteral("Box TimeSerie"));
            QCOMPARE(Find<QGroupBox>(&w, "FrameFileConcentration")->title(),
                     QStringLiteral("Read Concentration From File"));
            QCOMPARE(Find<QAbstractButton>(&w, "cmdBrowseStatisticsFile")->text(), QStringLiteral("File..."));
            QVERIFY(Find<QAbstractButton>(&w, "CheckMinConcentration")->text().isEmpty());
            // The temperature block switches none of these processes on, so each of these frames
            // and Edit buttons must be unusable. The name is reported on failure.
            for (const char* name :
                 {"FrameDischarges", "CheckDischargesTracking", "FrameSurfaceFlux", "CheckIrrigation",
                  "FrameWQM", "cmdWQM", "FrameAdvectionDiffusion", "cmdAdvDifParameters",
                  "FrameFreeVertMovement", "cmdFreeVertMovParameters", "FrameRadiation", "cmdRadParameters",
                  "FramePartition", "cmdPartitionParameters"})
                QVERIFY2(!Usable(&w, name), name);  // nothing switched on in this block
        });
    }

    // No caption is cut: every caption fits its control on every tab.
    // With SELVANE_SCREENSHOTS=folder each tab is also saved as a picture.
    void everyCaptionFitsItsControl() {
        EditorFixture fixture(TwoBlockFile());
        fixture.edit("temperature", [](frmModifyProperty& w) {
            const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOTS");
            // Every tab is shown once so that each frame has been laid out and, when the folder is
            // set, saved as a picture.
            for (const char* tab : {"ID", "Values", "Evolution", "Output"}) {
                ShowTab(&w, tab);
                if (!folder.isEmpty())
                    w.grab().save(QDir(folder).filePath(QStringLiteral("frmModifyProperty_%1.png").arg(tab)));
            }
            for (QWidget* control : w.findChildren<QWidget*>()) {
                const QString name = control->objectName();
                if (auto* box = qobject_cast<QGroupBox*>(control)) {
                    // A group box needs its title's width plus 8 pixels; a title 100 px wide needs
                    // a box at least 108 px wide.
                    const int needed = box->fontMetrics().horizontalAdvance(box->title()) + 8;
                    QVERIFY2(needed <= box->width(), qPrintable(name));
                } else if (auto* label = qobject_cast<QLabel*>(control)) {
                    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
                } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                    // Buttons without text, such as CheckMinConcentration, are skipped because
                    // they have no caption that could be cut.
                    if (!button->text().isEmpty())
                        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(name));
                }
            }
            // Every named control must lie wholly inside its parent's rectangle. Widgets in
            // another window, unnamed widgets, Qt's internal "qt_" parts and children of a tab bar
            // are skipped.
            for (auto* child : w.findChildren<QWidget*>()) {
                // The form's own controls, not the parts Qt builds inside them.
                if (child->window() != &w || child->objectName().isEmpty() ||
                    child->objectName().startsWith("qt_") || qobject_cast<QTabBar*>(child->parentWidget()))
                    continue;
                const QRect inside = child->parentWidget()->rect();
                QVERIFY2(inside.contains(child->geometry()), qPrintable(child->objectName()));
            }
        });
    }
};

QTEST_MAIN(ModifyPropertyWindowTest)
#include "tst_modify_property_window.moc"
