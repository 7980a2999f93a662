#pragma once
// Runs one of the browser's modal dialogs. The dialog lives on the heap and
// is watched while it runs: its owner (the tree window, which belongs to the
// host) may be deleted from within the dialog's event loop, and takes the
// dialog with it.

#include <QPointer>
#include <QWidget>

#include <utility>

namespace morvik {

// Makes Dialog(owner, args...), shows it modally and, when it still exists
// afterwards, hands it to `done` and deletes it. Returns exec()'s result, or
// 0 when the dialog went with its owner.
template <class Dialog, class Done, class... Args>
int RunModal(QWidget* owner, Done&& done, Args&&... args) {
    QPointer<Dialog> dialog = new Dialog(owner, std::forward<Args>(args)...);
    const int result = dialog->exec();
    if (!dialog) return 0;
    done(*dialog);
    delete dialog.data();
    return result;
}

}  // namespace morvik
