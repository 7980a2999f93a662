#include "window/SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace morvik {
namespace {

// The pattern as this platform reads it. "*.*" means every file where the
// request comes from; here it would leave out names without a dot, and Qt's
// dialog, on a change of filter, would put its extension "*" on the user's
// name ("HDFDataSet.*"). "*" keeps the name as it is.
QString PlatformPattern(const QString& pattern) {
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

class QtSaveFileDialog final : public SaveFileDialogPresenter {
public:
    std::optional<QString> present(QWidget* owner, const SaveFileRequest& request) override {
        QFileDialog dialog(owner, request.title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters;
        for (const auto& [description, pattern] : request.filters)
            filters << QStringLiteral("%1 (%2)").arg(description, PlatformPattern(pattern));
        dialog.setNameFilters(filters);
        if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.selectFile(request.presetName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front();
    }
};

QtSaveFileDialog defaultPresenter;
SaveFileDialogPresenter* currentPresenter = &defaultPresenter;

}  // namespace

void SetSaveFileDialogPresenter(SaveFileDialogPresenter* presenter) {
    currentPresenter = presenter ? presenter : &defaultPresenter;
}

std::optional<QString> AskSaveFileName(QWidget* owner, const SaveFileRequest& request) {
    const QString folder = QDir::currentPath();
    std::optional<QString> chosen = currentPresenter->present(owner, request);
    QDir::setCurrent(folder);
    return chosen;
}

}  // namespace morvik
