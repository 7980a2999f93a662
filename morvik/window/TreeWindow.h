#pragma once
// The browser window (form HDFTREE): a modeless dialog that shows an HDF4
// results file as a tree of groups and data sets, remembers the last item
// selected and runs the popup menu's commands on it.
//
// Each window keeps its own host window, file and selected item: with
// several browsers open, a window's commands act on what was selected in it
// and send to the host that opened it.

#include "ui_HDFTREE.h"
#include "window/TreeItems.h"

#include "HDFItem.h"

#include <QDialog>
#include <QPointer>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace morvik {

class TreeWindow : public QDialog {
    Q_OBJECT
public:
    // The window of the file of that name, as the entry point was given it,
    // sending its messages to `host`.
    TreeWindow(QWidget* parent, QWidget* host, std::string fileName);
    ~TreeWindow() override;

    // Shows the file's tree from its listing, whose records move into the
    // window. The file item's tool tip is the whole name.
    void showTree(TreeListing& listing);

    QTreeWidget* tree() const { return ui_.id1006; }

    // The last item selected in this window: a copy of its record, Tag 0
    // before the first selection. Selecting the file item keeps it.
    const T_HDFItem& selected() const { return selected_; }

    // Runs one popup command on the selected item.
    void runCommand(int commandId);

    // Close (Esc, the close box): empties the tree and ends the dialog. The
    // window itself stays for the host.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged(QTreeWidgetItem* current);
    void showPopupMenu(const QPoint& position);
    // The popup menu from the keyboard: beside the selected item.
    void showPopupMenuOnSelected();
    void addToHost(QEvent::Type message);
    void exportSelected();

    Ui::HDFTREE ui_;
    QPointer<QWidget> host_;  // receives the host messages
    std::string fileName_;    // as the entry point was given it, not cut
    T_HDFItem selected_{};
    TreeImages images_;
    NodeRecords records_;
};

}  // namespace morvik
