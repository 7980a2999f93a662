#include "tree/TreeListing.h"

#include "tree/TreeLimits.h"

namespace morvik {

bool WriteTreeListing(const WriteBytes& write, const TreeListing& listing) {
    if (!WriteText(write, listing.fileItemText)) return false;
    if (!WriteValue(write, std::int32_t{listing.complete}) || !WriteValue(write, listing.damagedDataSets) ||
        !WriteValue(write, static_cast<std::uint32_t>(listing.nodes.size())))
        return false;
    for (const TreeNode& node : listing.nodes) {
        if (!WriteValue(write, node.depth) || !WriteValue(write, static_cast<std::int32_t>(node.kind)) ||
            !write(node.record.get(), sizeof(T_HDFItem)))
            return false;
    }
    return true;
}

bool ReadTreeListing(const ReadBytes& read, TreeListing& listing) {
    if (!ReadText(read, listing.fileItemText)) return false;

    std::int32_t complete = 0;
    std::uint32_t count = 0;
    if (!ReadValue(read, complete) || !ReadValue(read, listing.damagedDataSets) || !ReadValue(read, count))
        return false;
    // No walk lists more items than its limit: a larger count would have the
    // library hold whatever a stream sends, a record at a time.
    if (count > MaxTreeItems) return false;
    listing.complete = complete != 0;

    // Room for the nodes is taken as they arrive, not as the count says.
    listing.nodes.clear();
    std::int32_t previousDepth = 0;
    ItemKind previousKind = ItemKind::Group;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t depth = 0, kind = 0;
        if (!ReadValue(read, depth) || !ReadValue(read, kind)) return false;
        const bool knownKind = kind == static_cast<std::int32_t>(ItemKind::Group) ||
                               kind == static_cast<std::int32_t>(ItemKind::DataSet);
        // A node sits below the file item, at most one level below the node
        // before it, and only below a group.
        const std::int32_t deepest = previousKind == ItemKind::Group ? previousDepth + 1 : previousDepth;
        if (!knownKind || depth < 1 || depth > deepest) return false;
        auto record = std::make_unique<T_HDFItem>();
        if (!read(record.get(), sizeof(T_HDFItem))) return false;
        previousDepth = depth;
        previousKind = static_cast<ItemKind>(kind);
        listing.nodes.push_back({depth, previousKind, std::move(record)});
    }
    return true;
}

}  // namespace morvik
