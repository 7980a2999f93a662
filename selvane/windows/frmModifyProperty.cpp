// The property editor window: load, tabs, OK, Cancel and the parameter
// buttons. The controls of each tab are in frmModifyProperty_<Tab>.cpp, the
// check run by OK in frmModifyProperty_Validate.cpp.
#include "windows/frmModifyProperty.h"

#include "ui_frmModifyProperty.h"

#include "datafile/DataFile.h"
#include "datafile/Latin1Text.h"
#include "datafile/PropertyBlockReader.h"
#include "datafile/PropertyBlockWriter.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"
#include "windows/frmAdvDifParameters.h"
#include "windows/frmRadiationParameters.h"
#include "windows/frmVertMovParameters.h"

#include <QKeySequence>
#include <QShortcut>

#include <initializer_list>

namespace selvane {

frmModifyProperty::frmModifyProperty(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmModifyProperty>()) {
    SetUpWindow(*this, *ui);
    // The captions are the keys TabStrip_Click matches, so a caption changed here must change
    // there too. Adding the tabs before ConnectControls means the switch to the first tab that the
    // first addTab makes runs no handler; the frame shown at start comes from
    // InitializeCaptionAndTabs.
    for (const char* caption : {"ID", "Values", "Evolution", "Output"})
        ui->TabStrip->addTab(FromLatin1(caption));
    // Typed units stay as typed: no completion from the list.
    ui->ComboUnits->setCompleter(nullptr);
    // Controls are wired before Form_Load because the loaders set boxes and options and rely on
    // the handlers those changes run to write the working copy. For example, LoadValuesTab ticks
    // CheckFileUpwardsDownwards for a loaded value of 0, and only the handler run by that tick
    // stores 1.
    ConnectControls();
    // Loading runs inside the constructor, so the messages and file dialogs raised by the Values
    // and Output loaders appear before the window itself is shown.
    Form_Load();
}

frmModifyProperty::~frmModifyProperty() = default;

// A box that is already clear gives no change from setChecked, so only the explicit call below
// resets its field. A ticked box runs the handler once from the change and once more here, which
// leaves the same state.
void frmModifyProperty::ClearCheckBox(QCheckBox* box, Handler handler) {
    box->setChecked(false);  // runs the handler when the box was ticked
    (this->*handler)();      // a handler run twice does what it does once
}

void frmModifyProperty::ConnectControls() {
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmModifyProperty::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmModifyProperty::cmdCancel_Click);
    connect(ui->TabStrip, &QTabBar::currentChanged, this, &frmModifyProperty::TabStrip_Click);
    // Ctrl+Tab and Ctrl+PgDown show the next tab, Ctrl+Shift+Tab and
    // Ctrl+PgUp the one before, round the end, as in every tabbed dialog.
    const auto tabKeys = [this](std::initializer_list<QKeyCombination> keys, int step) {
        // Each key combination gets its own QShortcut parented to the dialog, so the shortcuts
        // live and die with the window.
        for (const QKeyCombination key : keys)
            connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this, step] {
                const int count = ui->TabStrip->count();
                // Adding count before the modulo keeps the index non-negative when stepping back.
                // From tab 0 with step -1 and 4 tabs, (0 - 1 + 4) % 4 = 3, the Output tab; from
                // tab 3 with step 1, 4 % 4 = 0. The index change emits currentChanged, so
                // TabStrip_Click swaps the frames.
                ui->TabStrip->setCurrentIndex((ui->TabStrip->currentIndex() + step + count) % count);
            });
    };
    tabKeys({Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown}, 1);
    // Qt reports Shift+Tab as Key_Backtab, so both spellings are bound in order to reach the
    // previous tab.
    tabKeys({Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
             Qt::CTRL | Qt::Key_PageUp},
            -1);
    connect(ui->cmdAdvDifParameters, &QPushButton::clicked, this,
            &frmModifyProperty::cmdAdvDifParameters_Click);
    connect(ui->cmdFreeVertMovParameters, &QPushButton::clicked, this,
            &frmModifyProperty::cmdFreeVertMovParameters_Click);
    connect(ui->cmdRadParameters, &QPushButton::clicked, this, &frmModifyProperty::cmdRadParameters_Click);
    connect(ui->cmdWQM, &QPushButton::clicked, this, &frmModifyProperty::cmdWQM_Click);
    connect(ui->cmdPartitionParameters, &QPushButton::clicked, this,
            &frmModifyProperty::cmdPartitionParameters_Click);

    // "ID": choosing from the units list runs the units step; typing does not.
    connect(ui->ComboUnits, &QComboBox::activated, this, &frmModifyProperty::ComboUnits_Click);
    ConnectOption(ui->optDissolved, this, &frmModifyProperty::optDissolved_Click);
    ConnectOption(ui->optParticulate, this, &frmModifyProperty::optParticulate_Click);
    ConnectOption(ui->optSPMNo, this, &frmModifyProperty::optSPMNo_Click);
    ConnectOption(ui->optSPMYes, this, &frmModifyProperty::optSPMYes_Click);

    // "Values".
    ConnectOption(ui->optConcentrationConstant, this, &frmModifyProperty::optConcentrationConstant_Click);
    ConnectOption(ui->optConcentrationOld, this, &frmModifyProperty::optConcentrationOld_Click);
    ConnectOption(ui->optConcentrationBoxes, this, &frmModifyProperty::optConcentrationBoxes_Click);
    ConnectOption(ui->optConcentrationLayers, this, &frmModifyProperty::optConcentrationLayers_Click);
    ConnectOption(ui->optConcentrationFile, this, &frmModifyProperty::optConcentrationFile_Click);
    ConnectCheckBox(ui->CheckMinConcentration, this, &frmModifyProperty::CheckMinConcentration_Click);
    ConnectCheckBox(ui->CheckBoundaryInitialization, this,
                    &frmModifyProperty::CheckBoundaryInitialization_Click);
    ConnectCheckBox(ui->CheckFileUpwardsDownwards, this, &frmModifyProperty::CheckFileUpwardsDownwards_Click);
    ConnectCheckBox(ui->CheckOneVerticalProfile, this, &frmModifyProperty::CheckOneVerticalProfile_Click);
    connect(ui->cmdBrowseBoxesFile, &QPushButton::clicked, this,
            &frmModifyProperty::cmdBrowseBoxesFile_Click);
    connect(ui->cmdBrowseFileConcentration, &QPushButton::clicked, this,
            &frmModifyProperty::cmdBrowseFileConcentration_Click);

    // "Evolution".
    ConnectCheckBox(ui->CheckAdvectionDiffusion, this, &frmModifyProperty::CheckAdvectionDiffusion_Click);
    ConnectCheckBox(ui->CheckWQM, this, &frmModifyProperty::CheckWQM_Click);
    ConnectCheckBox(ui->CheckPartition, this, &frmModifyProperty::CheckPartition_Click);
    ConnectCheckBox(ui->CheckDischarges, this, &frmModifyProperty::CheckDischarges_Click);
    ConnectCheckBox(ui->CheckSurfaceFluxes, this, &frmModifyProperty::CheckSurfaceFluxes_Click);
    ConnectCheckBox(ui->CheckVerticalMovement, this, &frmModifyProperty::CheckVerticalMovement_Click);
    ConnectCheckBox(ui->CheckSedimentFluxes, this, &frmModifyProperty::CheckSedimentFluxes_Click);
    ConnectCheckBox(ui->CheckBottomFluxes, this, &frmModifyProperty::CheckBottomFluxes_Click);
    ConnectCheckBox(ui->CheckDataAssimilation, this, &frmModifyProperty::CheckDataAssimilation_Click);
    ConnectCheckBox(ui->CheckDischargesTracking, this, &frmModifyProperty::CheckDischargesTracking_Click);
    ConnectCheckBox(ui->CheckIrrigation, this, &frmModifyProperty::CheckIrrigation_Click);
    ConnectCheckBox(ui->CheckUseDTInterval, this, &frmModifyProperty::CheckUseDTInterval_Click);

    // "Output".
    ConnectOption(ui->optTimeSerieYes, this, &frmModifyProperty::optTimeSerieYes_Click);
    ConnectOption(ui->optTimeSerieNo, this, &frmModifyProperty::optTimeSerieNo_Click);
    ConnectOption(ui->optBoxTimeSerieYes, this, &frmModifyProperty::optBoxTimeSerieYes_Click);
    ConnectOption(ui->optBoxTimeSerieNo, this, &frmModifyProperty::optBoxTimeSerieNo_Click);
    ConnectOption(ui->optHDFYes, this, &frmModifyProperty::optHDFYes_Click);
    ConnectOption(ui->optHDFNo, this, &frmModifyProperty::optHDFNo_Click);
    ConnectOption(ui->optStatisticsYes, this, &frmModifyProperty::optStatisticsYes_Click);
    ConnectOption(ui->optStatisticsNo, this, &frmModifyProperty::optStatisticsNo_Click);
    connect(ui->cmdBrowseStatisticsFile, &QPushButton::clicked, this,
            &frmModifyProperty::cmdBrowseStatisticsFile_Click);
}

