// The "ID" tab of the property editor: name, description, units with their
// IS coefficient, physical state and SPM.
#include "windows/frmModifyProperty.h"

#include "ui_frmModifyProperty.h"

#include "datafile/KeywordLine.h"
#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/PropertyCatalogue.h"
#include "windows/TextBoxNumbers.h"

namespace selvane {
namespace {

// The conversion coefficient to the international system, by exact units.
const char* ISCoefficientText(const std::string& units) {
    // Matching is exact and case-sensitive. For example, mg/l gives 1e-3 and ug/l gives 1e-6,
    // while any unlisted text, such as mg/L, falls through to 1e-3.
    if (units == "mg/l") return "1e-3";
    if (units == "ug/l") return "1e-6";
    if (units == "g/l" || units == TemperatureUnits || units == SalinityUnits) return "1";
    return "1e-3";
}

}  // namespace

void frmModifyProperty::LoadIDTab() {
    const PropertyIdentity& identity = record.Identity;
    ui->ComboUnits->setEditText(FromLatin1(identity.Units));
    // Run after the text is set, so record.Identity.Units is the trimmed text and ISCoef is
    // recomputed from the units, replacing the loaded coefficient.
    ComboUnits_Click();
    ui->txtboxDescription->setText(FromLatin1(identity.Description));
    // Particulate is shown only when the name allows it. Otherwise optDissolved_Click writes
    // false, dropping a loaded flag the name does not allow without any message; SPM below works
    // the same way.
    if (ModuleGlobalData_CanBeParticulate(identity.Name) && identity.Particulate) optParticulate_Click();
    else optDissolved_Click();
    if (ModuleGlobalData_CanBeSPM(identity.Name) && identity.SPM) optSPMYes_Click();
    else optSPMNo_Click();
}

void frmModifyProperty::ComboUnits_Click() {
    record.Identity.Units = TrimBlanks(ToLatin1(ui->ComboUnits->currentText()));
    ui->txtISCoefficient->setText(FromLatin1(ISCoefficientText(record.Identity.Units)));
    // The coefficient is read back from the box just filled, so record holds the value the box
    // shows.
    record.Identity.ISCoef = PlainNumber(TrimBlanks(ToLatin1(ui->txtISCoefficient->text())));
}

void frmModifyProperty::optDissolved_Click() {
    record.Identity.Particulate = false;
    ui->optDissolved->setChecked(true);
}

void frmModifyProperty::optParticulate_Click() {
    // A refusal shows the message and falls back to dissolved, so the record and the options
    // agree.
    if (!ModuleGlobalData_CanBeParticulate(record.Identity.Name)) {
        ShowMessage("Property not recognised as particulate.", MessageIcon::Exclamation);
        optDissolved_Click();
        return;
    }
    record.Identity.Particulate = true;
    ui->optParticulate->setChecked(true);
}

void frmModifyProperty::optSPMNo_Click() {
    record.Identity.SPM = false;
    ui->optSPMNo->setChecked(true);
}

void frmModifyProperty::optSPMYes_Click() {
    if (!ModuleGlobalData_CanBeSPM(record.Identity.Name)) {
        ShowMessage("Property not recognised as SPM.", MessageIcon::Exclamation);
        optSPMNo_Click();
        return;
    }
    record.Identity.SPM = true;
    ui->optSPMYes->setChecked(true);
}

}  // namespace selvane
