#pragma once
// The popup menu of the tree window, loaded from its form on every right
// click. Each command is an action whose data() holds its command id.

#include <QList>
#include <QMenu>
#include <QPointer>

#include <memory>

class QAction;
class QMainWindow;
class QWidget;

namespace morvik {

class PopupMenu {
public:
    // Loads the menu; it pops up as a menu of `owner`.
    explicit PopupMenu(QWidget* owner);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    QMenu* menu() const { return menu_; }
    // Every command of the menu and its sub-menus.
    QList<QAction*> commands() const;

private:
    std::unique_ptr<QMainWindow> form_;  // holds the actions
    QPointer<QMenu> menu_;               // gone with its owner if the owner goes first
};

}  // namespace morvik
