#pragma once
// Walks the groups and data sets of an open HDF4 file into the browser's
// tree, as a flat list of nodes (TreeListing.h). No Qt here: the helper
// program that reads a file in a process of its own walks it the same way.

#include "tree/TreeListing.h"

#include <cstdint>

namespace morvik {

struct T_HDFOutput;

// Lists the tree of an open file instance into `listing`: nothing (STAT the
// ready code) unless the instance is idle; the instance is write-locked
// meanwhile.
//
// The listing holds the file's lone groups in the order HDF4 lists them,
// except the SD interface's own group (class "CDF0.0") wherever it stands,
// each with its member groups and data sets in the file's order. A group
// already on the path from the file item is listed but not descended into
// again. A data set that HDF4 reports damaged is left out and counted. The
// walk stops at MaxTreeItems items and MaxTreeDepth levels (TreeLimits.h),
// and says so. The file item's text is the name the open file keeps; records
// carry its first 128 characters.
void BuildHDFTree(T_HDFOutput* instance, TreeListing& listing, std::int32_t* STAT = nullptr);

}  // namespace morvik
