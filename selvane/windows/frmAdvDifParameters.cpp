/*
 * Edits a copy of the selected property's advection-diffusion record. The constructor wires the
 * buttons, both check boxes, four weight option pairs and the boundary options, then Form_Load
 * fetches the record, and LoadControls pushes it into the controls through the same handlers the
 * user's clicks run, so each field and its control agree. Those handlers write straight into
 * record, so record always reflects what is shown. OK stores the four text boxes into record and
 * hands the copy back; Cancel discards it.
 */
#include "windows/frmAdvDifParameters.h"

#include "ui_frmAdvDifParameters.h"

#include "datafile/Latin1Text.h"
#include "windows/ParameterBoxes.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"

#include <cmath>

namespace selvane {
namespace {

// The code of mass conservation, and also the fallback for stored values that can't be read as a
// code.
constexpr std::int16_t MassConservation = 1;

// The boundary code a stored value stands for: rounded to the nearest whole
// number, halves to the even one (the default rounding mode).
std::int16_t BoundaryCode(float value) {
    // NaN, infinity or 40000.0 all give 1; this guard keeps the cast below within int16 range.
    if (!std::isfinite(value) || std::fabs(value) > 32767.0f) return MassConservation;
    // nearbyint rounds in the current mode: 2.5 gives 2, 3.5 gives 4, 4.6 gives 5.
    return static_cast<std::int16_t>(std::nearbyint(value));
}

}  // namespace

frmAdvDifParameters::frmAdvDifParameters(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAdvDifParameters>()) {
    SetUpWindow(*this, *ui);

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAdvDifParameters::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmAdvDifParameters::cmdCancel_Click);
    ConnectCheckBox(ui->CheckNullDiff, this, &frmAdvDifParameters::CheckNullDiff_Click);
    ConnectCheckBox(ui->CheckNumericalStability, this, &frmAdvDifParameters::CheckNumericalStability_Click);

    // field refers to a member of record, which lives as long as the window and therefore as long
    // as these connections.
    const auto weightPair = [this](QRadioButton* weightOne, QRadioButton* weightZero, float& field) {
        // The first option of each pair stands for weight 1.0, the second for 0.0.
        ConnectOption(weightOne, this, [=, this, &field] { WeightOption_Click(weightOne, field, 1.0f); });
        ConnectOption(weightZero, this, [=, this, &field] { WeightOption_Click(weightZero, field, 0.0f); });
    };
    weightPair(ui->optExplicitHorConvection, ui->optImplicitHorConvection, record.AdvectionHImpExp);
    weightPair(ui->optUpwindHorConv, ui->optDifCenterHorConv, record.AdvectionUpDC);
    weightPair(ui->optExplicitVertConv, ui->optImplicitVertConv, record.AdvectionVImpExp);
    weightPair(ui->optExplicitVertDiff, ui->optImplicitVertDiff, record.DiffusionVImpExp);

    // Each code's option reports that code to BoundaryOption_Click.
    for (std::int16_t code : BoundaryConditionCodes)
        ConnectOption(BoundaryOption(code), this, [this, code] { BoundaryOption_Click(code); });

    Form_Load();
}

frmAdvDifParameters::~frmAdvDifParameters() = default;

// Codes 2 to 6 and 8 have options of their own; every other code, 1 included, maps to
// optMassConservation.
QRadioButton* frmAdvDifParameters::BoundaryOption(std::int16_t code) const {
    switch (code) {
        case 2:
            return ui->optImposedValue;
        case 3:
            return ui->optVerticalDiffusion;
        case 4:
            return ui->optNullGradient;
        case 5:
            return ui->optSubModel;
        case 6:
            return ui->optOrlanski;
        case 8:
            return ui->optCycleBoundary;
        default:
            return ui->optMassConservation;
    }
}

void frmAdvDifParameters::Form_Load() {
    MakeTopmost(*this);
    propertyName = ModuleProperty_GetSelectedPropertyName();
    // Latin-1 conversion keeps accented property names readable in the title.
    setWindowTitle(QStringLiteral("Advection-Diffusion parameters of ") + FromLatin1(propertyName));
    ModuleProperty_GetAdvectionDiffusionRecord(record);
    LoadControls();
}

