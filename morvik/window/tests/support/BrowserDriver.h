#pragma once
// Drives the browser as a user would, for the dialog tests: the entry point
// called as a host calls it, items clicked in the tree, commands chosen from
// the popup menu.

#include "window/tests/support/TestHost.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvik::test {

class BrowserDriver {
public:
    BrowserDriver();
    ~BrowserDriver();

    // Calls the entry point on the file, as a host would; the browser window,
    // or null.
    QWidget* open(const std::string& fileName, const std::string& title1 = "Host",
                  const std::string& title2 = "Results");

    static QTreeWidget* Tree(QWidget* window);
    // The item reached from the file item through the given names, the tree
    // left as it is, or null.
    static QTreeWidgetItem* ItemAt(QTreeWidget* tree, const QStringList& path);
    // The same with all of the tree expanded first.
    static QTreeWidgetItem* FindItem(QWidget* window, const QStringList& path);
    // A point on the item's text where the user sees it, the tree scrolled to
    // the item first.
    static QPoint PointOn(QTreeWidget* tree, QTreeWidgetItem* item);
    // The command of that id in the menu or its submenus, or null.
    static QAction* FindCommand(QMenu* menu, int commandId);
    // When the popup menu shows (the event loop's next turn, inside the menu's
    // own loop), chooses the command in it; `chosen`, when given, is set when
    // the menu offered the command.
    static void ChooseInNextPopup(QObject* context, int commandId, bool* chosen = nullptr);
    // Selects the item with a left click; false when there is no such item.
    static bool Click(QWidget* window, const QStringList& path);
    // Opens the popup menu over the item and chooses the command; false when
    // the menu did not offer it. A dialog that the command opens runs before
    // this returns (see ModalDialogs.h).
    static bool ChooseCommand(QWidget* window, const QStringList& path, int commandId);
    // The same over an item found beforehand, the tree left as it is.
    static bool ChooseCommandOn(QTreeWidget* tree, QTreeWidgetItem* item, int commandId);
    // Shows `host` as a host program's main window, with a menu bar, 760 x 480
    // at `at`; false when it was not exposed.
    static bool ShowMainWindow(QMainWindow& host, QPoint at);

    std::unique_ptr<QWidget> parentWindow;
    std::unique_ptr<RecordingHost> host;
};

}  // namespace morvik::test
