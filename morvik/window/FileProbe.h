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

enum class ProbeVerdict {
    Answered,     // the helper did the work: the result holds what it handed back
    Stopped,      // the module stopped in the helper: ProbeResult::stop says why
    OutOfMemory,  // the work does not fit (checked first), or the helper or this process ran out
    Damaged,      // the helper died (HDF4 failed on the file), broke off its answer or ran out of time
    Unusable,     // the helper started but cannot be used (it exits 126, 127 or 2, or ends without
                  // an answer of this build): the file is not read (said once on the console)
    NoPipe,       // no pipe to hear the helper on: nothing is read now; ProbeResult::reason says why
    NoHelper,     // the helper is not there or cannot be started: only then may the file be read here
                  // (said once on the console)
};

struct ProbeResult {
    ProbeVerdict verdict = ProbeVerdict::NoHelper;
    std::optional<FatalStop> stop;         // Stopped: the module's lines, stop text and HDF4's reason
    std::size_t bytesNeeded = 0;           // OutOfMemory: what the work asked for (0: not known)
    std::optional<std::size_t> bytesFree;  // OutOfMemory: what there was, when known
    std::string program;                   // Unusable: the helper program
    std::string reason;                    // NoPipe: the system's reason
};

// Has the helper do the request's work on its file; what it hands back goes
// into `result`, prepared beforehand (HelperTasks.h). Nothing of the result
// is to be used unless the verdict is Answered.
//
// The values of a data set are asked for only when their whole need fits
// (CheckMemoryRoom): what this process takes for them here (LibraryBytes:
// its copy, and the block the export writes through), and beside it what
// the helper takes at least. The helper is started on this thread, which
// waits for its answer: the signal that ends it with its host follows the
// thread that started it.
ProbeResult ProbeFile(const HelperRequest& request, HelperResult& result);

// The verdict on work that ran to its outcome, in the helper or here: Done is
// Answered; a stop or a lack of memory comes with what the outcome says of it.
ProbeResult ProbeResultOf(ReadingOutcome outcome);

// For tests: the program run in place of the helper beside the library
// (empty: that one again), and a shorter time limit the host waits for every
// request (zero: each request's own, HelperTimeLimit, which is also the
// longest).
void SetProbeProgram(std::string path);
void SetProbeTimeLimit(std::chrono::milliseconds limit);

}  // namespace morvik