void frmAdvDifParameters::LoadControls() {
    // setChecked emits toggled only on a change, so the handler is also called directly to make it
    // run in every case.
    ui->CheckNumericalStability->setChecked(record.AdvDifNumStability);
    CheckNumericalStability_Click();

    // A stored 3.4 becomes code 3 and selects optVerticalDiffusion; a stored 7 falls back to mass
    // conservation, and the integer code is written back into the record.
    SelectBoundaryOption(BoundaryCode(record.BoundaryCondition));

    const auto loadWeight = [this](float& field, QRadioButton* weightOne, QRadioButton* weightZero) {
        // The comparison is exact: only a stored 1.0 selects the first option, while any other
        // value, 0.5 for instance, selects the second and is overwritten with 0.0.
        if (field == 1.0f) WeightOption_Click(weightOne, field, 1.0f);
        else WeightOption_Click(weightZero, field, 0.0f);
    };
    loadWeight(record.AdvectionUpDC, ui->optUpwindHorConv, ui->optDifCenterHorConv);
    loadWeight(record.AdvectionHImpExp, ui->optExplicitHorConvection, ui->optImplicitHorConvection);
    loadWeight(record.AdvectionVImpExp, ui->optExplicitVertConv, ui->optImplicitVertConv);
    loadWeight(record.DiffusionVImpExp, ui->optExplicitVertDiff, ui->optImplicitVertDiff);

    ui->txtboxDecayTime->setText(ParameterNumberText(record.DecayTime));
    ui->txtboxSchmidtHorizontal->setText(ParameterNumberText(record.SchmidtNumberH));
    ui->txtboxSchmidtVertical->setText(ParameterNumberText(record.SchmidtCoefV));
    ui->txtboxSchmidtBackground->setText(ParameterNumberText(record.SchmidtBackgroundV));

    // As with numerical stability, the handler is called after setChecked so the field is written
    // even when the box didn't change.
    ui->CheckNullDiff->setChecked(record.NullDif);
    CheckNullDiff_Click();
}

void frmAdvDifParameters::CheckNullDiff_Click() { record.NullDif = ui->CheckNullDiff->isChecked(); }

void frmAdvDifParameters::CheckNumericalStability_Click() {
    record.AdvDifNumStability = ui->CheckNumericalStability->isChecked();
}

void frmAdvDifParameters::WeightOption_Click(QRadioButton* option, float& field, float weight) {
    Select(option);  // clears its partner: each pair has a frame of its own
    field = weight;
}

// The code is normalised before it is stored, so 0 is stored and flagged as 1, and
// record.BoundaryCondition only ever holds a code that has an option of its own.
void frmAdvDifParameters::SelectBoundaryOption(std::int16_t code) {
    // Any code without an option (0, 7, 9, ...) becomes Mass Conservation.
    BoundaryOption_Click(BoundaryOption(code) == ui->optMassConservation ? MassConservation : code);
}

void frmAdvDifParameters::BoundaryOption_Click(std::int16_t code) {
    // Select keeps the option's handler from running a second time, whether this was called from
    // the handler or from loading.
    Select(BoundaryOption(code));
    record.BoundaryCondition = code;
    // Flags accumulate: choosing 2 and then 5 leaves both flags set.
    SetBoundaryFlag(code);
}

// Flags are indexed by position in BoundaryConditionCodes, not by the code's value.
void frmAdvDifParameters::SetBoundaryFlag(std::int16_t code) {
    // Sets the flag of the code (a code without an option stands for the
    // first); the flags set before are left as they are.
    for (std::size_t i = 0; i < BoundaryConditionCodes.size(); ++i)
        if (BoundaryOption(BoundaryConditionCodes[i]) == BoundaryOption(code))
            record.BoundaryConditionFlags[i] = true;
}

bool frmAdvDifParameters::ValidateAndStore() {
    return StoreRequiredBoxes({
        {ui->txtboxSchmidtHorizontal, record.SchmidtNumberH, "Please set Schmidt horizontal coefficient."},
        {ui->txtboxSchmidtVertical, record.SchmidtCoefV, "Please set Schmidt vertical coefficient."},
        {ui->txtboxSchmidtBackground, record.SchmidtBackgroundV,
         "Please set Schmidt background coefficient."},
        {ui->txtboxDecayTime, record.DecayTime, "Please set decay time value."},
    });
}

void frmAdvDifParameters::cmdOK_Click() {
    // On a refusal nothing is handed back and the window stays open.
    if (!ValidateAndStore()) return;
    // Only here does the edited copy leave the window.
    ModuleProperty_SetAdvectionDiffusionRecord(record);
    accept();
}

// Cancel hands nothing back; the copy goes with the window.
void frmAdvDifParameters::cmdCancel_Click() { reject(); }

}  // namespace selvane
