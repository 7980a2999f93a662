/*
 * Edits the global output keywords: the time-series interval, the HDF output instants and the
 * box-flux settings. Form_Load re-reads the data file, and each Load step enables its controls
 * only when the matching output keyword is on somewhere, then fills them. The option handlers keep
 * the box-flux controls, frames and member flags in step with the checked options. OK runs
 * ValidateAndWrite, which reads only the enabled boxes, removes the keywords of disabled ones, and
 * stops at the first refusal or failed write.
 */
#include "windows/frmGlobalTimeSeries.h"

#include "ui_frmGlobalTimeSeries.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/KeywordLine.h"
#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/NumberFormat.h"
#include "datafile/OpenFileDialog.h"
#include "datafile/PropertyRecords.h"
#include "windows/ParameterBoxes.h"
#include "windows/TextBoxNumbers.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"

#include <optional>

namespace selvane {
namespace {

// Every refusal in this window is shown as an exclamation message.
void Refuse(const char* message) { ShowMessage(message, MessageIcon::Exclamation); }

// The number of an enabled time box; a refusal (and nothing) when the box is
// empty or holds no number.
std::optional<float> TimeBoxValue(const QLineEdit* box, const char* emptyMessage,
                                  const char* notNumberMessage) {
    // Empty text and text that isn't a number get different messages, so "abc" gets
    // notNumberMessage.
    if (box->text().isEmpty()) {
        Refuse(emptyMessage);
        return std::nullopt;
    }
    // When the text isn't a number, the empty optional is passed on to the caller.
    std::optional<float> value = LocaleNumberValue(box->text());
    if (!value) Refuse(notNumberMessage);
    return value;
}

}  // namespace

frmGlobalTimeSeries::frmGlobalTimeSeries(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmGlobalTimeSeries>()) {
    SetUpWindow(*this, *ui);

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmGlobalTimeSeries::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmGlobalTimeSeries::cmdCancel_Click);
    connect(ui->cmdSelectPoints, &QPushButton::clicked, this, &frmGlobalTimeSeries::cmdSelectPoints_Click);
    connect(ui->cmdBrowseBoxFileName, &QPushButton::clicked, this,
            &frmGlobalTimeSeries::cmdBrowseBoxFileName_Click);
    ConnectOption(ui->optBoxFluxesYes, this, &frmGlobalTimeSeries::optBoxFluxesYes_Click);
    ConnectOption(ui->optBoxFluxesNo, this, &frmGlobalTimeSeries::optBoxFluxesNo_Click);
    ConnectOption(ui->optBoxWQRatesYes, this, &frmGlobalTimeSeries::optBoxWQRatesYes_Click);
    ConnectOption(ui->optBoxWQRatesNo, this, &frmGlobalTimeSeries::optBoxWQRatesNo_Click);

    Form_Load();
}

frmGlobalTimeSeries::~frmGlobalTimeSeries() = default;

void frmGlobalTimeSeries::Form_Load() {
    MakeTopmost(*this);
    // Re-read before loading so the boxes show what the file holds now.
    ModuleDataHandler_ReReadUntilClean();
    LoadTimeSerieInterval();
    LoadHDFOutputTimes();
    LoadBoxFluxes();
}

void frmGlobalTimeSeries::LoadTimeSerieInterval() {
    // When no TIME_SERIE keyword is on, the box is disabled and emptied, and OK then removes
    // DT_OUTPUT_TIME.
    const bool on = ModuleDataHandler_IsKeywordOnAnywhere("TIME_SERIE");
    ui->FrameDTInterval->setEnabled(on);
    ui->lblDTOutPutTime->setEnabled(on);
    EnableTextBox(ui->txtboxDT_Output_time, on);
    if (!on) {
        ui->txtboxDT_Output_time->clear();
        return;
    }
    // Using NotSetValue as the default marks a missing keyword, so the box stays empty instead of
    // showing a number.
    timeSerieInterval = GlobalSingle("DT_OUTPUT_TIME", NotSetValue);
    ui->txtboxDT_Output_time->setText(
        timeSerieInterval == NotSetValue ? QString() : TextBoxNumberText(timeSerieInterval));
}

