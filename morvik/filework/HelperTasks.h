#pragma once
// The browser's work on an open results file, one function per task of the
// helper program (HelperRequest.h). The helper runs it in a process of its
// own and hands the result back; the library runs it in its host's process
// only when the helper cannot be run.
//
// No Qt here: the helper is built without it.

#include "filework/DataSetValues.h"
#include "filework/HelperRequest.h"
#include "filework/OpenedForReading.h"
#include "tree/TreeListing.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvik {

// What a task hands back.
struct HelperResult {
    TreeListing listing;             // ListTree
    std::int32_t readStatus = 0;     // ReadValues: the reader's STAT
    DataSetValues values;            // ReadValues
    std::vector<T_HDFItem> records;  // GroupDataSets
};

// What the same work takes at the same time beside a task's own need:
// `here`, more in this process (the export's block, when the library reads
// the values itself); `elsewhere`, in other processes (what the library
// takes for the request while its helper reads: LibraryBytes).
struct BytesBeside {
    std::size_t here = 0;
    std::size_t elsewhere = 0;
};

// Runs the task on the open file into the result:
//   ListTree: the tree (HDFTreeWalk.h);
//   ReadValues: the data set `ref` read by reference into an array made from
//     the request's rank and extents. Before anything is allocated, the
//     whole need is checked (CheckMemoryRoom): the array and the reader's
//     buffers with `beside.here` in this process, with `beside.elsewhere`
//     beside them, and NotEnoughMemory thrown when it does not fit;
//   GroupDataSets: the record of each data set that is a direct member of the
//     group `ref`, in member order, filled as the tree fills it; members that
//     are groups or cannot be read are passed over, and at most MaxTreeItems
//     records are kept.
void RunHelperTask(const OpenedForReading& file, const HelperRequest& request, HelperResult& result,
                   BytesBeside beside = {});

// The whole of one request: opens its file for reading, runs its task into
// the result and closes the file, inside the read boundary
// (OpenedForReading.h). The helper program does this for the library, and
// the library itself only when the helper is not there.
ReadingOutcome RunHelperRequest(const HelperRequest& request, HelperResult& result, BytesBeside beside = {});

// The least memory the request's work takes in the helper, known before its
// file is opened (LeastReadingBytes for ReadValues; 0 for the others).
std::size_t LeastWorkBytes(const HelperRequest& request);

}  // namespace morvik
