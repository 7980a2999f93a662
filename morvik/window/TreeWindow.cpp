#include "window/TreeWindow.h"

#include "hdf/ModuleHDFOutput.h"
#include "window/BrowserState.h"
#include "window/HDFTreeWalk.h"
#include "window/HostMessages.h"
#include "window/ItemDialogs.h"
#include "window/MessageBox.h"
#include "window/OpenedForReading.h"
#include "window/PopupCommands.h"
#include "window/PopupMenu.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cstring>
#include <utility>

namespace morvik {
namespace {

// Fills the tree from the open file instance: nothing (STAT the ready code)
// unless the instance is idle; the instance is write-locked meanwhile.
void BuildHDFTree(T_HDFOutput* instance, QTreeWidget* tree, const TreeImages& images, NodeRecords& records,
                  bool& complete, std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyHDFObj(instance, ready);
    if (ready != ReadyCodes.Idle) {
        if (STAT) *STAT = ready;
        return;
    }
    Write_Lock(instance);
    QTreeWidgetItem* root =
        WalkHDFFile(instance->FileID, instance->SDID, instance->FileName, images, records, complete);
    tree->addTopLevelItem(root);
    root->setExpanded(true);
    Write_Unlock(instance);
    if (STAT) *STAT = 0;
}

}  // namespace

TreeWindow::TreeWindow(QWidget* parent, std::string fileName)
    : QDialog(parent), fileName_(std::move(fileName)) {
    ui_.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Long names scroll sideways instead of being cut short.
    tree()->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree()->header()->setStretchLastSection(false);
    tree()->viewport()->installEventFilter(this);
    connect(tree(), &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { selectionChanged(current); });
    connect(tree(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showPopupMenu(position); });
}

TreeWindow::~TreeWindow() {
    // Items refer to the records: remove them first.
    tree()->clear();
}

bool TreeWindow::buildTree(const OpenedForReading& file) {
    std::int32_t status = 0;
    bool complete = true;
    BuildHDFTree(file.Instance(), tree(), images_, records_, complete, &status);
    return complete;
}

void TreeWindow::selectionChanged(QTreeWidgetItem* current) {
    // The file item carries no record: selecting it keeps the previous selection.
    if (const T_HDFItem* record = ItemRecord(current)) {
        std::memcpy(&Browser().selected, record, sizeof(T_HDFItem));
        Browser().selectedFileName = fileName_;
    }
}

void TreeWindow::reject() {
    tree()->clear();
    records_.clear();
    QDialog::reject();
}

bool TreeWindow::eventFilter(QObject* watched, QEvent* event) {
    // A right click shows the menu but leaves the selection alone: the
    // commands act on the last item selected.
    if (watched == tree()->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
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
        const int id = command->data().toInt();
        connect(command, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    popup.menu()->exec(tree()->viewport()->mapToGlobal(position));
}

void TreeWindow::runCommand(int commandId) {
    const QEvent::Type message = HostMessageForCommand(commandId);
    if (message != QEvent::None) {
        addToHost(message);
    } else if (commandId == CommandId::Properties) {
        ShowItemProperties(this, Browser().selected);
    } else if (commandId == CommandId::Export) {
        exportSelected();
    }
}

void TreeWindow::addToHost(QEvent::Type message) {
    const BrowserState& browser = Browser();
    if (browser.selected.Tag == TagDataSet) SendToHost(message, browser.selected);
    else if (browser.selected.Tag == TagGroup) SendGroupDataSets(message, this);
}

void TreeWindow::exportSelected() {
    const T_HDFItem& selected = Browser().selected;
    if (selected.Tag == TagDataSet) ShowExportDialog(this, selected);
    else
        ShowMessage(this, QStringLiteral("Can only export single HDF SDS"), QStringLiteral("Information"),
                    MessageIcon::Information);
}

}  // namespace morvik
