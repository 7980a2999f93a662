#include "windows/QtOpenFileDialog.h"

#include "datafile/Latin1Text.h"
#include "windows/DialogOwner.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace selvane {

namespace {

// Qt's name filter for one filter of the request. A "*.*" pattern becomes
// "*" here: on this platform "*.*" would hide every file without a dot.
QString QtNameFilter(const FileDialogFilter& filter) {
    QString description = FromLatin1(filter.description);
    if (filter.pattern != "*.*") return description;
    description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    return description;
}

}  // namespace

std::optional<std::string> QtOpenFileDialog::present(const FileDialogRequest& request) {
    QWidget* parent = DialogOwner();
    // Paths are the file system's bytes, like the data file's own path.
    QFileDialog dialog(parent, FromLatin1(request.title),
                       QFile::decodeName(QByteArray::fromStdString(request.initialFolder)));
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog: a platform dialog could refuse a file that does not exist.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileDialogFilter& f : request.filters) filters << QtNameFilter(f);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // The file system's own bytes: the path written to the data file names
    // the very file that was chosen.
    return QFile::encodeName(chosen.first()).toStdString();
}

void InstallQtOpenFileDialog() {
    static QtOpenFileDialog dialog;
    SetFileDialogPresenter(&dialog);
}

}  // namespace selvane
