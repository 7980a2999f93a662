#pragma once
// A save-file dialog presenter for tests: notes every request with the window
// that would own the dialog, and answers from a queue of chosen names, where
// an empty optional means Cancel (Cancel also when the queue is empty).

#include "window/SaveFileDialog.h"

#include <deque>
#include <optional>
#include <vector>

namespace morvik::test {

class SaveFileRecorder final : public SaveFileDialogPresenter {
public:
    SaveFileRecorder() { SetSaveFileDialogPresenter(this); }
    ~SaveFileRecorder() override { SetSaveFileDialogPresenter(nullptr); }
    SaveFileRecorder(const SaveFileRecorder&) = delete;
    SaveFileRecorder& operator=(const SaveFileRecorder&) = delete;

    void chooseNext(const QString& name) { answers.push_back(name); }
    void cancelNext() { answers.push_back(std::nullopt); }

    std::optional<QString> present(QWidget* owner, const SaveFileRequest& request) override {
        requests.push_back({owner, request});
        if (answers.empty()) return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    struct Recorded {
        QWidget* owner;
        SaveFileRequest request;
    };
    std::vector<Recorded> requests;
    std::deque<std::optional<QString>> answers;
};

}  // namespace morvik::test
