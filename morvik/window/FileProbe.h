#pragma once
// Running the library's helper program, morvik-probe, on a file.
//
// HDF4 itself crashes, or writes past its buffers, on some damaged files;
// inside the host's process that would end the host or corrupt its memory.
// The helper, installed beside the library, does each piece of the browser's
// work on a file (HelperRequest.h) in a process of its own and hands the
// result back through a pipe (HelperAnswer.h). How it ended and what it
// answered make one verdict, decided here.

#include "base/RunTime.h"
#include "filework/HelperRequest.h"
#include "filework/OpenedForReading.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvik {

struct HelperResult;

// The helper program's file name, beside the library.
inline constexpr std::string_view ProbeProgramName = "morvik-probe";
// How long the helper may take over the tree or a group of one file: the
// largest files the SD interface holds take it well under a second.
inline constexpr std::chrono::seconds ProbeTimeLimit{20};
// What reading a data set's values may take beyond ProbeTimeLimit, per
// million values: a valid read of compressed doubles, converted and handed
// over, takes well under a second per million.
inline constexpr std::chrono::seconds ProbeTimePerMillionValues{2};

enum class ProbeVerdict {
    Answered,     // the helper did the work: the result holds what it handed back
    Stopped,      // the module stopped in the helper: ProbeResult::stop says why
    OutOfMemory,  // the helper, or this process taking its answer, ran out of memory
    Damaged,      // the helper died (HDF4 failed on the file), broke off its answer or ran out of time
    NoHelper,     // the helper could not be run, or is of another build (said once on the console)
};

struct ProbeResult {
    ProbeVerdict verdict = ProbeVerdict::NoHelper;
    std::optional<FatalStop> stop;  // Stopped: the module's lines, stop text and HDF4's reason
    std::size_t bytesNeeded = 0;    // OutOfMemory: what the work asked for (0: not known)
};

// Has the helper do the request's work on its file; what it hands back goes
// into `result`, prepared beforehand (HelperTasks.h). Nothing of the result
// is to be used unless the verdict is Answered.
ProbeResult ProbeFile(const HelperRequest& request, HelperResult& result);

// The verdict on work that ran to its outcome, in the helper or here: Done is
// Answered; a stop or a lack of memory comes with what the outcome says of it.
ProbeResult ProbeResultOf(ReadingOutcome outcome);

// How long the helper may take over the request.
std::chrono::milliseconds HelperTimeLimit(const HelperRequest& request);

// For tests: the program run in place of the helper beside the library
// (empty: that one again), and the time limit for every request (zero: each
// request's own).
void SetProbeProgram(std::string path);
void SetProbeTimeLimit(std::chrono::milliseconds limit);

}  // namespace morvik