// The order matters. The selected name is needed before the block is read, the block must be read
// before GetPropertyRecord fills record, and the controls can only be loaded from a filled record.
void frmModifyProperty::Form_Load() {
    MakeTopmost(*this);
    propertyName = ModuleProperty_GetSelectedPropertyName();
    ModuleDataHandler_ReReadUntilClean();
    ModuleProperty_ReadPropertyBlock(propertyName);
    ModuleProperty_GetPropertyRecord(record);
    // Filling the controls also rewrites parts of record through the handlers. For example,
    // ComboUnits_Click recomputes ISCoef, so from here on the working copy is what the controls
    // show.
    LoadRecordIntoControls();
    // Runs after the ID tab so that it can keep the units text LoadIDTab put into the combo box.
    FillUnitsCombo();
    InitializeCaptionAndTabs();
}

void frmModifyProperty::LoadRecordIntoControls() {
    LoadIDTab();
    LoadValuesTab();
    LoadEvolutionTab();
    LoadOutputTab();
}

void frmModifyProperty::FillUnitsCombo() {
    // Adding the first item to an empty combo box would replace its text with
    // that item; the text the ID loader put there stays.
    const QString units = ui->ComboUnits->currentText();
    for (const char* item : {"mg/l", "ug/l", "g/l", TemperatureUnits, SalinityUnits})
        ui->ComboUnits->addItem(FromLatin1(item));
    // Clearing the index leaves no list entry selected, and the edit text set next is the only
    // content. Nothing here runs ComboUnits_Click, so Units and ISCoef stay as LoadIDTab left
    // them.
    ui->ComboUnits->setCurrentIndex(-1);
    ui->ComboUnits->setEditText(units);
}

