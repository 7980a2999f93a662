/*
 * Runs one browser dialog. The constructor sets up the tree and routes selection changes and popup
 * requests to private methods. showTree fills the tree, and every later selection copies its
 * record into selected_. Each popup command reads that copy through runCommand, so what a command
 * acts on is decided by the last selection and not by the item under the mouse. The tree's items
 * hold raw addresses into records_, so every path that empties the window clears the tree before
 * the records.
 */
#include "window/TreeWindow.h"

#include "base/FixedText.h"
#include "window/FileNameText.h"
#include "window/HostMessages.h"
#include "window/ItemDialogs.h"
#include "window/MessageBox.h"
#include "window/PopupCommands.h"
#include "window/PopupMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cstring>
#include <utility>

namespace morvik {
TreeWindow::TreeWindow(QWidget* parent, QWidget* host, std::string fileName)
    : QDialog(parent), host_(host), fileName_(std::move(fileName)) {
    ui_.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Long names scroll sideways instead of being cut short.
    tree()->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree()->header()->setStretchLastSection(false);
    // The viewport gets the mouse clicks and the tree itself gets the keys, so both are filtered.
    tree()->viewport()->installEventFilter(this);
    tree()->installEventFilter(this);
    // This handler receives only the new current item.
    connect(tree(), &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { selectionChanged(current); });
    connect(tree(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showPopupMenu(position); });
}

TreeWindow::~TreeWindow() {
    // Items refer to the records: remove them first.
    tree()->clear();
}

void TreeWindow::showTree(TreeListing& listing) {
    // Building the items moves the listing's records into records_, which then owns them for as
    // long as the tree exists.
    QTreeWidgetItem* root = MakeTreeItems(images_, FileNameText(listing.fileItemText), listing, records_);
    // The file item shows the name the open file keeps, which may be cut.
    root->setToolTip(0, FileNameText(TrimBlanks(fileName_)));
    tree()->addTopLevelItem(root);
    root->setExpanded(true);
}

void TreeWindow::selectionChanged(QTreeWidgetItem* current) {
    // The file item carries no record: selecting it keeps the previous selection.
    if (const T_HDFItem* record = ItemRecord(current)) std::memcpy(&selected_, record, sizeof(T_HDFItem));
}

void TreeWindow::reject() {
    // The items go before the records they point to.
    tree()->clear();
    records_.clear();
    QDialog::reject();
}

bool TreeWindow::eventFilter(QObject* watched, QEvent* event) {
    // Shift+F10 and the Menu key open the popup menu on the selected item.
    // The platform turns the Menu key into a keyboard context-menu event.
    if (watched == tree()) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Modifiers must match exactly: Ctrl+Shift+F10 or Shift+Menu falls through to the
            // tree.
            if ((key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) ||
                (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier)) {
                showPopupMenuOnSelected();
                // Consuming the event stops the tree from acting on the key as well.
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu &&
                   static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            showPopupMenuOnSelected();
            return true;
        }
    }
    // A right click shows the menu but leaves the selection alone: the
    // commands act on the last item selected.
    if (watched == tree()->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                // All three kinds of right-button event are swallowed, so the tree never moves its
                // current item. The separate context-menu event still arrives and opens the menu.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TreeWindow::showPopupMenu(const QPoint& position) {
    PopupMenu popup(this);
    for (QAction* command : popup.commands()) {
        // Each action carries its command id in its data.
        const int id = command->data().toInt();
        // The connections go away with the actions when the local PopupMenu is destroyed after
        // exec returns.
        connect(command, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    popup.menu()->exec(tree()->viewport()->mapToGlobal(position));
}

void TreeWindow::showPopupMenuOnSelected() {
    // With no current item, the menu opens at the viewport's top-left corner.
    QPoint at(0, 0);
    if (QTreeWidgetItem* item = tree()->currentItem()) {
        tree()->scrollToItem(item);
        const QRect rect = tree()->visualItemRect(item);
        // Shifting right by the icon width puts the menu beside the text, and using the item's
        // bottom edge keeps the row visible.
        at = QPoint(rect.left() + tree()->iconSize().width(), rect.bottom());
    }
    showPopupMenu(at);
}

void TreeWindow::runCommand(int commandId) {
    const QEvent::Type message = HostMessageForCommand(commandId);
    // QEvent::None means the command sends nothing to the host and is handled in this window.
    if (message != QEvent::None) {
        addToHost(message);
    } else if (commandId == CommandId::Properties) {
        ShowItemProperties(this, selected_);
    } else if (commandId == CommandId::Export) {
        exportSelected();
    }
}

void TreeWindow::addToHost(QEvent::Type message) {
    // Before the first selection Tag is 0, so neither branch sends anything.
    if (selected_.Tag == TagDataSet) SendToHost(host_, message, selected_);
    else if (selected_.Tag == TagGroup) SendGroupDataSets(message, host_, selected_, fileName_, this);
}

void TreeWindow::exportSelected() {
    if (selected_.Tag == TagDataSet) ShowExportDialog(this, selected_, fileName_);
    else
        ShowMessage(this, QStringLiteral("Can only export single HDF SDS"), QStringLiteral("Information"),
                    MessageIcon::Information);
}

}  // namespace morvik
