#include "window/PopupMenu.h"

#include "ui_POPUPMENU.h"

#include <QMainWindow>

namespace morvik {
namespace {

// A command's id is its action's name without the "id" in front.
void SetCommandIds(QMainWindow& form) {
    for (QAction* action : form.findChildren<QAction*>()) {
        const QString name = action->objectName();
        bool ok = false;
        const int id = name.startsWith(QLatin1String("id")) ? name.mid(2).toInt(&ok) : 0;
        if (ok) action->setData(id);
    }
}

}  // namespace

PopupMenu::PopupMenu(QWidget* owner) : form_(std::make_unique<QMainWindow>()) {
    Ui::POPUPMENU ui;
    ui.setupUi(form_.get());
    SetCommandIds(*form_);
    // The form's first menu is the popup; it belongs to the owner window so
    // that it pops up over it.
    menu_ = ui.popup;
    menu_->setParent(owner, menu_->windowFlags());
}

PopupMenu::~PopupMenu() { delete menu_; }

QList<QAction*> PopupMenu::commands() const {
    QList<QAction*> result;
    for (QAction* action : form_->findChildren<QAction*>())
        if (action->data().isValid()) result.append(action);
    return result;
}

}  // namespace morvik
