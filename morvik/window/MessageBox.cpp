#include "window/MessageBox.h"

#include <QMessageBox>

namespace morvik {
namespace {

class DialogPresenter final : public MessagePresenter {
public:
    void present(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) override {
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        box.setText(text);
        box.setIcon(icon == MessageIcon::Critical      ? QMessageBox::Critical
                    : icon == MessageIcon::Information ? QMessageBox::Information
                                                       : QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
};

DialogPresenter defaultPresenter;
MessagePresenter* currentPresenter = &defaultPresenter;

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter) {
    currentPresenter = presenter ? presenter : &defaultPresenter;
}

void ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) {
    currentPresenter->present(owner, text, caption, icon);
}

}  // namespace morvik
