#include "window/TreeItems.h"

#include <QTreeWidgetItem>

// Resources of a static library must be registered by name, outside any
// namespace.
static void RegisterMorvikResources() { Q_INIT_RESOURCE(morvik); }

namespace morvik {
namespace {

constexpr int RecordRole = Qt::UserRole;

}  // namespace

TreeImages::TreeImages() {
    static const bool registered = (RegisterMorvikResources(), true);
    Q_UNUSED(registered);
    const char* const names[] = {":/morvik/ICONFILE", ":/morvik/ICONVG", ":/morvik/ICONSDS",
                                 ":/morvik/ICONATTR"};
    for (int i = 0; i < 4; ++i) images_[i] = QIcon(QString::fromLatin1(names[i]));
}

const QIcon& TreeImages::icon(ItemKind kind) const { return images_[static_cast<int>(kind) - 1]; }

T_HDFItem& NodeRecords::add() {
    records_.push_back(std::make_unique<T_HDFItem>());
    return *records_.back();
}

QTreeWidgetItem* InsertTreeItem(const TreeImages& images, QTreeWidgetItem* parent, const QString& text,
                                ItemKind kind, const T_HDFItem* record) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
    item->setText(0, text);
    item->setIcon(0, images.icon(kind));
    item->setData(0, RecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
    return item;
}

const T_HDFItem* ItemRecord(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    return reinterpret_cast<const T_HDFItem*>(item->data(0, RecordRole).value<quintptr>());
}

}  // namespace morvik
