// The "Evolution" tab of the property editor: the processes acting on the
// property, their parameter buttons, and the property's own time step.
#include "windows/frmModifyProperty.h"

#include "ui_frmModifyProperty.h"

#include "windows/TextBoxNumbers.h"
#include "windows/WindowControls.h"

namespace selvane {
namespace {

// Switches a process frame and its button or dependent box together; the handlers below pass the
// tick state, so both follow it.
void EnablePair(QWidget* frame, QWidget* control, bool enabled) {
    frame->setEnabled(enabled);
    control->setEnabled(enabled);
}

// The names are exact and case-sensitive: only these three get the irrigation box enabled when
// surface fluxes are on.
bool HasIrrigation(const std::string& name) {
    return name == "ammonia" || name == "nitrate" || name == "dissolved arsenic";
}

}  // namespace

void frmModifyProperty::CheckAdvectionDiffusion_Click() {
    const bool on = ui->CheckAdvectionDiffusion->isChecked();
    record.Processes.AdvectionDiffusion = on;
    EnablePair(ui->FrameAdvectionDiffusion, ui->cmdAdvDifParameters, on);
}

void frmModifyProperty::CheckWQM_Click() {
    const bool on = ui->CheckWQM->isChecked();
    record.Processes.WaterQuality = on;
    EnablePair(ui->FrameWQM, ui->cmdWQM, on);
    // For phytoplankton the radiation parameters follow water quality. CheckSurfaceFluxes_Click
    // also drives the same pair, for temperature, and whichever handler runs last decides its
    // state.
    if (record.Identity.Name == "phytoplankton") EnablePair(ui->FrameRadiation, ui->cmdRadParameters, on);
}

void frmModifyProperty::CheckPartition_Click() {
    const bool on = ui->CheckPartition->isChecked();
    record.Processes.Partition = on;
    EnablePair(ui->FramePartition, ui->cmdPartitionParameters, on);
}

void frmModifyProperty::CheckDischarges_Click() {
    const bool on = ui->CheckDischarges->isChecked();
    record.Processes.Discharges = on;
    EnablePair(ui->FrameDischarges, ui->CheckDischargesTracking, on);
    // Turning discharges off clears tracking through ClearCheckBox, so DischargesTracking becomes
    // false even when the box was already clear. Turning them on only enables the box and keeps
    // its tick.
    if (!on) ClearCheckBox(ui->CheckDischargesTracking, &frmModifyProperty::CheckDischargesTracking_Click);
}

void frmModifyProperty::CheckSurfaceFluxes_Click() {
    const bool on = ui->CheckSurfaceFluxes->isChecked();
    const std::string& name = record.Identity.Name;
    record.Processes.SurfaceFluxes = on;
    // With the box on, only temperature enables radiation and only the three irrigation names
    // enable irrigation; other names leave both pairs as they were.
    if (on) {
        if (name == "temperature") EnablePair(ui->FrameRadiation, ui->cmdRadParameters, true);
        if (HasIrrigation(name)) EnablePair(ui->FrameSurfaceFlux, ui->CheckIrrigation, true);
    } else {
        // Off disables radiation for every name, phytoplankton included, which is why
        // LoadEvolutionTab re-enables it for phytoplankton with water quality.
        EnablePair(ui->FrameRadiation, ui->cmdRadParameters, false);
        EnablePair(ui->FrameSurfaceFlux, ui->CheckIrrigation, false);
        ClearCheckBox(ui->CheckIrrigation, &frmModifyProperty::CheckIrrigation_Click);
    }
}

void frmModifyProperty::CheckVerticalMovement_Click() {
    const bool on = ui->CheckVerticalMovement->isChecked();
    record.Processes.VerticalMovement = on;
    EnablePair(ui->FrameFreeVertMovement, ui->cmdFreeVertMovParameters, on);
}

void frmModifyProperty::CheckSedimentFluxes_Click() {
    record.Processes.SedInterface = ui->CheckSedimentFluxes->isChecked();
}

void frmModifyProperty::CheckBottomFluxes_Click() {
    record.Processes.BottomFluxes = ui->CheckBottomFluxes->isChecked();
}

void frmModifyProperty::CheckDataAssimilation_Click() {
    record.Processes.DataAssimilation = ui->CheckDataAssimilation->isChecked();
}

void frmModifyProperty::CheckDischargesTracking_Click() {
    record.Processes.DischargesTracking = ui->CheckDischargesTracking->isChecked();
}

void frmModifyProperty::CheckIrrigation_Click() {
    record.Processes.Irrigation = ui->CheckIrrigation->isChecked();
}

// Writes nothing to record. DTInterval is taken from the box by ValidateAndStore at OK, and is
// NotSetValue when this box is clear.
void frmModifyProperty::CheckUseDTInterval_Click() {
    const bool on = ui->CheckUseDTInterval->isChecked();
    if (!on) ui->txtboxDTInterval->clear();
    ui->txtboxDTInterval->setEnabled(on);
    PaintTextBox(ui->txtboxDTInterval, on ? BoxColour::White : BoxColour::ButtonFace);
    ui->lblDTInterval->setEnabled(on);
}

void frmModifyProperty::LoadEvolutionTab() {
    const PropertyProcesses& p = record.Processes;
    // Decided from the loaded record before any handler runs, because p refers into record and the
    // handlers below rewrite its fields.
    const bool phytoplanktonWithWaterQuality = record.Identity.Name == "phytoplankton" && p.WaterQuality;

    ui->CheckAdvectionDiffusion->setChecked(p.AdvectionDiffusion);
    CheckAdvectionDiffusion_Click();

    // When water quality is off, neither the box nor its frame is touched here, so they keep their
    // initial state.
    if (p.WaterQuality) {
        ui->CheckWQM->setChecked(true);
        CheckWQM_Click();
        if (phytoplanktonWithWaterQuality) EnablePair(ui->FrameRadiation, ui->cmdRadParameters, true);
    }

    ui->CheckPartition->setChecked(p.Partition);
    CheckPartition_Click();

    // Copied before CheckDischarges_Click, because with discharges off that handler clears the
    // tracking box and its field. With discharges on, the copy re-ticks the box, and the box's
    // handler stores it.
    const bool tracking = p.DischargesTracking;
    ui->CheckDischarges->setChecked(p.Discharges);
    CheckDischarges_Click();
    if (p.Discharges) ui->CheckDischargesTracking->setChecked(tracking);

    ui->CheckVerticalMovement->setChecked(p.VerticalMovement);
    CheckVerticalMovement_Click();

    if (p.SurfaceFluxes) {
        // Copied before the surface-flux handler runs, as with tracking above. The irrigation box
        // is ticked after the handler has enabled it for the irrigation names.
        const bool irrigation = p.Irrigation;
        ui->CheckSurfaceFluxes->setChecked(true);
        CheckSurfaceFluxes_Click();
        ui->CheckIrrigation->setChecked(irrigation);
    } else {
        ui->CheckSurfaceFluxes->setChecked(false);
        CheckSurfaceFluxes_Click();
        // The off handler has just disabled radiation for every name; phytoplankton with water
        // quality gets it back here.
        if (phytoplanktonWithWaterQuality) EnablePair(ui->FrameRadiation, ui->cmdRadParameters, true);
    }

    // These three boxes have no enable logic, and none of their handlers is called explicitly;
    // only the handler run by a change of the box writes its field.
    ui->CheckBottomFluxes->setChecked(p.BottomFluxes);
    ui->CheckDataAssimilation->setChecked(p.DataAssimilation);
    ui->CheckSedimentFluxes->setChecked(p.SedInterface);

    // NotSetValue marks a property without its own time step. The text is filled before the box is
    // ticked, and the tick's handler, with the box on, leaves the text alone.
    if (p.DTInterval != NotSetValue) {
        const float interval = p.DTInterval;
        ui->txtboxDTInterval->setEnabled(true);
        PaintTextBox(ui->txtboxDTInterval, BoxColour::White);
        ui->txtboxDTInterval->setText(TextBoxNumberText(interval));
        ui->lblDTInterval->setEnabled(true);
        ui->CheckUseDTInterval->setChecked(true);
    } else {
        ui->txtboxDTInterval->clear();
        ui->txtboxDTInterval->setEnabled(false);
        PaintTextBox(ui->txtboxDTInterval, BoxColour::ButtonFace);
        ui->lblDTInterval->setEnabled(false);
        ui->CheckUseDTInterval->setChecked(false);
    }
}

}  // namespace selvane
