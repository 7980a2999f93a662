/*
 * Edits the radiation keywords of the data file: the long-wave and short-wave extinction types,
 * their coefficients and shares, and, for the file type, the extinction file and its two column
 * numbers. Form_Load fills the controls from the file's global keywords, or from the defaults when
 * a keyword is absent. The option handlers enable the boxes each type needs and empty the others.
 * OK checks the entries and writes them one keyword at a time through the data handler, closing
 * only when every write succeeds.
 */
#include "windows/frmRadiationParameters.h"

#include "ui_frmRadiationParameters.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/KeywordLine.h"
#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/NumberFormat.h"
#include "datafile/OpenFileDialog.h"
#include "windows/ParameterBoxes.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"

#include <array>
#include <cmath>
#include <optional>

namespace selvane {
namespace {

// The keywords' defaults when the file does not hold them.
constexpr float DefaultLWCoef = 1.0f / 3.0f;
// The two default shares add up to exactly 1, which the check on OK requires.
constexpr float DefaultLWShare = 0.4f;
constexpr float DefaultSWCoef = 1.0f / 20.0f;
constexpr float DefaultSWShare = 0.6f;

// How far the two shares may miss 1 in sum.
constexpr float ShareTolerance = 0.001f;

void Refuse(const char* message) { ShowMessage(message, MessageIcon::Exclamation); }

// A column box's number, rounded to the nearest whole number (halves to the
// even one); nothing when it does not fit a 16-bit column number.
std::optional<std::int16_t> ColumnNumber(const QString& text) {
    // nearbyint rounds in the current rounding mode, by default to the nearest value with halves
    // to even: 2.5 gives 2 and 3.5 gives 4. The negated range test also rejects NaN, and 40000
    // gives nothing.
    const float rounded = std::nearbyint(ParameterNumberValue(text));
    if (!(rounded >= -32768.0f && rounded <= 32767.0f)) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Every numeric keyword is written through this one formatter.
std::string Number(float value) { return FormatShortDecimal(value); }

}  // namespace

frmRadiationParameters::frmRadiationParameters(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRadiationParameters>()) {
    SetUpWindow(*this, *ui);

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmRadiationParameters::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmRadiationParameters::cmdCancel_Click);
    connect(ui->cmdSetExtinctionFile, &QPushButton::clicked, this,
            &frmRadiationParameters::cmdSetExtinctionFile_Click);
    // The buttons are listed in code order, the button for code c at index c - 1. Both this loop
    // and SWOption_Click rely on that order.
    const std::array<QRadioButton*, 6> swOptions = {ui->optConstant,       ui->optParsonsOcean,
                                                    ui->optPortelaTagus,   ui->optValdemarEstuary,
                                                    ui->optParsonsPortela, ui->optSWExtTypeFromFile};
    // code is captured by value, so each button keeps its own code.
    for (std::int16_t code = Constant; code <= FromFile; ++code)
        ConnectOption(swOptions[code - 1], this, [this, code] { SWOption_Click(code); });
    ConnectOption(ui->optLWExtTypeConstant, this, &frmRadiationParameters::optLWExtTypeConstant_Click);
    ConnectOption(ui->optLWExtTypeFromFile, this, &frmRadiationParameters::optLWExtTypeFromFile_Click);

