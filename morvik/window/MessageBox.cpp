/*
 * Routes the browser's message boxes through one replaceable presenter. By default it shows a
 * modal QMessageBox, mapping the browser's icon kinds onto Qt's; ShowMessage and AskYesNo forward
 * to whichever presenter is installed.
 */
#include "window/MessageBox.h"

#include <QMessageBox>

namespace morvik {
namespace {

// None, and any value outside the enum, falls through to no icon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

class DialogPresenter final : public MessagePresenter {
public:
    void present(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) override {
        QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, owner);
        box.exec();
    }

    bool ask(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) override {
        QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, owner);
        // Escape, or closing the box, answers No, so only pressing Yes returns true.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

DialogPresenter defaultPresenter;
MessagePresenter* currentPresenter = &defaultPresenter;

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter) {
    // A null presenter restores the default, so currentPresenter is never null.
    currentPresenter = presenter ? presenter : &defaultPresenter;
}

void ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) {
    currentPresenter->present(owner, text, caption, icon);
}

bool AskYesNo(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) {
    return currentPresenter->ask(owner, text, caption, icon);
}

}  // namespace morvik
