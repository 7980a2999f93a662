/*
 * Builds the browser tree's items from a file's listing and gives each item a way back to its node
 * record. MakeTreeItems moves every node's record into a NodeRecords store, then calls
 * InsertTreeItem, which saves the record's address as an integer in the item's data; ItemRecord
 * later turns that integer back into the address. Because items keep only raw addresses, the store
 * has to outlive every item made from it. The resources of TreeImages are registered once, before
 * its first icon is loaded.
 */
#include "window/TreeItems.h"

#include "base/FixedText.h"
#include "window/Utf8OrLatin1.h"

#include <QTreeWidgetItem>

#include <string_view>
#include <utility>
#include <vector>

// Resources of a static library must be registered by name, outside any
// namespace.
static void RegisterMorvikResources() { Q_INIT_RESOURCE(morvik); }

namespace morvik {
namespace {

// The item's slot for its record address; InsertTreeItem writes it and ItemRecord reads it.
constexpr int RecordRole = Qt::UserRole;

}  // namespace

TreeImages::TreeImages() {
    // A function-local static runs the registration once per process, however many TreeImages are
    // made.
    static const bool registered = (RegisterMorvikResources(), true);
    Q_UNUSED(registered);
    const char* const names[] = {":/morvik/ICONFILE", ":/morvik/ICONVG", ":/morvik/ICONSDS",
                                 ":/morvik/ICONATTR"};
    for (int i = 0; i < 4; ++i) images_[i] = QIcon(QString::fromLatin1(names[i]));
}

// Kinds count from 1: kind 1 picks images_[0] and kind 4 picks images_[3].
const QIcon& TreeImages::icon(ItemKind kind) const { return images_[static_cast<int>(kind) - 1]; }

T_HDFItem& NodeRecords::add() {
    records_.push_back(std::make_unique<T_HDFItem>());
    return *records_.back();
}

const T_HDFItem& NodeRecords::adopt(std::unique_ptr<T_HDFItem> record) {
    records_.push_back(std::move(record));
    return *records_.back();
}

QTreeWidgetItem* InsertTreeItem(const TreeImages& images, QTreeWidgetItem* parent, const QString& text,
                                ItemKind kind, const T_HDFItem* record) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
    item->setText(0, text);
    item->setIcon(0, images.icon(kind));
    // Only the address is stored, as an integer, so the record has to stay alive in NodeRecords
    // for as long as the item exists.
    item->setData(0, RecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
    return item;
}

QTreeWidgetItem* MakeTreeItems(const TreeImages& images, const QString& fileItemText, TreeListing& listing,
                               NodeRecords& records) {
    QTreeWidgetItem* root = InsertTreeItem(images, nullptr, fileItemText, ItemKind::File, nullptr);
    // The last item made at each level: a node's parent is the one a level up.
    std::vector<QTreeWidgetItem*> levels{root};
    for (TreeNode& node : listing.nodes) {
        const auto depth = static_cast<std::size_t>(node.depth);
        // Example: levels {root, A}. Depth 2 goes under A, and depth 1 goes under root. Depth 3
        // would need an item two levels up that doesn't exist, so that node is skipped.
        if (depth < 1 || depth > levels.size()) continue;  // a listing is checked when read
        const T_HDFItem& record = records.adopt(std::move(node.record));
        QTreeWidgetItem* item = InsertTreeItem(images, levels[depth - 1],
                                               Utf8OrLatin1(FieldText(record.ItemName)), node.kind, &record);
        // Items deeper than this node can no longer be parents, so they are dropped before this
        // item becomes the newest at its level.
        levels.resize(depth);
        levels.push_back(item);
    }
    // Every record has been moved out, so only empty shells are left to drop.
    listing.nodes.clear();
    return root;
}

const T_HDFItem* ItemRecord(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    return reinterpret_cast<const T_HDFItem*>(item->data(0, RecordRole).value<quintptr>());
}

}  // namespace morvik
