// The "Output" tab of the property editor: time series, box time series, HDF
// output and statistics with the statistics file.
#include "windows/frmModifyProperty.h"

#include "ui_frmModifyProperty.h"

#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "windows/WindowControls.h"

namespace selvane {

// Each option handler writes its flag and selects its own option, so LoadOutputTab can call them
// to show the loaded state.
void frmModifyProperty::optTimeSerieYes_Click() {
    record.Output.TimeSerie = true;
    ui->optTimeSerieYes->setChecked(true);
}

void frmModifyProperty::optTimeSerieNo_Click() {
    record.Output.TimeSerie = false;
    ui->optTimeSerieNo->setChecked(true);
}

void frmModifyProperty::optBoxTimeSerieYes_Click() {
    record.Output.BoxTimeSerie = true;
    ui->optBoxTimeSerieYes->setChecked(true);
}

void frmModifyProperty::optBoxTimeSerieNo_Click() {
    record.Output.BoxTimeSerie = false;
    ui->optBoxTimeSerieNo->setChecked(true);
}

void frmModifyProperty::optHDFYes_Click() {
    record.Output.OutputHDF = true;
    ui->optHDFYes->setChecked(true);
}

void frmModifyProperty::optHDFNo_Click() {
    record.Output.OutputHDF = false;
    ui->optHDFNo->setChecked(true);
}

void frmModifyProperty::optStatisticsYes_Click() {
    record.Output.Statistics = true;
    ui->optStatisticsYes->setChecked(true);
    // Enables the file box and the browse button but leaves StatisticsFile unchanged; the file is
    // set by browsing, or read from the box at OK.
    ui->cmdBrowseStatisticsFile->setEnabled(true);
    ui->txtboxStatisticsFile->setEnabled(true);
    PaintTextBox(ui->txtboxStatisticsFile, BoxColour::Window);
}

void frmModifyProperty::optStatisticsNo_Click() {
    record.Output.Statistics = false;
    ui->optStatisticsNo->setChecked(true);
    ui->cmdBrowseStatisticsFile->setEnabled(false);
    ui->txtboxStatisticsFile->setEnabled(false);
    PaintTextBox(ui->txtboxStatisticsFile, BoxColour::ButtonFace);
    // The box is cleared first, so the field below becomes empty.
    ui->txtboxStatisticsFile->clear();
    record.Output.StatisticsFile = ToLatin1(ui->txtboxStatisticsFile->text());
}

void frmModifyProperty::cmdBrowseStatisticsFile_Click() {
    BrowseInto(ui->txtboxStatisticsFile, "statistics");
    // Copies the box text whether or not a file was chosen; on cancel it is the previous text. The
    // trimmed text is stored again at OK.
    record.Output.StatisticsFile = ToLatin1(ui->txtboxStatisticsFile->text());
}

void frmModifyProperty::LoadOutputTab() {
    PropertyOutput& output = record.Output;
    if (output.TimeSerie) optTimeSerieYes_Click();
    else optTimeSerieNo_Click();
    if (output.BoxTimeSerie) optBoxTimeSerieYes_Click();
    else optBoxTimeSerieNo_Click();
    if (output.OutputHDF) optHDFYes_Click();
    else optHDFNo_Click();
    if (output.Statistics) optStatisticsYes_Click();
    else optStatisticsNo_Click();

    // With statistics off, optStatisticsNo_Click has already emptied both the box and the field.
    if (!output.Statistics) return;
    if (!output.StatisticsFile.empty()) {
        // The field already holds this path, so only the box is filled.
        ui->txtboxStatisticsFile->setText(FromLatin1(output.StatisticsFile));
    } else {
        ShowMessage("Property " + record.Identity.Name + " has Statistics option on but no file was set. " +
                        "Please specify file path.",
                    MessageIcon::Exclamation);
        // If the dialog is cancelled, the box stays empty and OK refuses with the statistics-file
        // message.
        cmdBrowseStatisticsFile_Click();
    }
}

}  // namespace selvane
