#pragma once
// The advection-diffusion parameters of the selected property. Works on a
// copy of the current AdvectionDiffusionRecord and hands it back on OK only;
// the record reaches the data file when the property editor writes the block.

#include "datafile/PropertyRecords.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QRadioButton;

namespace Ui {
class frmAdvDifParameters;
}

namespace selvane {

class frmAdvDifParameters final : public QDialog {
    Q_OBJECT

public:
    explicit frmAdvDifParameters(QWidget* parent = nullptr);
    ~frmAdvDifParameters() override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void CheckNullDiff_Click();
    void CheckNumericalStability_Click();
    // One of the two options of a weight field: 1.0 (upwind, explicit) or 0.0.
    void WeightOption_Click(QRadioButton* option, float& field, float weight);
    void BoundaryOption_Click(std::int16_t code);

    void SelectBoundaryOption(std::int16_t code);
    void SetBoundaryFlag(std::int16_t code);
    void LoadControls();
    bool ValidateAndStore();

    QRadioButton* BoundaryOption(std::int16_t code) const;

    std::unique_ptr<Ui::frmAdvDifParameters> ui;
    AdvectionDiffusionRecord record;
    std::string propertyName;
};

}  // namespace selvane
