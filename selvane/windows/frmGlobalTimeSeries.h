#pragma once
// "Global Time Series": the global output keywords of the data file, the
// time-series interval DT_OUTPUT_TIME, the HDF output instants OUTPUT_TIME
// and the box-flux keywords BOXFLUXES, BOXFLUXESHDFFILE and BOXWQRATES.
//
// OK checks and writes in one pass in a fixed order; a failed check shows its
// message and keeps the window open, and what was written before it stays in
// the file.

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class frmGlobalTimeSeries;
}

namespace selvane {

class frmGlobalTimeSeries final : public QDialog {
    Q_OBJECT

public:
    explicit frmGlobalTimeSeries(QWidget* parent = nullptr);
    ~frmGlobalTimeSeries() override;

    // The preset HDF boxes-file name that choosing box fluxes puts in its box.
    static constexpr const char* PresetHDFBoxesFile = "..\\res\\WaterPropertiesBoxes.hdf";

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSelectPoints_Click();
    void cmdBrowseBoxFileName_Click();
    void optBoxFluxesYes_Click();
    void optBoxFluxesNo_Click();
    void optBoxWQRatesYes_Click();
    void optBoxWQRatesNo_Click();

    void LoadTimeSerieInterval();
    void LoadHDFOutputTimes();
    void LoadBoxFluxes();
    bool ValidateAndWrite();

    std::unique_ptr<Ui::frmGlobalTimeSeries> ui;
    float timeSerieInterval = 0;
    float hdfFirstInstant = 0;
    float hdfInterval = 0;
    bool boxFluxes = false;
    bool boxWQRates = false;
    std::string boxesFilePath;
    std::string hdfBoxesFileName;
};

}  // namespace selvane
