/*
 * Helps the tests drive the browser like a user would. The constructor shows a parent widget and
 * makes a recording host, and open passes both to the entry point. The static helpers find the
 * tree by its object name, find an item by its path of names and pick a point on it. To choose a
 * command, a callback for the popup is scheduled first, then a context-menu event is sent. The
 * callback runs inside the menu's own event loop and triggers the command.
 */
#include "window/tests/support/BrowserDriver.h"

#include "morvik.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace morvik::test {

BrowserDriver::BrowserDriver()
    : parentWindow(std::make_unique<QWidget>()), host(std::make_unique<RecordingHost>()) {
    parentWindow->show();
}

BrowserDriver::~BrowserDriver() {
    // The host is destroyed first, while the browser windows it receives from still exist.
    host.reset();
    parentWindow.reset();  // takes the browser windows with it
}

QWidget* BrowserDriver::open(const std::string& fileName, const std::string& title1,
                             const std::string& title2) {
    QWidget* parent = parentWindow.get();
    QWidget* hostWindow = host.get();
    // The entry point takes the addresses of the two widget pointers, and it takes each text as
    // bytes plus an explicit length.
    return Morvik(&parent, &hostWindow, fileName.data(), static_cast<std::int32_t>(fileName.size()),
                  title1.data(), static_cast<std::int32_t>(title1.size()), title2.data(),
                  static_cast<std::int32_t>(title2.size()));
}

QTreeWidget* BrowserDriver::Tree(QWidget* window) {
    return window->findChild<QTreeWidget*>(QStringLiteral("id1006"));
}

QTreeWidgetItem* BrowserDriver::ItemAt(QTreeWidget* tree, const QStringList& path) {
    // Starts at the file item, so an empty path returns it. After one name fails to match, the
    // item stays null to the end.
    QTreeWidgetItem* item = tree->topLevelItem(0);
    for (const QString& name : path) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; item && i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == name) next = item->child(i);
        item = next;
    }
    return item;
}

QTreeWidgetItem* BrowserDriver::FindItem(QWidget* window, const QStringList& path) {
    QTreeWidget* tree = Tree(window);
    tree->expandAll();
    return ItemAt(tree, path);
}

QPoint BrowserDriver::PointOn(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    // Moving 24 pixels past the left edge gets beyond the icon onto the text, and the centre y
    // avoids the row's border.
    return {rect.left() + 24, rect.center().y()};
}

QAction* BrowserDriver::FindCommand(QMenu* menu, int commandId) {
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            // A submenu holds no command of its own, so only its contents are searched.
            if (QAction* found = FindCommand(action->menu(), commandId)) return found;
        } else if (action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

void BrowserDriver::ChooseInNextPopup(QObject* context, int commandId, bool* chosen) {
    // Delay 0 runs the callback on the next turn of the event loop, which here is the popup menu's
    // own exec loop.
    QTimer::singleShot(0, context, [commandId, chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* action = FindCommand(menu, commandId);
        // The menu is closed before the command runs, so any dialog the command opens does not
        // start under an open popup.
        menu->close();
        if (!action) return;
        if (chosen) *chosen = true;
        action->trigger();
    });
}

bool BrowserDriver::Click(QWidget* window, const QStringList& path) {
    QTreeWidgetItem* item = FindItem(window, path);
    if (!item) return false;
    QTreeWidget* tree = Tree(window);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, PointOn(tree, item));
    return true;
}

bool BrowserDriver::ChooseCommand(QWidget* window, const QStringList& path, int commandId) {
    QTreeWidgetItem* item = FindItem(window, path);
    return item && ChooseCommandOn(Tree(window), item, commandId);
}

bool BrowserDriver::ChooseCommandOn(QTreeWidget* tree, QTreeWidgetItem* item, int commandId) {
    const QPoint at = PointOn(tree, item);
    bool chosen = false;
    ChooseInNextPopup(tree, commandId, &chosen);
    // The event's reason is Mouse, so the window's keyboard branch ignores it. No button is
    // pressed, so the current item set by the caller stays as it is.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    // sendEvent returns only after the menu and the chosen command have finished, so `chosen` is
    // final by then.
    QCoreApplication::sendEvent(tree->viewport(), &event);
    return chosen;
}

bool BrowserDriver::ShowMainWindow(QMainWindow& host, QPoint at) {
    host.menuBar()->addMenu(QStringLiteral("&File"));
    host.setCentralWidget(new QWidget);
    host.resize(760, 480);
    host.move(at);
    host.show();
    // The window is shown first; the return value reports whether the windowing system exposed it.
    return QTest::qWaitForWindowExposed(&host);
}

}  // namespace morvik::test
