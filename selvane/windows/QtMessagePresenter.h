#pragma once
// The message presenter of the running program: every ShowMessage becomes a
// modal QMessageBox owned by the active modal window (DialogOwner.h), so it
// stays above Selvane's topmost windows and returns to the window that asked. The program installs
// one at start-up; tests install selvane::test::MessageRecorder instead, so no
// test ever blocks on a real box.
//
// Texts arrive as Latin-1 bytes, like all text of the data file.

#include "datafile/MessageBox.h"

namespace selvane {

class QtMessagePresenter final : public MessagePresenter {
public:
    MessageAnswer present(const std::string& text, MessageIcon icon, MessageButtons buttons,
                          const std::string& caption) override;
};

// Installs a QtMessagePresenter for the lifetime of this object.
class ScopedQtMessagePresenter {
public:
    ScopedQtMessagePresenter() { SetMessagePresenter(&presenter_); }
    ~ScopedQtMessagePresenter() { SetMessagePresenter(nullptr); }
    ScopedQtMessagePresenter(const ScopedQtMessagePresenter&) = delete;
    ScopedQtMessagePresenter& operator=(const ScopedQtMessagePresenter&) = delete;

private:
    QtMessagePresenter presenter_;
};

}  // namespace selvane