    Form_Load();
}

frmRadiationParameters::~frmRadiationParameters() = default;

void frmRadiationParameters::Form_Load() {
    MakeTopmost(*this);
    setWindowTitle(QStringLiteral("Radiation parameters"));
    LoadFromDataFile();
}

void frmRadiationParameters::LoadFromDataFile() {
    // The order matters: the short-wave type comes last, so that its handler
    // empties the coefficient box of the formula types again.
    SelectLWExtinctionType(GlobalInteger("LW_EXTINCTION_TYPE", Constant));

    // Each box shows the file's value or the default. The short-wave handler below may empty the
    // coefficient box again.
    lwCoef = GlobalSingle("LW_EXTINCTION_COEF", DefaultLWCoef);
    ui->txtboxLWExtCoef->setText(ParameterNumberText(lwCoef));
    lwShare = GlobalSingle("LW_PERCENTAGE", DefaultLWShare);
    ui->txtboxLWExtPercentage->setText(ParameterNumberText(lwShare));
    swCoef = GlobalSingle("SW_EXTINCTION_COEF", DefaultSWCoef);
    ui->txtboxSWExtCoef->setText(ParameterNumberText(swCoef));
    swShare = GlobalSingle("SW_PERCENTAGE", DefaultSWShare);
    ui->txtboxSWExtPercentage->setText(ParameterNumberText(swShare));

    SelectSWExtinctionType(GlobalInteger("SW_EXTINCTION_TYPE", Constant));

    // For the other types the file name and the column keywords are not read, and their boxes stay
    // empty and disabled.
    if (swType != FromFile) return;
    extinctionFileName = GlobalText("SW_LW_EXTINCTION_FILE", "");
    // An empty file name falls back to Constant, which turns the file controls off again.
    if (!extinctionFileName.empty()) {
        ui->txtboxExtFileName->setText(FromLatin1(extinctionFileName));
        SWOption_Click(FromFile);
    } else {
        ui->txtboxExtFileName->clear();
        SWOption_Click(Constant);
    }
    // A missing column keyword reads as 0.
    swColumn = GlobalInteger("SW_EXTINCTION_COLUMN", 0);
    ui->txtboxSWColumn->setText(ParameterNumberText(swColumn));
    lwColumn = GlobalInteger("LW_EXTINCTION_COLUMN", 0);
    ui->txtboxLWColumn->setText(ParameterNumberText(lwColumn));
}

void frmRadiationParameters::EnableExtinctionFileControls(bool on) {
    ui->FrameExtTypeFromFile->setEnabled(on);
    ui->cmdSetExtinctionFile->setEnabled(on);
    ui->txtboxExtFileName->setEnabled(on);
    ui->lblSWColumn->setEnabled(on);
    ui->lblLWColumn->setEnabled(on);
    EnableTextBox(ui->txtboxSWColumn, on);
    EnableTextBox(ui->txtboxLWColumn, on);
    // Switching off also empties the column boxes, so no stale number remains when they are
    // enabled again.
    if (!on) {
        ui->txtboxSWColumn->clear();
        ui->txtboxLWColumn->clear();
    }
}

void frmRadiationParameters::SWOption_Click(std::int16_t code) {
    const std::array<QRadioButton*, 6> options = {ui->optConstant,       ui->optParsonsOcean,
                                                  ui->optPortelaTagus,   ui->optValdemarEstuary,
                                                  ui->optParsonsPortela, ui->optSWExtTypeFromFile};
    // code must lie in 1..6 for this index. SelectSWExtinctionType clamps values read from the
    // file.
    Select(options[code - 1]);
    swType = code;
    // The coefficient is typed only for Constant; the formulas compute it and
    // a file holds it.
    const bool typed = code == Constant;
    ui->FrameSWExtCoef->setEnabled(typed);
    ui->lblSWCoef->setEnabled(typed);
    EnableTextBox(ui->txtboxSWExtCoef, typed);
    if (!typed) ui->txtboxSWExtCoef->clear();
    EnableExtinctionFileControls(code == FromFile);
}

void frmRadiationParameters::optLWExtTypeConstant_Click() {
    Select(ui->optLWExtTypeConstant);
    ui->FrameLWExtCoef->setEnabled(true);
    ui->lblLWExtCoef->setEnabled(true);
    EnableTextBox(ui->txtboxLWExtCoef, true);
    // The file controls are shared by both wave types, so whichever handler runs last decides
    // whether they are enabled.
    EnableExtinctionFileControls(false);
    lwType = Constant;
}

void frmRadiationParameters::optLWExtTypeFromFile_Click() {
    Select(ui->optLWExtTypeFromFile);
    ui->FrameLWExtCoef->setEnabled(false);
    ui->lblLWExtCoef->setEnabled(false);
    EnableTextBox(ui->txtboxLWExtCoef, false);
    ui->txtboxLWExtCoef->clear();
    EnableExtinctionFileControls(true);
    lwType = FromFile;
}

void frmRadiationParameters::SelectSWExtinctionType(std::int16_t code) {
    // Codes outside the range, for example 0 or 9, show as Constant.
    SWOption_Click(code >= Constant && code <= FromFile ? code : Constant);
}

void frmRadiationParameters::SelectLWExtinctionType(std::int16_t code) {
    // Every code other than FromFile shows as Constant.
    if (code == FromFile) optLWExtTypeFromFile_Click();
    else optLWExtTypeConstant_Click();
}

void frmRadiationParameters::cmdSetExtinctionFile_Click() {
    // After the browse, the box is set to whatever extinctionFileName now holds.
    ModuleBrowseForFile_BrowseForFile("light extinction coefficient", extinctionFileName, "");
    ui->txtboxExtFileName->setText(FromLatin1(extinctionFileName));
}

void frmRadiationParameters::cmdOK_Click() {
    if (ValidateAndWrite()) accept();
}

void frmRadiationParameters::cmdCancel_Click() { reject(); }

// A write that fails has shown its message: the rest is not tried, and the
// dialog stays open with the user's entries.
bool frmRadiationParameters::ValidateAndWrite() {
    // Both types must be from file, or neither. For example, long wave from file with short wave
    // Constant is refused before anything is written.
    if ((lwType == FromFile) != (swType == FromFile)) {
        Refuse(
            "When initialization of the light extinction coefficient is set from file, both short "
            "and long wave components must be set from file.");
        return false;
    }

    // Keywords are written as each one passes its check. A later refusal does not undo the writes
    // already made here.
    if (!ModuleDataHandler_SetGlobalKeyword("LW_EXTINCTION_TYPE", Number(lwType))) return false;
    if (lwType == Constant) {
        if (ui->txtboxLWExtCoef->text().isEmpty()) {
            Refuse("Please define long wave light extinction coefficient.");
            return false;
        }
        lwCoef = ParameterNumberValue(ui->txtboxLWExtCoef->text());
        if (!ModuleDataHandler_SetGlobalKeyword("LW_EXTINCTION_COEF", Number(lwCoef))) return false;
    } else {
        // A long wave taken from file has no coefficient, so its keyword is removed.
        if (!ModuleDataHandler_RemoveGlobalKeyword("LW_EXTINCTION_COEF")) return false;
    }

    if (!ModuleDataHandler_SetGlobalKeyword("SW_EXTINCTION_TYPE", Number(swType))) return false;
    if (ui->txtboxLWExtPercentage->text().isEmpty()) {
        Refuse("Please define long wave percentage.");
        return false;
    }
    lwShare = ParameterNumberValue(ui->txtboxLWExtPercentage->text());
    if (!ModuleDataHandler_SetGlobalKeyword("LW_PERCENTAGE", Number(lwShare))) return false;

    if (swType == Constant) {
        if (ui->txtboxSWExtCoef->text().isEmpty()) {
            Refuse("Please define short wave light extinction coefficient.");
            return false;
        }
        swCoef = ParameterNumberValue(ui->txtboxSWExtCoef->text());
        if (!ModuleDataHandler_SetGlobalKeyword("SW_EXTINCTION_COEF", Number(swCoef))) return false;
    } else {
        if (!ModuleDataHandler_RemoveGlobalKeyword("SW_EXTINCTION_COEF")) return false;
    }

    if (ui->txtboxSWExtPercentage->text().isEmpty()) {
        Refuse("Please define short wave percentage.");
        return false;
    }
    swShare = ParameterNumberValue(ui->txtboxSWExtPercentage->text());
    if (!ModuleDataHandler_SetGlobalKeyword("SW_PERCENTAGE", Number(swShare))) return false;

    // Added and compared in single precision.
    const float sum = lwShare + swShare;
    // The shares are already written when this check runs. 0.4 + 0.6 passes; 0.45 + 0.6 = 1.05
    // misses 1 by 0.05 and is refused.
    if (std::fabs(sum - 1.0f) > ShareTolerance) {
        Refuse("Long wave percentage plus short wave percentage must equal 1.");
        return false;
    }

    // Without a file type, the file name and both column keywords are removed, and each removal
    // must succeed.
    if (swType != FromFile) {
        if (!ModuleDataHandler_RemoveGlobalKeyword("SW_LW_EXTINCTION_FILE")) return false;
        if (!ModuleDataHandler_RemoveGlobalKeyword("SW_EXTINCTION_COLUMN")) return false;
        if (!ModuleDataHandler_RemoveGlobalKeyword("LW_EXTINCTION_COLUMN")) return false;
        return true;
    }

    if (ui->txtboxExtFileName->text().isEmpty()) {
        Refuse("Please define light extinction coefficient file.");
        return false;
    }
    // Blanks are trimmed from the name before it is written.
    extinctionFileName = TrimBlanks(ToLatin1(ui->txtboxExtFileName->text()));
    if (!ModuleDataHandler_SetGlobalKeyword("SW_LW_EXTINCTION_FILE", extinctionFileName)) return false;

    // The entries are const, but column is a reference, so assigning through it updates swColumn
    // or lwColumn.
    const struct {
        QLineEdit* box;
        std::int16_t& column;
        const char* keyword;
        const char* emptyMessage;
        const char* rangeMessage;
    } columns[] = {
        {ui->txtboxSWColumn, swColumn, "SW_EXTINCTION_COLUMN",
         "Please define short wave light extinction coefficient column.",
         "Please define short wave light extinction coefficient column from -32768 to 32767."},
        {ui->txtboxLWColumn, lwColumn, "LW_EXTINCTION_COLUMN",
         "Please define long wave light extinction coefficient column.",
         "Please define long wave light extinction coefficient column from -32768 to 32767."},
    };
    for (const auto& entry : columns) {
        // An empty box gets its own message; only filled boxes reach the range check.
        if (entry.box->text().isEmpty()) {
            Refuse(entry.emptyMessage);
            return false;
        }
        const std::optional<std::int16_t> column = ColumnNumber(entry.box->text());
        if (!column) {
            Refuse(entry.rangeMessage);
            return false;
        }
        // The member is updated before its keyword is written, so it holds the value even if that
        // write fails.
        entry.column = *column;
        if (!ModuleDataHandler_SetGlobalKeyword(entry.keyword, Number(entry.column))) return false;
    }
    return true;
}

}  // namespace selvane
