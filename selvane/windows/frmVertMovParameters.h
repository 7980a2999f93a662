#pragma once
// The free vertical movement (settling) parameters of the selected property.
// Works on a copy of the current FreeVerticalMovementRecord and hands it back
// on OK only; the record reaches the data file when the property editor
// writes the block.

#include "datafile/PropertyRecords.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class frmVertMovParameters;
}

namespace selvane {

class frmVertMovParameters final : public QDialog {
    Q_OBJECT

public:
    explicit frmVertMovParameters(QWidget* parent = nullptr);
    ~frmVertMovParameters() override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void CheckConstantWSValue_Click();
    void CheckSaltInt_Click();
    void optExplicit_Click();
    void optImplicit_Click();

    void LoadControls();
    bool ValidateAndStore();

    std::unique_ptr<Ui::frmVertMovParameters> ui;
    FreeVerticalMovementRecord record;
    std::string propertyName;
};

}  // namespace selvane
