#pragma once
// The save-file dialog through which the export dialog lets the user name the
// export file. The request is plain data; showing it goes through one
// replaceable presenter, like the message boxes: by default Qt's file dialog,
// in tests a recorder that notes the request and answers it.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace morvik {

struct SaveFileRequest {
    QString title;
    std::vector<std::pair<QString, QString>> filters;  // description, pattern; the first is selected
    QString defaultSuffix;                             // added to a name typed without one
    QString presetName;                                // the name the dialog starts with
};

class SaveFileDialogPresenter {
public:
    virtual ~SaveFileDialogPresenter() = default;
    // Shows the dialog modally, owned by `owner`; the chosen name, or nothing
    // when the user cancels. The dialog does not ask about an existing file.
    virtual std::optional<QString> present(QWidget* owner, const SaveFileRequest& request) = 0;
};

// Installs the presenter used from now on; nullptr restores Qt's dialog.
void SetSaveFileDialogPresenter(SaveFileDialogPresenter* presenter);

// Shows the request through the current presenter. The current folder is
// the same afterwards.
std::optional<QString> AskSaveFileName(QWidget* owner, const SaveFileRequest& request);

}  // namespace morvik
