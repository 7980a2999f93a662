#pragma once
// What the library asks of its helper program, morvik-probe, and the helper's
// command line for it. Every piece of the browser's work on a file the user
// picked is one such request: the tree, the values of a data set to export,
// the data-set members of a group for the group case of "Add to".
//
// No Qt here: the helper is built without it.

#include "HDFItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvik {

enum class HelperTask {
    ListTree,       // the tree the browser shows (TreeListing.h)
    ReadValues,     // a data set's values, read by reference into the export's array (DataSetValues.h)
    GroupDataSets,  // the records of a group's data-set members, in member order
};

struct HelperRequest {
    HelperTask task = HelperTask::ListTree;
    std::string fileName;  // as the entry point was given it
    std::int32_t ref = 0;  // ReadValues: the data set; GroupDataSets: the group
    // ReadValues: the data set's rank and extents, fastest first, as its
    // record has them; they make the array it is read into.
    std::int32_t rank = 0;
    std::array<std::int32_t, 3> dims{};
};

HelperRequest ListTreeRequest(std::string fileName);
HelperRequest ReadValuesRequest(std::string fileName, const T_HDFItem& dataSet);
HelperRequest GroupDataSetsRequest(std::string fileName, std::int32_t groupRef);

// The helper's command line after the program's name:
//   --list FILE
//   --values FILE REF RANK DIM1 DIM2 DIM3
//   --group FILE REF
std::vector<std::string> HelperArguments(const HelperRequest& request);
// The request of a command line, or nothing when it is not one.
std::optional<HelperRequest> ParseHelperArguments(std::span<const char* const> arguments);

// The helper writes its answer (HelperAnswer.h) on this descriptor, and exits
// with 0 once it is written; with a command line it does not know it exits
// with ProbeUsageExit.
inline constexpr int AnswerDescriptor = 3;
inline constexpr int ProbeUsageExit = 2;

}  // namespace morvik
