#include "tree/HDFTreeWalk.h"

#include "base/FixedText.h"
#include "hdf/HDFFileInstance.h"
#include "hdf/HDFTreeReading.h"
#include "tree/TreeLimits.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvik {
namespace {

class TreeWalk {
public:
    TreeWalk(std::int32_t fileId, std::int32_t sdId, std::string_view fileName, TreeListing& listing)
        : fileId_(fileId), sdId_(sdId), fileName_(fileName), listing_(listing) {}

    // Lists one of the file's lone groups unless it is the SD interface's
    // own. False once the walk has no room left for a group to be listed.
    bool addLoneGroup(std::int32_t ref) {
        hdf4::Group group = AttachGroupForReading(fileId_, ref);
        if (IsSDInterfaceGroup(group)) return true;
        if (!roomForItem()) return false;
        ++items_;
        addAttachedGroup(ref, group);
        return true;
    }

    bool complete() const { return complete_; }
    std::int32_t damagedDataSets() const { return static_cast<std::int32_t>(damaged_.size()); }

private:
    void addGroup(std::int32_t ref) {
        if (!roomForItem()) return;
        ++items_;
        addAttachedGroup(ref, AttachGroupForReading(fileId_, ref));
    }

    void addAttachedGroup(std::int32_t ref, const hdf4::Group& group) {
        if (!group.IsOpen()) return;  // a member reference the file does not hold
        auto record = std::make_unique<T_HDFItem>();
        ReadGroupItem(group, ref, fileName_, *record);
        addNode(ItemKind::Group, std::move(record));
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
            if (member.tag == TagGroup) addGroup(member.ref);
            else if (member.tag == TagDataSet) addDataSet(member.ref);
        }
        path_.pop_back();
    }

    void addDataSet(std::int32_t ref) {
        if (!roomForItem()) return;
        ++items_;
        auto record = std::make_unique<T_HDFItem>();
        switch (ReadDataSetItem(sdId_, ref, fileName_, *record)) {
            case DataSetRead::Read:
                addNode(ItemKind::DataSet, std::move(record));
                break;
            case DataSetRead::Missing:
                break;
            case DataSetRead::Damaged:
                damaged_.insert(ref);
                break;
        }
    }

    // A node one level below the group the walk is in.
    void addNode(ItemKind kind, std::unique_ptr<T_HDFItem> record) {
        listing_.nodes.push_back({static_cast<std::int32_t>(path_.size() + 1), kind, std::move(record)});
    }

    // True while the walk may visit one more member; it ends at the first no.
    bool roomForItem() {
        if (items_ < MaxTreeItems) return true;
        complete_ = false;
        return false;
    }

    bool onPath(std::int32_t ref) const { return std::find(path_.begin(), path_.end(), ref) != path_.end(); }

    std::int32_t fileId_;
    std::int32_t sdId_;
    std::string_view fileName_;
    TreeListing& listing_;
    std::vector<std::int32_t> path_;  // groups from the file item down to the current one
    // Group and data-set members visited so far, listed or not: each visit
    // costs HDF4 look-ups, even for a member the file lacks.
    std::size_t items_ = 0;
    bool complete_ = true;            // false once a member was left out for a limit
    std::set<std::int32_t> damaged_;  // references of the damaged data sets met
};

// The listing of the open file's tree (BuildHDFTree). `fileName` is the name
// the open file keeps.
TreeListing WalkHDFFile(std::int32_t fileId, std::int32_t sdId, std::string_view fileName) {
    TreeListing listing;
    listing.fileItemText = std::string(TrimRight(fileName));
    const std::string_view recordName = fileName.substr(0, T_HDFItem::TextLength);
    TreeWalk walk(fileId, sdId, recordName, listing);
    for (const std::int32_t ref : LoneGroups(fileId))
        if (!walk.addLoneGroup(ref)) break;
    listing.complete = walk.complete();
    listing.damagedDataSets = walk.damagedDataSets();
    return listing;
}

}  // namespace

void BuildHDFTree(T_HDFOutput* instance, TreeListing& listing, std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyHDFObj(instance, ready);
    if (ready != ReadyCodes.Idle) {
        if (STAT) *STAT = ready;
        return;
    }
    Write_Lock(instance);
    listing = WalkHDFFile(instance->FileID, instance->SDID, instance->FileName);
    Write_Unlock(instance);
    if (STAT) *STAT = 0;
}

}  // namespace morvik
