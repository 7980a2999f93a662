#pragma once
// The program's open-file dialog: Qt's QFileDialog, owned by the window that
// asks (DialogOwner.h) so that it opens above that (topmost) window. It accepts a file name
// that does not exist yet and returns the path as chosen or typed.
//
// Paths (the starting folder, the chosen file) are the file system's bytes;
// the title is Latin-1 text.

#include "datafile/OpenFileDialog.h"

#include <QString>

namespace selvane {

class QtOpenFileDialog final : public FileDialogPresenter {
public:
    std::optional<std::string> present(const FileDialogRequest& request) override;
};

// Makes the program's file dialogs Qt dialogs (for the life of the program).
void InstallQtOpenFileDialog();

}  // namespace selvane
