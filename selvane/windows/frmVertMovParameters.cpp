/*
 * Edits the free vertical movement parameters of the property selected in the property editor. The
 * constructor builds the controls, connects them and calls Form_Load, which sets the title from
 * the property name, copies the module's record and fills the controls from that copy. The check
 * box and option handlers write into the copy as the user clicks, while the text boxes are read
 * into it only on OK, by ValidateAndStore. Only an OK that passes validation hands the copy back
 * to the module; Cancel drops it.
 */
#include "windows/frmVertMovParameters.h"

#include "ui_frmVertMovParameters.h"

#include "datafile/Latin1Text.h"
#include "windows/ParameterBoxes.h"
#include "windows/TextBoxNumbers.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"

namespace selvane {

frmVertMovParameters::frmVertMovParameters(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVertMovParameters>()) {
    SetUpWindow(*this, *ui);

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmVertMovParameters::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmVertMovParameters::cmdCancel_Click);
    ConnectCheckBox(ui->CheckConstantWSValue, this, &frmVertMovParameters::CheckConstantWSValue_Click);
    ConnectCheckBox(ui->CheckSaltInt, this, &frmVertMovParameters::CheckSaltInt_Click);
    ConnectOption(ui->optExplicit, this, &frmVertMovParameters::optExplicit_Click);
    ConnectOption(ui->optImplicit, this, &frmVertMovParameters::optImplicit_Click);

    // Runs last because loading fills and toggles the controls, which must exist by then.
    Form_Load();
}

frmVertMovParameters::~frmVertMovParameters() = default;

void frmVertMovParameters::Form_Load() {
    MakeTopmost(*this);
    propertyName = ModuleProperty_GetSelectedPropertyName();
    setWindowTitle(QStringLiteral("Free vertical movement parameters of ") + FromLatin1(propertyName));
    // The dialog works on this copy, so the module's record stays as it was until OK.
    ModuleProperty_GetFreeVerticalMovementRecord(record);
    LoadControls();
}

void frmVertMovParameters::LoadControls() {
    // The settling velocity is shown as the property editor shows its numbers.
    if (record.ConstantWS) ui->txtboxConstantWSvalue->setText(TextBoxNumberText(record.WSValue));
    // The handler is called directly so that the label, the units and the box follow the loaded
    // flag; with the flag off it also clears the box.
    ui->CheckConstantWSValue->setChecked(record.ConstantWS);
    CheckConstantWSValue_Click();

    ui->txtboxHinderedSettlingConcentration->setText(ParameterNumberText(record.CHS));
    ui->txtboxKL->setText(ParameterNumberText(record.KL));
    ui->txtboxKL1->setText(ParameterNumberText(record.KL1));
    ui->txtboxML->setText(ParameterNumberText(record.ML));
    ui->txtboxM->setText(ParameterNumberText(record.M));

    ui->CheckSaltInt->setChecked(record.SaltInt);
    CheckSaltInt_Click();
    // Filled after the handler has run, which clears the box only when the flag is off, so this
    // value stays.
    if (record.SaltInt) ui->txtboxSaltIntValue->setText(ParameterNumberText(record.SaltIntValue));

    // Only code 1 selects explicit. Any other stored value opens on implicit, and because that
    // handler writes 0, a stored 2 is handed back as 0 on OK.
    if (record.FreeVertImpExp == 1) optExplicit_Click();
    else optImplicit_Click();
}

void frmVertMovParameters::CheckConstantWSValue_Click() {
    // ValidateAndStore reads this flag to decide whether the settling value box must be filled.
    record.ConstantWS = ui->CheckConstantWSValue->isChecked();
    ui->lblConstantWSValue->setEnabled(record.ConstantWS);
    ui->lblUnits->setEnabled(record.ConstantWS);
    EnableTextBox(ui->txtboxConstantWSvalue, record.ConstantWS);
    if (!record.ConstantWS) ui->txtboxConstantWSvalue->clear();
}

void frmVertMovParameters::CheckSaltInt_Click() {
    record.SaltInt = ui->CheckSaltInt->isChecked();
    ui->lblSaltIntValue->setEnabled(record.SaltInt);
    ui->lblUnits3->setEnabled(record.SaltInt);
    EnableTextBox(ui->txtboxSaltIntValue, record.SaltInt);
    if (!record.SaltInt) ui->txtboxSaltIntValue->clear();
}

void frmVertMovParameters::optExplicit_Click() {
    Select(ui->optExplicit);
    record.FreeVertImpExp = 1;
}

void frmVertMovParameters::optImplicit_Click() {
    Select(ui->optImplicit);
    record.FreeVertImpExp = 0;
}

bool frmVertMovParameters::ValidateAndStore() {
    // An unchecked box leaves its field as the record had it.
    return StoreRequiredBoxes({
        {ui->txtboxHinderedSettlingConcentration, record.CHS, "Please set hindered settling concentration."},
        {ui->txtboxKL, record.KL, "Please set KL."},
        {ui->txtboxKL1, record.KL1, "Please set KL1."},
        {ui->txtboxML, record.ML, "Please set ML."},
        {ui->txtboxM, record.M, "Please set M."},
        {ui->txtboxConstantWSvalue, record.WSValue, "Please set constant setling value.", record.ConstantWS},
        {ui->txtboxSaltIntValue, record.SaltIntValue, "Please set salinity effect treshold concentration.",
         record.SaltInt},
    });
}

void frmVertMovParameters::cmdOK_Click() {
    // If a box is refused, the dialog stays open and the module's record is unchanged.
    if (!ValidateAndStore()) return;
    ModuleProperty_SetFreeVerticalMovementRecord(record);
    accept();
}

void frmVertMovParameters::cmdCancel_Click() { reject(); }

}  // namespace selvane
