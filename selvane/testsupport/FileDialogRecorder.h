#pragma once
// A file-dialog presenter for tests: notes every request (with the window
// that would own the dialog) and answers from a queue of chosen paths, where
// an empty optional means Cancel (Cancel also when the queue is empty).
// Installing it on construction and removing it on destruction keeps tests
// independent of each other.
//
// The owner is the one the program's Qt dialog takes (windows/DialogOwner.h);
// tests built without Qt Widgets (the data-file core's) note none.

#include "datafile/OpenFileDialog.h"

#ifdef QT_WIDGETS_LIB
#include "windows/DialogOwner.h"
#endif

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace selvane::test {

struct RecordedFileDialog {
    QWidget* owner;
    FileDialogRequest request;
};

class FileDialogRecorder final : public FileDialogPresenter {
public:
    FileDialogRecorder() { SetFileDialogPresenter(this); }
    ~FileDialogRecorder() override { SetFileDialogPresenter(nullptr); }
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    // Queues the answer to the next dialog: a path, or Cancel.
    void chooseNext(const std::string& path) { answers.push_back(path); }
    void cancelNext() { answers.push_back(std::nullopt); }

    std::optional<std::string> present(const FileDialogRequest& request) override {
#ifdef QT_WIDGETS_LIB
        dialogs.push_back({DialogOwner(), request});
#else
        dialogs.push_back({nullptr, request});
#endif
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& d : dialogs) out.push_back(d.request.title);
        return out;
    }

    std::vector<RecordedFileDialog> dialogs;
    std::deque<std::optional<std::string>> answers;
};

}  // namespace selvane::test
