#pragma once
// Drives the browser as a user would, for the dialog tests: the entry point
// called as a host calls it, items clicked in the tree, commands chosen from
// the popup menu.

#include "window/tests/support/TestHost.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace morvik::test {

class BrowserDriver {
public:
    BrowserDriver();
    ~BrowserDriver();

    // Calls the entry point on the file; the browser window, or null.
    QWidget* open(const std::string& fileName);

    static QTreeWidget* Tree(QWidget* window);
    // The item reached from the file item through the given names (all of the
    // tree expanded first), or null.
    static QTreeWidgetItem* FindItem(QWidget* window, const QStringList& path);
    // Selects the item with a left click; false when there is no such item.
    static bool Click(QWidget* window, const QStringList& path);
    // Opens the popup menu over the item and chooses the command; false when
    // the menu did not offer it. A dialog that the command opens runs before
    // this returns (see ModalDialogs.h).
    static bool ChooseCommand(QWidget* window, const QStringList& path, int commandId);

    std::unique_ptr<QWidget> parentWindow;
    std::unique_ptr<RecordingHost> host;
};

}  // namespace morvik::test
