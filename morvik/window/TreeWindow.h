#pragma once
// The browser window (form HDFTREE): a modeless dialog that shows an HDF4
// results file as a tree of groups and data sets, remembers the last item
// selected and runs the popup menu's commands on it.

#include "ui_HDFTREE.h"
#include "window/TreeItems.h"

#include <QDialog>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace morvik {

class OpenedForReading;

class TreeWindow : public QDialog {
    Q_OBJECT
public:
    // The window of the file of that name, as the entry point was given it.
    TreeWindow(QWidget* parent, std::string fileName);
    ~TreeWindow() override;

    // Builds the tree from the file, opened for reading by the caller.
    // Returns false when the file held more than one tree may show.
    bool buildTree(const OpenedForReading& file);

    QTreeWidget* tree() const { return ui_.id1006; }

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
    void addToHost(QEvent::Type message);
    void exportSelected();

    Ui::HDFTREE ui_;
    std::string fileName_;  // as the entry point was given it, not cut
    TreeImages images_;
    NodeRecords records_;
};

}  // namespace morvik
