// The parameter dialogs as the user reaches them: through the main window and
// the property editor's "Edit..." buttons. What the advection-diffusion and
// vertical-movement dialogs hand back reaches the file with the editor's OK,
// and only then; the radiation dialog writes its keywords at once.

#include "modify_property_fixture.h"
#include "windows/frmAdvDifParameters.h"
#include "windows/frmRadiationParameters.h"
#include "windows/frmVertMovParameters.h"

#include <algorithm>

using namespace selvane;
using namespace selvane::test;

namespace {

// A global line, then a temperature block with advection-diffusion, vertical movement and surface
// fluxes switched on, so the three Edit buttons are usable. BOUNDARY_CONDITION 7 is the value the
// advection dialog opens with. The trailing "" gives the file its final blank line.
const std::vector<std::string> TemperatureFile = {
    KeywordLine("REFERENCE_DENSITY", "1027"),
    "",
    "<beginproperty>",
    KeywordLine("NAME", "temperature"),
    KeywordLine("ADVECTION_DIFFUSION", "1"),
    KeywordLine("BOUNDARY_CONDITION", "7"),
    KeywordLine("VERTICAL_MOVEMENT", "1"),
    KeywordLine("SURFACE_FLUXES", "1"),
    "<endproperty>",
    "",
};

// Presses the editor's button and runs drive on the dialog it opens, which
// must be of the given type; drive closes it.
template <class Dialog>
void OnDialog(frmModifyProperty& editor, const char* button, std::function<void(QDialog&)> drive) {
    // The handler is registered before the click because a modal dialog blocks Click until it
    // closes. If drive leaves the dialog open, reject closes it so the click can return. The
    // returned flag, read after the click, shows whether a dialog appeared at all.
    const auto opened = WhenModalShows([&](QDialog& dialog) {
        QVERIFY2(qobject_cast<Dialog*>(&dialog), button);
        drive(dialog);
        if (dialog.isVisible()) dialog.reject();
    });
    // The Edit buttons sit on the Evolution tab.
    ShowTab(&editor, "Evolution");
    Click(&editor, button);
    QVERIFY2(*opened, button);
}

// Only a whole line that matches exactly counts.
bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class ParameterDialogsFromEditorTest : public QObject {
    Q_OBJECT

private slots:
    // The advection and vertical-movement values reach the file only through the editor's OK.
    // Choosing optOrlanski is expected to write BOUNDARY_CONDITION 6, and the typed 0.001 is
    // written as ".001".
    void editorOkWritesWhatTheDialogsHandedBack() {
        EditorFixture fixture(TemperatureFile);
        fixture.edit("temperature", [&](frmModifyProperty& editor) {
            OnDialog<frmAdvDifParameters>(editor, "cmdAdvDifParameters", [](QDialog& dialog) {
                QVERIFY(Checked(&dialog, "optMassConservation"));  // code 7 opens here
                Click(&dialog, "optOrlanski");
                Type(&dialog, "txtboxSchmidtHorizontal", "2.5");
                Click(&dialog, "cmdOK");
            });
            OnDialog<frmVertMovParameters>(editor, "cmdFreeVertMovParameters", [](QDialog& dialog) {
                Click(&dialog, "CheckConstantWSValue");
                Type(&dialog, "txtboxConstantWSvalue", "0.001");
                Click(&dialog, "cmdOK");
            });
            OnDialog<frmRadiationParameters>(editor, "cmdRadParameters",
                                             [](QDialog& dialog) { Click(&dialog, "cmdOK"); });
            Click(&editor, "cmdOk");
        });
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});
        const std::vector<std::string> block = fixture.block("temperature");
        QVERIFY(Holds(block, KeywordLine("BOUNDARY_CONDITION", "6")));
        QVERIFY(Holds(block, KeywordLine("SCHMIDT_NUMBER_H", "2.5")));
        QVERIFY(Holds(block, KeywordLine("WS_VALUE", ".001")));
        const std::string bytes = fixture.bytes();
        // rfind with position 0 matches only at offset 0, so this checks that the radiation
        // keywords open the file. The dialog's OK wrote them there before the editor's OK.
        QVERIFY(bytes.rfind(KeywordLine("SW_PERCENTAGE", ".6") + "\n", 0) == 0);  // first global line
        QVERIFY(bytes.find(KeywordLine("LW_EXTINCTION_COEF", ".3333333")) != std::string::npos);
    }

    // Cancel drops what the advection dialog handed back, so BOUNDARY_CONDITION stays at 7. The
    // radiation keywords were already written by their dialog's OK and remain ahead of the
    // unchanged original lines.
    void editorCancelDropsTheRecordsButKeepsTheRadiationKeywords() {
        EditorFixture fixture(TemperatureFile);
        fixture.edit("temperature", [&](frmModifyProperty& editor) {
            OnDialog<frmAdvDifParameters>(editor, "cmdAdvDifParameters", [](QDialog& dialog) {
                Click(&dialog, "optCycleBoundary");
                Click(&dialog, "cmdOK");
            });
            OnDialog<frmRadiationParameters>(editor, "cmdRadParameters", [](QDialog& dialog) {
                Type(&dialog, "txtboxLWExtPercentage", "0.5");
                Type(&dialog, "txtboxSWExtPercentage", "0.5");
                Click(&dialog, "cmdOK");
            });
            Click(&editor, "cmdCancel");
        });
        // The typed 0.5 values are written as ".5"; the other radiation lines carry the values the
        // dialog keeps when OK is pressed without changing them.
        std::vector<std::string> expected = {KeywordLine("SW_PERCENTAGE", ".5"),
                                             KeywordLine("SW_EXTINCTION_COEF", ".05"),
                                             KeywordLine("LW_PERCENTAGE", ".5"),
                                             KeywordLine("SW_EXTINCTION_TYPE", "1"),
                                             KeywordLine("LW_EXTINCTION_COEF", ".3333333"),
                                             KeywordLine("LW_EXTINCTION_TYPE", "1")};
        expected.insert(expected.end(), TemperatureFile.begin(), TemperatureFile.end());
        QCOMPARE(fixture.bytes(), JoinLines(expected));
    }
};

QTEST_MAIN(ParameterDialogsFromEditorTest)
#include "tst_parameter_dialogs_from_editor.moc"
