#pragma once
// The browser's message boxes. They go through one replaceable presenter so
// that tests can note each message, and answer each question, instead of
// showing a dialog.

#include <QString>

class QWidget;

namespace morvik {

enum class MessageIcon { None, Critical, Information, Exclamation };

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // A box with an OK button.
    virtual void present(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) = 0;
    // A box with the buttons Yes and No; true for Yes.
    virtual bool ask(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) = 0;
};

// Installs the presenter used from now on; nullptr restores the one that
// shows modal message boxes.
void SetMessagePresenter(MessagePresenter* presenter);

// Shows one message box owned by `owner` (which may be null).
void ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon);

// Asks a Yes/No question in a message box owned by `owner`; true for Yes.
// Closing the box without an answer counts as No.
bool AskYesNo(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon);

}  // namespace morvik
