#pragma once
// "Global Options": the reference density of sea water (REFERENCE_DENSITY)
// and the density formula (DENSITY_METHOD), two global keywords of the data
// file. Reads both from the freshly re-read file at load and writes both on
// every OK.

#include <QDialog>

#include <memory>

namespace Ui {
class frmGlobalOptions;
}

namespace selvane {

class frmGlobalOptions final : public QDialog {
    Q_OBJECT

public:
    explicit frmGlobalOptions(QWidget* parent = nullptr);
    ~frmGlobalOptions() override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void optLeendertse_Click();
    void optUnesco_Click();
    void optLinear_Click();

    void LoadGlobalOptions();
    void SaveGlobalOptions(bool& ok);

    std::unique_ptr<Ui::frmGlobalOptions> ui;
    float density = 0;
    bool leendertse = false;
    bool unesco = false;
    bool linear = false;
};

}  // namespace selvane
