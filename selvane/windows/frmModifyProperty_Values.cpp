// The "Values" tab of the property editor: initial concentration by method,
// minimum value and boundary value.
#include "windows/frmModifyProperty.h"

#include "ui_frmModifyProperty.h"

#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/OpenFileDialog.h"
#include "windows/TextBoxNumbers.h"
#include "windows/WindowControls.h"

#include <array>
#include <initializer_list>

namespace selvane {
namespace {

// The five value boxes of the tab, for the method table below.
enum Box { Cst, BxF, BxC, Lay, Fil, BoxCount };
using BoxSet = std::initializer_list<Box>;

// A linear search of a short set; the largest set below holds three boxes.
bool Holds(BoxSet set, Box box) {
    for (Box b : set)
        if (b == box) return true;
    return false;
}

// What choosing an initial-concentration method does to the tab.
struct MethodRow {
    // One row per method; SetConcentrationMethod applies it field by field.
    bool constantFrame, boxesFrame, layersFrame, fileFrame;  // frames enabled
    bool concentrationLabel, boxesLabel;                     // labels enabled
    bool constantBox;                                        // box Cst enabled
    BoxSet windowColour;                                     // the other boxes get the button-face colour
    BoxSet kept;                                             // the other boxes are emptied
};

}  // namespace

// Drives the whole tab from one method choice. It writes the method flags and selects the option,
// then enables frames and colours and empties boxes by the method's row, and finally sets the file
// and boundary check boxes.
void frmModifyProperty::SetConcentrationMethod(ConcentrationMethod method) {
    using M = ConcentrationMethod;
    static const MethodRow constant{true, false, false, false, true, false, true, {Cst}, {Cst}};
    // Trace for boxes: the constant and boxes frames are enabled, and Cst, BxC and BxF are painted
    // in the window colour. Only BxF and BxC are kept, so the constant box is emptied even though
    // it stays enabled.
    static const MethodRow boxes{true, true, false, false, true, true, true, {Cst, BxC, BxF}, {BxF, BxC}};
    static const MethodRow layers{false, false, true, false, false, false, false, {Lay}, {Lay}};
    static const MethodRow file{false, false, false, true, false, false, false, {Fil}, {Fil}};
    // Old enables no frame, paints every box in the button-face colour and keeps none, so all five
    // boxes are emptied.
    static const MethodRow old{false, false, false, false, false, false, false, {}, {}};
    const MethodRow& row = method == M::Constant ? constant
                           : method == M::Boxes  ? boxes
                           : method == M::Layers ? layers
                           : method == M::File   ? file
                                                 : old;

    PropertyInitialization& init = record.Initialization;
    // Old leaves MethodConstant through MethodFile as loaded; ValidateAndStore skips them while
    // Old is set.
    if (method == M::Old) {
        init.Old = true;  // the method flags stay as they are
    } else {
        // Every other method sets exactly one of the four flags.
        init.Old = false;
        init.MethodConstant = method == M::Constant;
        init.MethodBoxes = method == M::Boxes;
        init.MethodLayers = method == M::Layers;
        init.MethodFile = method == M::File;
    }

    QRadioButton* option = method == M::Constant ? ui->optConcentrationConstant
                           : method == M::Boxes  ? ui->optConcentrationBoxes
                           : method == M::Layers ? ui->optConcentrationLayers
                           : method == M::File   ? ui->optConcentrationFile
                                                 : ui->optConcentrationOld;
    option->setChecked(true);  // the options are exclusive: the other four clear

    ui->FrameConstantConcentration->setEnabled(row.constantFrame);
    ui->FrameBoxesConcentration->setEnabled(row.boxesFrame);
    ui->FrameLayersConcentration->setEnabled(row.layersFrame);
    ui->FrameFileConcentration->setEnabled(row.fileFrame);
    // Each browse button is tied to its own method rather than to the row.
    ui->cmdBrowseBoxesFile->setEnabled(method == M::Boxes);
    ui->cmdBrowseFileConcentration->setEnabled(method == M::File);
    ui->lblConcentration->setEnabled(row.concentrationLabel);
    ui->lblBoxesConcentration->setEnabled(row.boxesLabel);
    ui->txtboxConstantConcentration->setEnabled(row.constantBox);

    // The array order must follow the Box enum, since the loop casts each index to a Box.
    const std::array<QLineEdit*, BoxCount> boxesOfTab = {
        ui->txtboxConstantConcentration, ui->txtboxBoxesFile, ui->txtboxBoxesConcentration,
        ui->txtboxLayersConcentration, ui->txtboxFileConcentration};
    for (int b = 0; b < BoxCount; ++b) {
        const Box box = static_cast<Box>(b);
        // For constant, index 0 (Cst) is in both sets, so it is painted in the window colour and
        // kept; indexes 1 to 4 are painted button face and emptied.
        PaintTextBox(boxesOfTab[b], Holds(row.windowColour, box) ? BoxColour::Window : BoxColour::ButtonFace);
        if (!Holds(row.kept, box)) boxesOfTab[b]->clear();
    }

    // The two file options are usable only for the file method. For any other method they are
    // disabled and cleared through ClearCheckBox, so UpwardsDownwards becomes 2 and
    // OneVerticalProfile 0 even when the boxes were already clear.
    if (method == M::File) {
        ui->CheckFileUpwardsDownwards->setEnabled(true);
        ui->CheckOneVerticalProfile->setEnabled(true);
    } else {
        ui->CheckFileUpwardsDownwards->setEnabled(false);
        ui->CheckOneVerticalProfile->setEnabled(false);
        ClearCheckBox(ui->CheckFileUpwardsDownwards, &frmModifyProperty::CheckFileUpwardsDownwards_Click);
        ClearCheckBox(ui->CheckOneVerticalProfile, &frmModifyProperty::CheckOneVerticalProfile_Click);
    }

    if (method == M::Old) {
        // Old clears the boundary check before disabling it, so BoundaryInitialization becomes
        // INTERIOR and DefaultBoundary becomes NotSetValue.
        ClearCheckBox(ui->CheckBoundaryInitialization, &frmModifyProperty::CheckBoundaryInitialization_Click);
        ui->CheckBoundaryInitialization->setEnabled(false);
        ui->FrameBoundary->setEnabled(false);
    } else {
        // Other methods re-enable the boundary check but keep its tick and value.
        ui->CheckBoundaryInitialization->setEnabled(true);
        ui->FrameBoundary->setEnabled(true);
    }
}

void frmModifyProperty::optConcentrationConstant_Click() {
    SetConcentrationMethod(ConcentrationMethod::Constant);
}
void frmModifyProperty::optConcentrationOld_Click() { SetConcentrationMethod(ConcentrationMethod::Old); }
void frmModifyProperty::optConcentrationBoxes_Click() { SetConcentrationMethod(ConcentrationMethod::Boxes); }
void frmModifyProperty::optConcentrationLayers_Click() {
    SetConcentrationMethod(ConcentrationMethod::Layers);
}
void frmModifyProperty::optConcentrationFile_Click() { SetConcentrationMethod(ConcentrationMethod::File); }

// Only the off state writes the record; the minimum itself is read from the box at OK.
void frmModifyProperty::CheckMinConcentration_Click() {
    const bool on = ui->CheckMinConcentration->isChecked();
    ui->lblminvalue->setEnabled(on);
    ui->txtboxminvalue->setEnabled(on);
    PaintTextBox(ui->txtboxminvalue, on ? BoxColour::Window : BoxColour::ButtonFace);
    if (!on) {
        record.Initialization.MinValue = NotSetValue;
        ui->txtboxminvalue->clear();
    }
}

void frmModifyProperty::CheckBoundaryInitialization_Click() {
    const bool on = ui->CheckBoundaryInitialization->isChecked();
    if (on) {
        // The record holds one of these two words; LoadValuesTab treats only EXTERIOR as ticked.
        record.Initialization.BoundaryInitialization = "EXTERIOR";
    } else {
        record.Initialization.BoundaryInitialization = "INTERIOR";
        record.Initialization.DefaultBoundary = NotSetValue;
        ui->txtboxboundaryinitialization->clear();
    }
    ui->txtboxboundaryinitialization->setEnabled(on);
    PaintTextBox(ui->txtboxboundaryinitialization, on ? BoxColour::Window : BoxColour::ButtonFace);
    ui->lblDefaultBoundary->setEnabled(on);
}

void frmModifyProperty::CheckFileUpwardsDownwards_Click() {
    // Ticked stores 1, clear stores 2.
    record.Initialization.UpwardsDownwards = ui->CheckFileUpwardsDownwards->isChecked() ? 1 : 2;
}

void frmModifyProperty::CheckOneVerticalProfile_Click() {
    // Ticked stores 1, clear stores 0; LoadValuesTab turns any loaded non-zero value into 1.
    record.Initialization.OneVerticalProfile = ui->CheckOneVerticalProfile->isChecked() ? 1 : 0;
}

void frmModifyProperty::BrowseInto(QLineEdit* box, const std::string& kind) {
    std::string path;
    // kind and propertyName are passed on to the browser, and only a non-empty path replaces the
    // box text.
    ModuleBrowseForFile_BrowseForFile(kind, path, propertyName);
    if (!path.empty()) box->setText(FromLatin1(path));
}

void frmModifyProperty::cmdBrowseBoxesFile_Click() { BrowseInto(ui->txtboxBoxesFile, "boxes"); }

void frmModifyProperty::cmdBrowseFileConcentration_Click() {
    BrowseInto(ui->txtboxFileConcentration, "concentration");
}

void frmModifyProperty::LoadValuesTab() {
    PropertyInitialization& init = record.Initialization;
    const std::string& name = record.Identity.Name;
    auto warn = [](const std::string& text) { ShowMessage(text, MessageIcon::Exclamation); };

    // Selecting Old empties all five method boxes and clears the boundary. The minimum, loaded
    // next, applies to every method, and the return below skips the rest.
    if (init.Old) optConcentrationOld_Click();

    if (init.MinValue != NotSetValue) {
        const float minValue = init.MinValue;
        ui->CheckMinConcentration->setChecked(true);
        CheckMinConcentration_Click();
        // The text is set after the handler has enabled the box.
        ui->txtboxminvalue->setText(TextBoxNumberText(minValue));
    } else {
        ui->CheckMinConcentration->setChecked(false);
        CheckMinConcentration_Click();
    }

    if (init.Old) return;

    const std::string& method = init.InitializationMethod;
    // Method words are compared exactly, in capitals. Each branch clicks its option first, because
    // SetConcentrationMethod empties the boxes its row does not keep, and only then writes the
    // values.
    if (method == "CONSTANT") {
        optConcentrationConstant_Click();
        ui->txtboxConstantConcentration->setText(TextBoxNumberText(init.DefaultValue));
    } else if (method == "BOXES") {
        optConcentrationBoxes_Click();
        // The boxes row empties the constant box, so the default value can only be set after the
        // option.
        ui->txtboxConstantConcentration->setText(TextBoxNumberText(init.DefaultValue));
        // An empty file name warns and opens the file dialog. If the dialog is cancelled the box
        // stays empty, and OK refuses with the boxes-file message.
        if (!init.BoxesFileName.empty()) {
            ui->txtboxBoxesFile->setText(FromLatin1(init.BoxesFileName));
        } else {
            warn("Property " + name + " is to be initialized by boxes method. " +
                 "Please specify boxes file path.");
            cmdBrowseBoxesFile_Click();
        }
        // Missing concentrations only warn; no dialog opens, and OK later refuses while the box is
        // empty.
        if (init.BoxesConcentration.empty())
            warn("Property " + name + " is to be initialized by boxes method. " +
                 "Boxes concentrations must be set.");
        ui->txtboxBoxesConcentration->setText(FromLatin1(init.BoxesConcentration));
    } else if (method == "LAYERS") {
        optConcentrationLayers_Click();
        if (init.LayersConcentration.empty())
            warn("Property " + name + " is to be initialized by layers method. " +
                 "Layers concentrations must be set.");
        ui->txtboxLayersConcentration->setText(FromLatin1(init.LayersConcentration));
    } else if (method == "FILE") {
        optConcentrationFile_Click();  // keeps the two boxes and their fields
        if (!init.InitialFileName.empty()) {
            ui->txtboxFileConcentration->setText(FromLatin1(init.InitialFileName));
        } else {
            warn("Property " + name + " is to be initialized by file method. " + "Please specify file path.");
            cmdBrowseFileConcentration_Click();
        }
        // Any value other than 2, for example 0, ticks the box, and its handler stores 1.
        if (init.UpwardsDownwards != 2) ui->CheckFileUpwardsDownwards->setChecked(true);
        if (init.OneVerticalProfile != 0) {
            // Set to 1 here as well, because when the box is already ticked the change runs no
            // handler and the field would keep its loaded value.
            init.OneVerticalProfile = 1;
            ui->CheckOneVerticalProfile->setChecked(true);
        } else {
            ui->CheckOneVerticalProfile->setChecked(false);
        }
    }
    // Any other method word selects no option.

    if (init.BoundaryInitialization == "EXTERIOR") {
        // Runs for every non-Old method, including an unrecognised word. The default is copied
        // before the box is ticked; the tick's handler writes EXTERIOR and enables the box, which
        // is filled afterwards.
        const float defaultBoundary = init.DefaultBoundary;
        ui->CheckBoundaryInitialization->setChecked(true);
        CheckBoundaryInitialization_Click();
        ui->txtboxboundaryinitialization->setText(TextBoxNumberText(defaultBoundary));
    } else {
        // Any other word, for example INTERIOR or an empty one, unticks the box, and the handler
        // rewrites the field as INTERIOR.
        ui->CheckBoundaryInitialization->setChecked(false);
        CheckBoundaryInitialization_Click();
    }
}

}  // namespace selvane
