// The check-and-store step that OK runs: reads the tabs into the working copy
// and stops at the first missing value with its message.
#include "windows/frmModifyProperty.h"

#include "ui_frmModifyProperty.h"

#include "datafile/KeywordLine.h"
#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "windows/TextBoxNumbers.h"

namespace selvane {
namespace {

// A box is empty only when it holds no character at all: blanks pass.
bool IsEmpty(const QLineEdit* box) { return box->text().isEmpty(); }

// Converts to Latin-1 before trimming, matching the FromLatin1 conversion the loaders use.
std::string TrimmedText(const QLineEdit* box) { return TrimBlanks(ToLatin1(box->text())); }

float Number(const QLineEdit* box) { return TextBoxNumberValue(box->text()); }

}  // namespace

void frmModifyProperty::ValidateAndStore(bool& ok) {
    // Steps run in tab order and each refusal returns at once. Values stored before a refusal,
    // such as units, description or minimum, stay written into the working copy.
    ok = true;
    // refuse returns void, so return refuse(...) shows the message, clears ok and leaves in one
    // statement.
    auto refuse = [&ok](const char* text) {
        ShowMessage(text, MessageIcon::Exclamation);
        ok = false;
    };
    PropertyIdentity& identity = record.Identity;
    PropertyInitialization& init = record.Initialization;

    // Units are taken from the combo text, so typed units that were never picked from the list are
    // stored too. The coefficient is whatever its own box shows.
    identity.Units = TrimBlanks(ToLatin1(ui->ComboUnits->currentText()));
    identity.Description = TrimmedText(ui->txtboxDescription);
    identity.ISCoef = PlainNumber(TrimmedText(ui->txtISCoefficient));

    // When the box is unticked, CheckMinConcentration_Click has already set MinValue to
    // NotSetValue.
    if (ui->CheckMinConcentration->isChecked()) {
        if (IsEmpty(ui->txtboxminvalue)) return refuse("Please define minimum concentration value.");
        init.MinValue = Number(ui->txtboxminvalue);
    }

    // An old initialization needs no method value and no boundary. Otherwise the method flags set
    // by SetConcentrationMethod choose the check; with no flag set, none of the four branches
    // runs.
    if (!init.Old) {
        if (init.MethodConstant) {
            if (IsEmpty(ui->txtboxConstantConcentration)) return refuse("Please define concentration value.");
            init.DefaultValue = Number(ui->txtboxConstantConcentration);
        } else if (init.MethodBoxes) {
            if (IsEmpty(ui->txtboxBoxesFile)) return refuse("Please define boxes file.");
            init.BoxesFileName = TrimmedText(ui->txtboxBoxesFile);
            if (IsEmpty(ui->txtboxBoxesConcentration)) return refuse("Please define boxes concentrations.");
            init.BoxesConcentration = TrimmedText(ui->txtboxBoxesConcentration);
            // The boxes method also needs the default value, which is read from the constant box.
            if (IsEmpty(ui->txtboxConstantConcentration))
                return refuse("Please define default concentration value (Needed to initialize Box_0).");
            init.DefaultValue = Number(ui->txtboxConstantConcentration);
        } else if (init.MethodLayers) {
            if (IsEmpty(ui->txtboxLayersConcentration)) return refuse("Please define layers concentrations.");
            init.LayersConcentration = TrimmedText(ui->txtboxLayersConcentration);
        } else if (init.MethodFile) {
            if (IsEmpty(ui->txtboxFileConcentration))
                return refuse("Please define initial concentrations file path.");
            init.InitialFileName = TrimmedText(ui->txtboxFileConcentration);
        }

        if (ui->CheckBoundaryInitialization->isChecked()) {
            if (IsEmpty(ui->txtboxboundaryinitialization))
                return refuse("Please define boundary concentration.");
            init.DefaultBoundary = Number(ui->txtboxboundaryinitialization);
        }
    }

    // Stored on every OK. An unticked box gives NotSetValue, which LoadEvolutionTab reads as no
    // own time step.
    record.Processes.DTInterval =
        ui->CheckUseDTInterval->isChecked() ? Number(ui->txtboxDTInterval) : NotSetValue;

    if (record.Output.Statistics) {
        if (IsEmpty(ui->txtboxStatisticsFile)) return refuse("Please define statistics file path.");
        record.Output.StatisticsFile = TrimmedText(ui->txtboxStatisticsFile);
    }
}

}  // namespace selvane
