#pragma once
// What the library asks of its helper program, morvik-probe, and the helper's
// command line for it. Every piece of the browser's work on a file the user
// picked is one such request: the tree, the values of a data set to export,
// the data-set members of a group for the group case of "Add to".
//
// No Qt here: the helper is built without it.

#include "HDFItem.h"

#include <array>
#include <chrono>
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

// A request as the helper is given it: with the process id of the host that
// runs it, which the helper ends with.
struct HelperCommand {
    std::int32_t host = 0;
    HelperRequest request;
};

// The helper's command line after the program's name, for a request of the
// host process `host`:
//   --host PID --list FILE
//   --host PID --values FILE REF RANK DIM1 DIM2 DIM3
//   --host PID --group FILE REF
std::vector<std::string> HelperArguments(const HelperRequest& request, std::int32_t host);
// The command of a command line, or nothing when it is not one.
std::optional<HelperCommand> ParseHelperArguments(std::span<const char* const> arguments);

// The helper writes its answer (HelperAnswer.h) on this descriptor, and exits
// with 0 once it is written; with a command line it does not know, or when
// its parent is not the host it names, it exits with ProbeUsageExit.
inline constexpr int AnswerDescriptor = 3;
inline constexpr int ProbeUsageExit = 2;

// How long the helper may take over the tree or a group of one file: the
// largest files the SD interface holds take it well under a second.
inline constexpr std::chrono::seconds ProbeTimeLimit{20};
// What reading a data set's values may take beyond ProbeTimeLimit, per
// million values: ten times what a valid read of them, handed over, takes
// (1.5 s for 10^8 float32 values).
inline constexpr std::chrono::milliseconds ProbeTimePerMillionValues{200};

// How long the helper may take over the request: the host waits no longer,
// and the helper itself gives up no sooner.
std::chrono::milliseconds HelperTimeLimit(const HelperRequest& request);

}  // namespace morvik
