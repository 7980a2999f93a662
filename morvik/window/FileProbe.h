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

#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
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
    Damaged,      // the helper died (HDF4 failed on the file) or broke off its answer, before its
                  // time limit
    TimedOut,     // the helper passed its time limit (this process's deadline, or its own alarm) and
                  // was stopped: the file is not read; ProbeResult::timeLimit is the limit that applied
    Unusable,     // the helper is there but cannot be run (not a regular file, a program cut short,
                  // or one the system refuses to start), or it started but cannot be used (it exits
                  // 126, 127 or 2, or ends without an answer of this build): the file is not read
                  // (said once on the console)
    NotNow,       // no pipe to hear the helper on, or no process to run it in even after a few tries
                  // (SpawnTries): nothing is read now; ProbeResult::reason says why
    NoHelper,     // no helper beside the library (no directory entry of its name), or the library's
                  // folder is not known: only then may the file be read here (said once on the console)
};

struct ProbeResult {
    ProbeVerdict verdict = ProbeVerdict::NoHelper;
    std::optional<FatalStop> stop;         // Stopped: the module's lines, stop text and HDF4's reason
    std::size_t bytesNeeded = 0;           // OutOfMemory: what the work asked for (0: not known)
    std::optional<std::size_t> bytesFree;  // OutOfMemory: what there was, when known
    std::string program;                   // Unusable: the helper program
    std::string reason;                    // NotNow: the system's reason
    std::chrono::seconds timeLimit{0};     // TimedOut: the limit that applied, rounded up as the
                                           // helper's alarm rounds it
};

// A helper that the system cannot start for want of resources (posix_spawn
// fails with EAGAIN, at the process limit, or ENOMEM) is tried again: this
// many tries in all, the first wait between two of them FirstSpawnWait, each
// next one twice the one before (50, 100, 200 and 400 ms: 750 ms in all).
inline constexpr int SpawnTries = 5;
inline constexpr std::chrono::milliseconds FirstSpawnWait{50};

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

// For tests: what starts the helper, with posix_spawn's arguments and result
// (an empty function: posix_spawn itself), so that a stand-in can fail as the
// system may.
using HelperSpawn =
    std::function<int(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                      const posix_spawnattr_t* attributes, char* const argv[], char* const envp[])>;
void SetHelperSpawn(HelperSpawn spawn);

}  // namespace morvik
