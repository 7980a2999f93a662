#pragma once
// The browser's message boxes. They go through one replaceable presenter so
// that tests can note each message instead of showing a dialog.

#include <QString>

class QWidget;

namespace morvik {

enum class MessageIcon { None, Critical, Information };

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void present(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) = 0;
};

// Installs the presenter used from now on; nullptr restores the one that
// shows a modal message box with an OK button.
void SetMessagePresenter(MessagePresenter* presenter);

// Shows one message box owned by `owner` (which may be null).
void ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon);

}  // namespace morvik
