#pragma once
// "Export HDF Data Set" (form EXPORT_HDF): the modal dialog behind
// "Export...". It asks for the export file (typed, or chosen with
// "Browse..."), the file type (only "ASCII Text File" is built) and, for a
// three-dimensional data set, an optional single layer ("Slice"), then
// writes the text export (TextExport.h) and reports how it went.
//
// OK refuses, with a message and the dialog staying open: a blank file name,
// a layer outside 1..Dims(1), the Excel choice, the HDF file itself (by any
// name or link), and an existing file the user does not want overwritten. Otherwise the dialog ends with 1
// after the export, Cancel with 0.

#include "HDFItem.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class EXPORT_HDF;
}

namespace morvik {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // The export of `item`, read from the HDF file of that whole name.
    ExportDialog(QWidget* owner, const T_HDFItem& item, std::string hdfFileName);
    ~ExportDialog() override;

private:
    void browse();
    void exportClicked();

    std::unique_ptr<Ui::EXPORT_HDF> ui_;
    T_HDFItem item_;
    std::string hdfFileName_;
};

// File types of the save-file dialog.
inline constexpr std::int32_t ExportFileTypeASCII = 1;
inline constexpr std::int32_t ExportFileTypeExcel = 2;

// Lets the user choose the export file with the save-file dialog (title
// "Export HDF Data Set As...", the filters ASCII, Excel and all files): type
// 1 presets "HDFDataSet.dat" with the default extension "dat", type 2
// "HDFDataSet.xls" with "xls"; another type keeps the last preset and
// extension, the name starting as FileName. Returns true when a file was
// chosen: FileName then holds its whole name.
bool BrowseExportFile(QWidget* owner, std::string& FileName, std::int32_t FileType);

}  // namespace morvik
