#pragma once
// frmModifyProperty: the property editor. Opened modally from the main window
// for the selected property, it reads that property's block from the freshly
// re-read data file into a working copy of the property record, shows it on
// the tabs "ID", "Values", "Evolution" and "Output", and on OK checks every
// tab, hands the copy back and writes the block. Cancel writes nothing.
//
// Every control writes the working copy as soon as it is clicked. A check box
// changed by the program has the same effect as the user's click (its handler
// runs), and setting a box to the value it already has does nothing; an option
// selected by the program runs that option's handler.

#include "datafile/PropertyRecords.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace Ui {
class frmModifyProperty;
}

namespace selvane {

class frmModifyProperty : public QDialog {
    Q_OBJECT

public:
    // Creates the window and loads it (Form_Load) for the property selected
    // in the main window: the loaders may show messages and open the file
    // dialog before the window is shown. Show it with ShowModal.
    explicit frmModifyProperty(QWidget* parent = nullptr);
    ~frmModifyProperty() override;

    // The working copy as the controls have left it.
    const PropertyRecord& WorkingCopy() const { return record; }

private:
    // Window events.
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void TabStrip_Click();
    void cmdAdvDifParameters_Click();
    void cmdFreeVertMovParameters_Click();
    void cmdRadParameters_Click();
    void cmdWQM_Click();
    void cmdPartitionParameters_Click();

    void LoadRecordIntoControls();
    void FillUnitsCombo();
    void InitializeCaptionAndTabs();
    void ValidateAndStore(bool& ok);

    // "ID" tab.
    void LoadIDTab();
    void ComboUnits_Click();
    void optDissolved_Click();
    void optParticulate_Click();
    void optSPMNo_Click();
    void optSPMYes_Click();

    // "Values" tab.
    enum class ConcentrationMethod { Constant, Old, Boxes, Layers, File };
    void LoadValuesTab();
    void SetConcentrationMethod(ConcentrationMethod method);
    void optConcentrationConstant_Click();
    void optConcentrationOld_Click();
    void optConcentrationBoxes_Click();
    void optConcentrationLayers_Click();
    void optConcentrationFile_Click();
    void CheckMinConcentration_Click();
    void CheckBoundaryInitialization_Click();
    void CheckFileUpwardsDownwards_Click();
    void CheckOneVerticalProfile_Click();
    void cmdBrowseBoxesFile_Click();
    void cmdBrowseFileConcentration_Click();

    // "Evolution" tab.
    void LoadEvolutionTab();
    void CheckAdvectionDiffusion_Click();
    void CheckWQM_Click();
    void CheckPartition_Click();
    void CheckDischarges_Click();
    void CheckSurfaceFluxes_Click();
    void CheckVerticalMovement_Click();
    void CheckSedimentFluxes_Click();
    void CheckBottomFluxes_Click();
    void CheckDataAssimilation_Click();
    void CheckDischargesTracking_Click();
    void CheckIrrigation_Click();
    void CheckUseDTInterval_Click();

    // "Output" tab.
    void LoadOutputTab();
    void optTimeSerieYes_Click();
    void optTimeSerieNo_Click();
    void optBoxTimeSerieYes_Click();
    void optBoxTimeSerieNo_Click();
    void optHDFYes_Click();
    void optHDFNo_Click();
    void optStatisticsYes_Click();
    void optStatisticsNo_Click();
    void cmdBrowseStatisticsFile_Click();

    using Handler = void (frmModifyProperty::*)();
    void ConnectControls();
    // Clears a check box that a handler disables, and runs the box's handler
    // even when the box was clear already, so that the record field behind it
    // always agrees with the cleared box.
    void ClearCheckBox(QCheckBox* box, Handler handler);
    // Lets the user pick a file and puts the chosen path into the box; on
    // cancel the box keeps its text.
    void BrowseInto(QLineEdit* box, const std::string& kind);

    std::unique_ptr<Ui::frmModifyProperty> ui;
    std::string propertyName;
    PropertyRecord record;
};

}  // namespace selvane
