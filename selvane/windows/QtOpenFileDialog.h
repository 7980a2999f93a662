#pragma once
// The program's open-file dialog: Qt's QFileDialog, owned by the calling
// window so that it opens above that (topmost) window. It accepts a file name
// that does not exist yet and returns the path as chosen or typed.
//
// Paths (the starting folder, the chosen file) are the file system's bytes;
// the title is Latin-1 text.

#include "datafile/OpenFileDialog.h"

#include <QString>

namespace selvane {

class QtOpenFileDialog final : public FileDialogPresenter {
public:
    std::optional<std::string> present(QWidget* owner, const FileDialogRequest& request) override;
};

// The window that owns the dialog: the calling window, or while that window
// is still loading (not shown yet) the nearest shown window it belongs to, so
// that the dialog never opens behind a window that stays on top.
QWidget* DialogOwner(QWidget* caller);

// Makes the program's file dialogs Qt dialogs (for the life of the program).
void InstallQtOpenFileDialog();

// Qt's name filter for one filter of the request. A "*.*" pattern becomes
// "*" here: on this platform "*.*" would hide every file without a dot.
QString QtNameFilter(const FileDialogFilter& filter);

}  // namespace selvane