void frmGlobalTimeSeries::LoadHDFOutputTimes() {
    const bool on = ModuleDataHandler_IsKeywordOnAnywhere("OUTPUT_HDF");
    EnableTextBox(ui->txtDTOutputHDF, on);
    EnableTextBox(ui->txtFirstOutputHDF, on);
    ui->lblDTOutputHDF->setEnabled(on);
    ui->lblFirstOutputHDF->setEnabled(on);
    // The boxes keep whatever text they hold, but OK ignores disabled boxes and removes
    // OUTPUT_TIME.
    if (!on) return;

    // OUTPUT_TIME holds the first instant and the interval, blank separated;
    // with more values the first and the last count. A lone value is the
    // first instant, and the interval is left for the user to give.
    const std::string value = GlobalText("OUTPUT_TIME", "");
    if (value.empty()) return;
    const std::string values = TrimBlanks(value);
    // "0 3600" gives first 0 and interval 3600, and "0 60 3600" gives 0 and 3600, while "100"
    // fills only the first box.
    const std::size_t firstBlank = values.find(' ');
    // With no blank, firstBlank is npos and substr takes the whole string.
    hdfFirstInstant = LeadingNumberSingle(values.substr(0, firstBlank));
    ui->txtFirstOutputHDF->setText(TextBoxNumberText(hdfFirstInstant));
    if (firstBlank == std::string::npos) return;
    // rfind finds the last blank, so several blanks between two values still yield the last one.
    hdfInterval = LeadingNumberSingle(values.substr(values.rfind(' ') + 1));
    ui->txtDTOutputHDF->setText(TextBoxNumberText(hdfInterval));
}

void frmGlobalTimeSeries::LoadBoxFluxes() {
    // With no BOX_TIME_SERIE on anywhere, box fluxes are switched off and their boxes emptied.
    if (!ModuleDataHandler_IsKeywordOnAnywhere("BOX_TIME_SERIE")) {
        ui->txtboxBoxFluxesFileName->clear();
        optBoxFluxesNo_Click();
        boxWQRates = false;
        optBoxWQRatesNo_Click();
        return;
    }
    boxesFilePath = GlobalText("BOXFLUXES", "");
    ui->txtboxBoxFluxesFileName->setText(FromLatin1(boxesFilePath));
    // This handler fills the HDF box with the preset name, so the stored BOXFLUXESHDFFILE is read
    // afterwards to replace it.
    optBoxFluxesYes_Click();
    hdfBoxesFileName = GlobalText("BOXFLUXESHDFFILE", "");
    ui->txtboxHDFBoxesOutputFile->setText(FromLatin1(hdfBoxesFileName));
    // Only the value 1 selects Yes; an absent keyword or any other value selects No.
    if (GlobalInteger("BOXWQRATES", 0) == 1) optBoxWQRatesYes_Click();
    else optBoxWQRatesNo_Click();
}

void frmGlobalTimeSeries::cmdSelectPoints_Click() { Refuse("To do"); }

void frmGlobalTimeSeries::cmdBrowseBoxFileName_Click() {
    // The box then shows boxesFilePath as it stands after the browse.
    ModuleBrowseForFile_BrowseForFile("boxes", boxesFilePath, "");
    ui->txtboxBoxFluxesFileName->setText(FromLatin1(boxesFilePath));
}

void frmGlobalTimeSeries::optBoxFluxesYes_Click() {
    Select(ui->optBoxFluxesYes);
    ui->FrameBoxesFile->setEnabled(true);
    ui->FrameHDFBoxesFile->setEnabled(true);
    ui->FrameBoxWQRates->setEnabled(true);
    ui->cmdBrowseBoxFileName->setEnabled(true);
    EnableTextBox(ui->txtboxBoxFluxesFileName, true);
    EnableTextBox(ui->txtboxHDFBoxesOutputFile, true);
    ui->optBoxWQRatesYes->setEnabled(true);
    ui->optBoxWQRatesNo->setEnabled(true);
    ui->lblHDFBoxesFile->setEnabled(true);
    // Every choice of Yes, the one made at load included, overwrites the HDF box with the preset
    // name.
    ui->txtboxHDFBoxesOutputFile->setText(PresetHDFBoxesFile);
    boxFluxes = true;
}

void frmGlobalTimeSeries::optBoxFluxesNo_Click() {
    Select(ui->optBoxFluxesNo);
    ui->cmdBrowseBoxFileName->setEnabled(false);
    EnableTextBox(ui->txtboxBoxFluxesFileName, false);
    EnableTextBox(ui->txtboxHDFBoxesOutputFile, false);
    // Water-quality rates are forced to No before their options are disabled, so no stale Yes
    // survives.
    optBoxWQRatesNo_Click();
    ui->optBoxWQRatesYes->setEnabled(false);
    ui->optBoxWQRatesNo->setEnabled(false);
    ui->FrameBoxesFile->setEnabled(false);
    ui->FrameHDFBoxesFile->setEnabled(false);
    ui->FrameBoxWQRates->setEnabled(false);
    ui->lblHDFBoxesFile->setEnabled(false);
    // Both boxes are emptied, so choosing Yes again shows the preset HDF name and an empty boxes
    // path.
    ui->txtboxBoxFluxesFileName->clear();
    ui->txtboxHDFBoxesOutputFile->clear();
    boxFluxes = false;
    boxWQRates = false;
    hdfBoxesFileName.clear();
}

