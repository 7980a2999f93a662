#pragma once
// "Radiation parameters": the nine global keywords of light extinction, the
// extinction type, coefficient and share of the short-wave and the long-wave
// part of the radiation, and the file and columns both coefficients come from
// when they are read from a file.
//
// Reads the keywords from the data-file image as last read (the property
// editor that opens it has just read the file) and writes every accepted
// value at once; OK checks and writes in one pass in a fixed order, and what
// was written before a failed check stays in the file.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class frmRadiationParameters;
}

namespace selvane {

class frmRadiationParameters final : public QDialog {
    Q_OBJECT

public:
    explicit frmRadiationParameters(QWidget* parent = nullptr);
    ~frmRadiationParameters() override;

    // Extinction type codes.
    static constexpr std::int16_t Constant = 1;
    static constexpr std::int16_t ParsonsOcean = 2;
    static constexpr std::int16_t PortelaTagus = 3;
    static constexpr std::int16_t ValdemarEstuary = 4;
    static constexpr std::int16_t ParsonsPortela = 5;
    static constexpr std::int16_t FromFile = 6;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSetExtinctionFile_Click();
    void EnableExtinctionFileControls(bool on);
    // The short-wave options, codes 1 to 6.
    void SWOption_Click(std::int16_t code);
    void optLWExtTypeConstant_Click();
    void optLWExtTypeFromFile_Click();
    void SelectSWExtinctionType(std::int16_t code);
    void SelectLWExtinctionType(std::int16_t code);

    void LoadFromDataFile();
    bool ValidateAndWrite();

    std::int16_t lwType = Constant;
    std::int16_t swType = Constant;
    float lwCoef = 0;
    float lwShare = 0;
    float swCoef = 0;
    float swShare = 0;
    std::string extinctionFileName;
    std::int16_t swColumn = 0;
    std::int16_t lwColumn = 0;

    std::unique_ptr<Ui::frmRadiationParameters> ui;
};

}  // namespace selvane
