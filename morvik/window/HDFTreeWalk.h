#pragma once
// Walks the groups and data sets of an open HDF4 file into the browser's
// tree, as a flat list of nodes (TreeListing.h). No Qt here: the helper
// program that reads a file in a process of its own walks it the same way.

#include "window/TreeListing.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvik {

struct T_HDFOutput;

// The most group and data-set members one walk visits, and so the most items
// one tree holds. A group shown under several parents is shown in full under
// each, so a small file whose groups share members layer upon layer would
// otherwise make a tree of millions of items, or, with members that refer to
// nothing, keep the walk busy for hours.
inline constexpr std::size_t MaxTreeItems = 50000;
// The most levels of items below the file item.
inline constexpr std::size_t MaxTreeDepth = 100;

// Lists the file's lone groups in the order HDF4 lists them, except the SD
// interface's own group (class "CDF0.0") wherever it stands, each with its
// member groups and data sets in the file's order. A group already on the
// path from the file item is listed but not descended into again. A data set
// that HDF4 reports damaged is left out and counted. The walk stops at
// MaxTreeItems items and MaxTreeDepth levels, and says so.
// `fileName` is the name the open file keeps: the file item's text; records
// carry its first 128 characters.
TreeListing WalkHDFFile(std::int32_t fileId, std::int32_t sdId, std::string_view fileName);

// Lists the tree of an open file instance into `listing`: nothing (STAT the
// ready code) unless the instance is idle; the instance is write-locked
// meanwhile.
void BuildHDFTree(T_HDFOutput* instance, TreeListing& listing, std::int32_t* STAT = nullptr);

}  // namespace morvik
