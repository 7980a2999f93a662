#pragma once
// Walks the groups and data sets of an open HDF4 file into tree items.

#include "window/TreeItems.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class QTreeWidgetItem;

namespace morvik {

// The most group and data-set members one walk visits, and so the most items
// one tree holds. A group shown under several parents is shown in full under
// each, so a small file whose groups share members layer upon layer would
// otherwise make a tree of millions of items, or, with members that refer to
// nothing, keep the walk busy for hours.
inline constexpr std::size_t MaxTreeItems = 50000;
// The most levels of items below the file item.
inline constexpr std::size_t MaxTreeDepth = 100;

// Builds the file item and below it the file's lone groups in the order HDF4
// lists them, except the last one (the SD interface's own group), each with
// its member groups and data sets in the file's order. A group already on the
// path from the file item is shown but not descended into again. The walk
// stops at MaxTreeItems items and MaxTreeDepth levels; `complete` tells
// whether it showed everything.
// Returns the file item, not yet in any view.
QTreeWidgetItem* WalkHDFFile(std::int32_t fileId, std::int32_t sdId, std::string_view fileName,
                             const TreeImages& images, NodeRecords& records, bool& complete);

}  // namespace morvik
