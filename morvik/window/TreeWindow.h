#pragma once
// The browser window (form HDFTREE): a modeless dialog that shows an HDF4
// results file as a tree of groups and data sets, remembers the last item
// selected and runs the popup menu's commands on it.

#include "ui_HDFTREE.h"
#include "window/TreeItems.h"

#include <QDialog>

#include <string>
#include <string_view>

class QTreeWidget;
class QTreeWidgetItem;

namespace morvik {

class TreeWindow : public QDialog {
    Q_OBJECT
public:
    explicit TreeWindow(QWidget* parent);
    ~TreeWindow() override;

    // Opens the file for reading, builds the tree and closes the file again.
    // Returns false when the file held more than one tree may show.
    // A fatal stop inside the HDF module ends the process unless the caller
    // has made it recoverable (FatalStopScope), in which case it is thrown.
    bool loadFile(std::string_view fileName);

    QTreeWidget* tree() const { return ui_.id1006; }

    // Runs one popup command on the selected item.
    void runCommand(int commandId);

    // Close (Esc, the close box): empties the tree and ends the dialog. The
    // window itself stays for the host.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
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