void frmGlobalTimeSeries::optBoxWQRatesYes_Click() {
    Select(ui->optBoxWQRatesYes);
    boxWQRates = true;
}

void frmGlobalTimeSeries::optBoxWQRatesNo_Click() {
    Select(ui->optBoxWQRatesNo);
    boxWQRates = false;
}

void frmGlobalTimeSeries::cmdOK_Click() {
    if (ValidateAndWrite()) accept();
}

void frmGlobalTimeSeries::cmdCancel_Click() { reject(); }

// A write that fails has shown its message: the rest is not tried, and the
// window stays open with the user's entries.
bool frmGlobalTimeSeries::ValidateAndWrite() {
    // 1. The time-series interval.
    if (ui->txtboxDT_Output_time->isEnabled()) {
        const auto value = TimeBoxValue(ui->txtboxDT_Output_time, "Please define output time series interval",
                                        "Please define output time series interval as a number.");
        if (!value) return false;
        timeSerieInterval = *value;
        if (!ModuleDataHandler_SetGlobalKeyword("DT_OUTPUT_TIME", FormatShortDecimal(timeSerieInterval)))
            return false;
    } else {
        // A disabled box means the keyword is taken out of the file.
        if (!ModuleDataHandler_RemoveGlobalKeyword("DT_OUTPUT_TIME")) return false;
    }

    // 2 to 4. The HDF output instants.
    bool intervalTaken = false;
    bool firstTaken = false;
    if (ui->txtDTOutputHDF->isEnabled()) {
        const auto value = TimeBoxValue(ui->txtDTOutputHDF, "Please define output interval for HDF output.",
                                        "Please define output interval for HDF output as a number.");
        if (!value) return false;
        hdfInterval = *value;
        intervalTaken = true;
    }
    if (ui->txtFirstOutputHDF->isEnabled()) {
        const auto value = TimeBoxValue(ui->txtFirstOutputHDF, "Please define first instant for HDF output.",
                                        "Please define first instant for HDF output as a number.");
        if (!value) return false;
        hdfFirstInstant = *value;
        firstTaken = true;
    }
    // OUTPUT_TIME is written only when both boxes were read, as the two formatted numbers joined
    // by four blanks; LoadHDFOutputTimes enables or disables the two boxes together.
    if (intervalTaken && firstTaken) {
        const std::string times =
            FormatShortDecimal(hdfFirstInstant) + "    " + FormatShortDecimal(hdfInterval);
        if (!ModuleDataHandler_SetGlobalKeyword("OUTPUT_TIME", times)) return false;
    } else if (!ModuleDataHandler_RemoveGlobalKeyword("OUTPUT_TIME")) {
        return false;
    }

    // 5 to 9. Box fluxes.
    if (ui->optBoxFluxesNo->isChecked()) {
        // With No chosen, all three box-flux keywords are removed before returning below.
        if (!ModuleDataHandler_RemoveGlobalKeyword("BOXFLUXES")) return false;
        if (!ModuleDataHandler_RemoveGlobalKeyword("BOXFLUXESHDFFILE")) return false;
        if (!ModuleDataHandler_RemoveGlobalKeyword("BOXWQRATES")) return false;
    }
    // When neither box-flux option is checked, nothing more is written and OK succeeds.
    if (!ui->optBoxFluxesYes->isChecked()) return true;

    // BOXWQRATES is written before the file names are checked, so a refusal further down leaves it
    // in the file.
    if (!ModuleDataHandler_SetGlobalKeyword("BOXWQRATES", ui->optBoxWQRatesYes->isChecked() ? "1" : "0"))
        return false;

    if (ui->txtboxHDFBoxesOutputFile->text().isEmpty()) {
        Refuse("Please define HDF output boxes file name.");
        return false;
    }
    // The text is converted to Latin-1 and trimmed before it is written and kept in the member.
    hdfBoxesFileName = TrimBlanks(ToLatin1(ui->txtboxHDFBoxesOutputFile->text()));
    if (!ModuleDataHandler_SetGlobalKeyword("BOXFLUXESHDFFILE", hdfBoxesFileName)) return false;

    if (ui->txtboxBoxFluxesFileName->text().isEmpty()) {
        Refuse("Please define boxes file path.");
        return false;
    }
    // Checked last, so an empty boxes path is refused only after BOXFLUXESHDFFILE has already been
    // written.
    boxesFilePath = TrimBlanks(ToLatin1(ui->txtboxBoxFluxesFileName->text()));
    if (!ModuleDataHandler_SetGlobalKeyword("BOXFLUXES", boxesFilePath)) return false;
    return true;
}

}  // namespace selvane