void frmModifyProperty::InitializeCaptionAndTabs() {
    // Uses propertyName, the name fetched at load, not record.Identity.Name.
    setWindowTitle(QStringLiteral("Modifying ") + FromLatin1(propertyName));
    ui->txtboxPropertyName->setText(FromLatin1(propertyName));
    // Shows the ID frame to match tab 0, which is current after construction; the other frames
    // stay hidden until TabStrip_Click switches tabs.
    ui->FrameID->show();
    ui->FrameValues->hide();
    ui->FrameEvolution->hide();
    ui->FrameOutput->hide();
}

// Chooses the frame by caption, not by index, so the order of the tabs does not matter. A caption
// outside the four returns early and leaves every frame as it was.
void frmModifyProperty::TabStrip_Click() {
    const QString caption = ui->TabStrip->tabText(ui->TabStrip->currentIndex());
    QWidget* frames[] = {ui->FrameID, ui->FrameValues, ui->FrameEvolution, ui->FrameOutput};
    QWidget* shown = nullptr;
    if (caption == QLatin1String("ID")) shown = ui->FrameID;
    else if (caption == QLatin1String("Values")) shown = ui->FrameValues;
    else if (caption == QLatin1String("Evolution")) shown = ui->FrameEvolution;
    else if (caption == QLatin1String("Output")) shown = ui->FrameOutput;
    if (!shown) return;
    // Hiding the others before showing the chosen frame leaves exactly one of the four frames
    // visible.
    for (QWidget* frame : frames)
        if (frame != shown) frame->hide();
    shown->show();
}

void frmModifyProperty::cmdOK_Click() {
    bool ok = false;
    // ValidateAndStore reads the text boxes into record. On the first missing value it shows a
    // message and leaves ok false, so the window stays open for correction.
    ValidateAndStore(ok);
    if (!ok) return;
    // The working copy is handed back before the write, since the write below takes no record
    // argument.
    ModuleProperty_SetPropertyRecord(record);
    // When the block could not be written the editor stays open with the
    // user's entries, so that they are not lost with the window.
    if (!ModuleProperty_WritePropertyBlock()) return;
    // accept closes the modal dialog with the Accepted result only after the block has been
    // written.
    accept();
}

// Nothing is handed back or written. The changes the handlers made stay in the working copy only,
// which WorkingCopy still returns.
void frmModifyProperty::cmdCancel_Click() { reject(); }

// The parameter dialogs: each is loaded, then shown modally; nothing else.
void frmModifyProperty::cmdAdvDifParameters_Click() { ShowModal<frmAdvDifParameters>(this); }

void frmModifyProperty::cmdFreeVertMovParameters_Click() { ShowModal<frmVertMovParameters>(this); }

void frmModifyProperty::cmdRadParameters_Click() { ShowModal<frmRadiationParameters>(this); }

// "Water Quality" and "Partition Parameters" have no dialog.
void frmModifyProperty::cmdWQM_Click() {}
void frmModifyProperty::cmdPartitionParameters_Click() {}

}  // namespace selvane
