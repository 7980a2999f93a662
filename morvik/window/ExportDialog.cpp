/*
 * Runs the export dialog for one data set, and the save-file question behind its Browse button.
 * The constructor fills the dialog from the item: only a data set of rank 3 may be cut to one
 * layer, and its first dimension is shown as the layer. Browse and Export both read and write one
 * static state, which lasts across dialogs, so a name chosen or exported is offered again next
 * time. Export checks the name, the layer and the chosen type, refuses the HDF file being browsed,
 * and asks before overwriting. It then calls ExportDataSet and closes the dialog with 1 whatever
 * that export came to.
 */
#include "window/ExportDialog.h"

#include "ui_EXPORT_HDF.h"

#include "base/FixedText.h"
#include "base/RunTimeUnits.h"
#include "window/FileNameText.h"
#include "window/MessageBox.h"
#include "window/SaveFileDialog.h"
#include "window/TextExport.h"

#include <QFile>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <charconv>
#include <optional>

namespace morvik {
namespace {

// What the dialog keeps from one use to the next.
struct ExportDialogState {
    std::string exportName;  // the export file's name
    // The 1-based layer last accepted; it is passed even when slicing is off.
    std::int32_t layer = 0;
    bool slice = false;
    QString defaultSuffix;  // of the save-file dialog
    // The name the save-file dialog starts with.
    std::string presetName;
};

// One state for the whole library, made at first use and shared by every export dialog.
ExportDialogState& State() {
    static ExportDialogState state;
    return state;
}

// An unsigned whole number, nothing else.
std::optional<std::uint32_t> UnsignedNumber(const QString& text) {
    // toLatin1 turns a character it cannot map into a non-digit, which fails the parse. Example: "
    // 3 " gives 3, while "" and "3a" give none.
    const QByteArray digits = text.trimmed().toLatin1();
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (digits.isEmpty() || error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

}  // namespace

bool BrowseExportFile(QWidget* owner, std::string& FileName, std::int32_t FileType) {
    ExportDialogState& state = State();
    // The ASCII and Excel types reset the suggested name to a fixed one; any other type keeps the
    // caller's name and the last suffix.
    if (FileType == ExportFileTypeASCII) {
        state.defaultSuffix = QStringLiteral("dat");
        state.presetName = "HDFDataSet.dat";
    } else if (FileType == ExportFileTypeExcel) {
        state.defaultSuffix = QStringLiteral("xls");
        state.presetName = "HDFDataSet.xls";
    } else {
        state.presetName = FileName;
    }
    SaveFileRequest request;
    request.title = QStringLiteral("Export HDF Data Set As...");
    request.filters = {{QStringLiteral("ASCII Data File"), QStringLiteral("*.dat")},
                       {QStringLiteral("Excel Sheet"), QStringLiteral("*.xls")},
                       {QStringLiteral("All Files"), QStringLiteral("*.*")}};
    request.defaultSuffix = state.defaultSuffix;
    request.presetName = FileNameText(state.presetName);
    const std::optional<QString> chosen = AskSaveFileName(owner, request);
    if (!chosen) return false;
    // encodeName gives the chosen name as the file system's bytes.
    FileName = QFile::encodeName(*chosen).toStdString();
    return true;
}

ExportDialog::ExportDialog(QWidget* owner, const T_HDFItem& item, std::string hdfFileName)
    : QDialog(owner),
      ui_(std::make_unique<Ui::EXPORT_HDF>()),
      item_(item),
      hdfFileName_(std::move(hdfFileName)) {
    ui_->setupUi(this);
    // The dialog is fixed at the size its form gives it after setup.
    setFixedSize(size());
    // The validator owns nothing but digits and still allows an empty text, so Export checks the
    // layer's range.
    ui_->id1020->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui_->id1020));

    ui_->id1000->setChecked(true);
    // The layer edit is enabled only while the slice box is checked, through the toggled
    // connection below.
    if (item_.Rank == 3) {
        ui_->id1019->setChecked(false);
        ui_->id1020->setEnabled(false);
        ui_->id1020->setText(QString::number(static_cast<std::uint32_t>(item_.Dims[0])));
    } else {
        ui_->id1019->setEnabled(false);
        ui_->id1020->setEnabled(false);
    }

    // The user's first step is naming the file.
    ui_->id1023->setFocus();

