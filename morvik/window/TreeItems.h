#pragma once
// The items of the browser's tree: four kinds, each with its picture, and the
// node record that a group or data-set item carries.

#include "HDFItem.h"
#include "tree/TreeListing.h"

#include <QIcon>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace morvik {

// The pictures of the four kinds (the tree's image list).
class TreeImages {
public:
    TreeImages();
    const QIcon& icon(ItemKind kind) const;

private:
    QIcon images_[4];
};

// The node records of one tree. Items refer to them by address; they live
// until the tree is emptied.
class NodeRecords {
public:
    T_HDFItem& add();
    // Keeps a record made elsewhere.
    const T_HDFItem& adopt(std::unique_ptr<T_HDFItem> record);
    void removeLast() { records_.pop_back(); }
    void clear() { records_.clear(); }
    std::size_t size() const { return records_.size(); }

private:
    std::vector<std::unique_ptr<T_HDFItem>> records_;
};

// Makes one tree item of the given kind with its text and record (null for
// the file item) and appends it to `parent` when there is one.
QTreeWidgetItem* InsertTreeItem(const TreeImages& images, QTreeWidgetItem* parent, const QString& text,
                                ItemKind kind, const T_HDFItem* record);

// Makes the file item with its text and below it one item per node of the
// listing, in the listing's order; the items' records move into `records`.
// Returns the file item, not yet in any view.
QTreeWidgetItem* MakeTreeItems(const TreeImages& images, const QString& fileItemText, TreeListing& listing,
                               NodeRecords& records);

// The record an item carries, or null (the file item).
const T_HDFItem* ItemRecord(const QTreeWidgetItem* item);

}  // namespace morvik
