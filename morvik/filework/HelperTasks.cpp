/*
 * Runs one request's task on an open file into a HelperResult, either by itself or wrapped in
 * opening and closing the file. For ReadValues the memory check comes before the read, so any
 * refusal happens before anything is allocated.
 */
#include "filework/HelperTasks.h"

#include "filework/MemoryRoom.h"
#include "hdf/HDFFileInstance.h"
#include "hdf/HDFTreeReading.h"
#include "tree/HDFTreeWalk.h"
#include "tree/TreeLimits.h"

#include <string_view>

namespace morvik {
namespace {

// Appends to `records` without clearing it. It stops at MaxTreeItems, the bound that ReadResult
// enforces on the library side.
void ReadGroupDataSets(const OpenedForReading& file, std::int32_t groupRef, std::vector<T_HDFItem>& records) {
    // The records carry the file's name as the tree's records do.
    const std::string_view fileName =
        std::string_view(file.Instance()->FileName).substr(0, T_HDFItem::TextLength);
    const hdf4::Group group = AttachGroupForReading(file.FileID(), groupRef);
    for (const GroupMember& member : GroupMembers(group)) {
        if (records.size() >= MaxTreeItems) break;
        if (member.tag != TagDataSet) continue;
        T_HDFItem record;
        if (ReadDataSetItem(file.SDID(), member.ref, fileName, record) == DataSetRead::Read)
            records.push_back(record);
    }
}

}  // namespace

void RunHelperTask(const OpenedForReading& file, const HelperRequest& request, HelperResult& result,
                   BytesBeside beside) {
    switch (request.task) {
        case HelperTask::ListTree: {
            std::int32_t status = 0;
            // The tree walk's status is not kept: for ListTree, only the listing is handed back.
            BuildHDFTree(file.Instance(), result.listing, &status);
            break;
        }
        case HelperTask::ReadValues:
            // CheckMemoryRoom throws NotEnoughMemory out of the task before ReadDataSetValues
            // allocates anything.
            CheckMemoryRoom(
                SizeSum(ReadingBytes(file.Instance(), request.ref, ValueCount(request.rank, request.dims)),
                        beside.here),
                beside.elsewhere);
            result.values = ReadDataSetValues(file.Instance(), request.ref, request.rank, request.dims,
                                              result.readStatus);
            break;
        case HelperTask::GroupDataSets:
            ReadGroupDataSets(file, request.ref, result.records);
            break;
    }
}

ReadingOutcome RunHelperRequest(const HelperRequest& request, HelperResult& result, BytesBeside beside) {
    // The lambda takes the request, result and `beside` by reference; the outcome returned is the
    // one WithFileOpenedForReading gives.
    return WithFileOpenedForReading(request.fileName, [&](const OpenedForReading& file) {
        RunHelperTask(file, request, result, beside);
    });
}

std::size_t LeastWorkBytes(const HelperRequest& request) {
    if (request.task != HelperTask::ReadValues) return 0;
    // No file is opened here: only the request's rank and extents are used.
    return LeastReadingBytes(request.rank, ValueCount(request.rank, request.dims));
}

}  // namespace morvik
