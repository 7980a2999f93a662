#pragma once
// Reading a results file in a process of its own before the browser reads it
// in the host's.
//
// HDF4 itself crashes on some damaged files (overflows and double frees in
// its open calls); inside the host's process that would end the host. The
// library's helper program, morvik-probe, installed beside the library, opens
// the file and walks the tree the browser shows, in its own process, and
// hands the tree back through a pipe. When it dies by a signal or runs past
// the time limit, the file is damaged; when it cannot be run, the browser
// reads the file itself, as it would without the helper.

#include "window/TreeListing.h"

#include <chrono>
#include <string>
#include <string_view>

namespace morvik {

// The helper program's file name, beside the library.
inline constexpr std::string_view ProbeProgramName = "morvik-probe";
// How long the helper may take over one file. The largest files the SD
// interface holds take it well under a second.
inline constexpr std::chrono::seconds ProbeTimeLimit{20};

enum class ProbeMode {
    ListTree,   // hand back the tree
    CheckOnly,  // only tell whether the file can be read safely
};

enum class ProbeVerdict {
    Walked,    // the helper read the file whole; the listing holds its tree (ListTree)
    Stopped,   // the file cannot be opened or read, and HDF4 said so without harm:
               // reading it here reports why
    Damaged,   // HDF4 failed while reading the file: it must not be read here
    NoHelper,  // the helper could not be run (said once on the console)
};

struct ProbeResult {
    ProbeVerdict verdict = ProbeVerdict::NoHelper;
    TreeListing listing;
};

// Has the helper read the file of that name (as the entry point was given it).
ProbeResult ProbeFile(std::string_view fileName, ProbeMode mode);

// For tests: the program run in place of the helper beside the library
// (empty: that one again), and the time limit (zero: ProbeTimeLimit).
void SetProbeProgram(std::string path);
void SetProbeTimeLimit(std::chrono::milliseconds limit);

}  // namespace morvik
