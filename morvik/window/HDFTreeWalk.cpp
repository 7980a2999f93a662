#include "window/HDFTreeWalk.h"

#include "base/FixedText.h"
#include "hdf/HDFTreeReading.h"

#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace morvik {
namespace {

QString ItemText(const T_HDFItem& record) {
    const std::string_view name = FieldText(record.ItemName);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

class TreeWalk {
public:
    TreeWalk(std::int32_t fileId, std::int32_t sdId, std::string_view fileName, const TreeImages& images,
             NodeRecords& records)
        : fileId_(fileId), sdId_(sdId), fileName_(fileName), images_(images), records_(records) {}

    void addGroup(std::int32_t ref, QTreeWidgetItem* parent) {
        if (!roomForItem()) return;
        ++items_;
        const hdf4::Group group = AttachGroupForReading(fileId_, ref);
        if (!group.IsOpen()) return;  // a member reference the file does not hold
        T_HDFItem& record = records_.add();
        ReadGroupItem(group, ref, fileName_, record);
        QTreeWidgetItem* item = InsertTreeItem(images_, parent, ItemText(record), ItemKind::Group, &record);
        if (onPath(ref)) return;
        const std::vector<GroupMember> members = GroupMembers(group);
        if (members.empty()) return;
        // The walk goes down one call per level: a file nested thousands of
        // levels deep would exhaust the stack.
        if (path_.size() + 1 >= MaxTreeDepth) {
            complete_ = false;
            return;
        }

        path_.push_back(ref);
        for (const GroupMember& member : members) {
            if (member.tag == TagGroup) addGroup(member.ref, item);
            else if (member.tag == TagDataSet) addDataSet(member.ref, item);
        }
        path_.pop_back();
    }

    bool complete() const { return complete_; }

private:
    // True while the walk may visit one more member; it ends at the first no.
    bool roomForItem() {
        if (items_ < MaxTreeItems) return true;
        complete_ = false;
        return false;
    }

    void addDataSet(std::int32_t ref, QTreeWidgetItem* parent) {
        if (!roomForItem()) return;
        ++items_;
        T_HDFItem& record = records_.add();
        if (!ReadDataSetItem(sdId_, ref, fileName_, record)) {
            records_.removeLast();
            return;
        }
        InsertTreeItem(images_, parent, ItemText(record), ItemKind::DataSet, &record);
    }

    bool onPath(std::int32_t ref) const { return std::find(path_.begin(), path_.end(), ref) != path_.end(); }

    std::int32_t fileId_;
    std::int32_t sdId_;
    std::string_view fileName_;
    const TreeImages& images_;
    NodeRecords& records_;
    std::vector<std::int32_t> path_;  // groups from the file item down to the current one
    // Group and data-set members visited so far, made into items or not:
    // each visit costs HDF4 look-ups, even for a member the file lacks.
    std::size_t items_ = 0;
    bool complete_ = true;  // false once a member was left out
};

}  // namespace

QTreeWidgetItem* WalkHDFFile(std::int32_t fileId, std::int32_t sdId, std::string_view fileName,
                             const TreeImages& images, NodeRecords& records, bool& complete) {
    // The file name is the host's text, in the system's 8-bit encoding.
    const std::string_view shown = TrimRight(fileName);
    QTreeWidgetItem* root = InsertTreeItem(
        images, nullptr, QString::fromLocal8Bit(shown.data(), static_cast<qsizetype>(shown.size())),
        ItemKind::File, nullptr);

    const std::string_view recordName = fileName.substr(0, T_HDFItem::TextLength);
    TreeWalk walk(fileId, sdId, recordName, images, records);
    const std::vector<std::int32_t> lone = LoneGroups(fileId);
    // The last lone group is the one the SD interface keeps for itself.
    for (std::size_t i = 0; i + 1 < lone.size(); ++i) walk.addGroup(lone[i], root);
    complete = walk.complete();
    return root;
}

}  // namespace morvik