    connect(ui_->id1019, &QCheckBox::toggled, ui_->id1020, &QWidget::setEnabled);
    connect(ui_->id3, &QPushButton::clicked, this, [this] { browse(); });
    connect(ui_->id1, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(ui_->id2, &QPushButton::clicked, this, &QDialog::reject);
}

ExportDialog::~ExportDialog() = default;

void ExportDialog::browse() {
    const std::int32_t type = ui_->id1000->isChecked() ? ExportFileTypeASCII : ExportFileTypeExcel;
    std::string& name = State().exportName;
    if (BrowseExportFile(this, name, type)) ui_->id1023->setText(FileNameText(TrimRight(name)));
}

void ExportDialog::exportClicked() {
    ExportDialogState& state = State();
    // The name whole, however long: a name cut short would land elsewhere.
    std::string buffer = QFile::encodeName(ui_->id1023->text()).toStdString();
    // The buffer gets a terminating zero before ConvertCString takes the name from it.
    buffer.push_back('\0');
    const std::string name = ConvertCString(buffer);
    // A name made only of blanks counts as no name.
    if (TrimBlanks(name).empty()) {
        ShowMessage(this, QStringLiteral("No Filename given"), QStringLiteral("Error"),
                    MessageIcon::Exclamation);
        return;
    }
    // The name is kept before the later checks, so Browse offers it even when the export is then
    // refused.
    state.exportName = name;

    state.slice = ui_->id1019->isChecked();
    if (state.slice) {
        const std::optional<std::uint32_t> layer = UnsignedNumber(ui_->id1020->text());
        // A first dimension of 0 or less gives no layers, so every layer is refused; a Dims[0] of
        // 5 accepts 1 to 5.
        const std::uint32_t layers = item_.Dims[0] > 0 ? static_cast<std::uint32_t>(item_.Dims[0]) : 0;
        if (!layer || *layer < 1 || *layer > layers) {
            ShowMessage(this, QStringLiteral("The layer must be a number from 1 to %1.").arg(layers),
                        QStringLiteral("Error"), MessageIcon::Exclamation);
            ui_->id1020->setFocus();
            ui_->id1020->selectAll();
            return;
        }
        state.layer = static_cast<std::int32_t>(*layer);
    }

    // The Excel choice is refused only after the name and layer have been kept.
    if (ui_->id1001->isChecked()) {
        ShowMessage(this, QStringLiteral("Export to EXCEL not yet implementented"),
                    QStringLiteral("Information"), MessageIcon::Information);
        return;
    }

    // Overwriting the results file with the text of one of its data sets
    // would lose the results: that name is refused before any question.
    if (IsSameFile(hdfFileName_, name)) {
        ShowMessage(this,
                    QStringLiteral("The data file is the HDF file being browsed.\n"
                                   "Exporting to it would replace the HDF file: choose another name."),
                    QStringLiteral("Error"), MessageIcon::Exclamation);
        ui_->id1023->setFocus();
        ui_->id1023->selectAll();
        return;
    }

    // Declining to overwrite keeps the dialog open.
    if (FileExists(name) && !AskYesNo(this, QStringLiteral("The data file already exists.\nOverwrite?"),
                                      QStringLiteral("Confirmation"), MessageIcon::Exclamation))
        return;

    std::int32_t status = 0;
    std::string failure;
    // failure receives the cause as text, which is shown below the name when it is not empty.
    ExportDataSet(item_, hdfFileName_, name, ToLogical(state.slice), state.layer, status, this, &failure);
    if (status == ExportStatus::Exported) {
        ShowMessage(this, QStringLiteral("The data file was exported with success"),
                    QStringLiteral("Information"), MessageIcon::Information);
    } else if (status != ExportStatus::ReadFailed) {
        // A file that could not be read has had its own box.
        QString text = QStringLiteral("Failure to export data file");
        if (!failure.empty())
            text += QStringLiteral("\n\n%1:\n%2")
                        .arg(FileNameText(TrimRight(name)), QString::fromLocal8Bit(failure));
        ShowMessage(this, text, QStringLiteral("Information"), MessageIcon::Information);
    }
    // The dialog closes whether the export succeeded or failed; only the checks above keep it
    // open.
    done(1);
}

}  // namespace morvik
