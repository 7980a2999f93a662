#pragma once
// The browser's tree as a flat list of nodes, in the order the window shows
// them (each item before its members), and its byte form: the helper program
// that reads a file in a process of its own hands the tree to the library
// through a pipe in that form, inside its answer (HelperAnswer.h).
//
// No Qt here: the helper is built without it.

#include "HDFItem.h"
#include "tree/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvik {

// The kinds of items of the tree, numbered as the tree's pictures.
enum class ItemKind : std::int32_t { File = 1, Group = 2, DataSet = 3, Attribute = 4 };

// One group or data-set item: its level below the file item (1 for the
// file's lone groups) and its record.
struct TreeNode {
    std::int32_t depth;
    ItemKind kind;
    std::unique_ptr<T_HDFItem> record;
};

struct TreeListing {
    // The file item's text: the name the open file keeps.
    std::string fileItemText;
    std::vector<TreeNode> nodes;
    // False when the walk stopped at one of its limits.
    bool complete = true;
    // Data sets left out because HDF4 reports them damaged, each counted once.
    std::int32_t damagedDataSets = 0;
};

// Writes the listing.
bool WriteTreeListing(const WriteBytes& write, const TreeListing& listing);

// Reads what WriteTreeListing wrote, checking that it is whole and makes a
// tree: at most MaxTreeItems nodes, levels start at 1 and go down one at a
// time, data sets have no members. False when the bytes are not such a
// listing.
bool ReadTreeListing(const ReadBytes& read, TreeListing& listing);

}  // namespace morvik
