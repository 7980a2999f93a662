#pragma once
// The checked HDF4 layer: the calls that open, start, end and close HDF4
// files, interfaces and objects, one wrapper per call family.
//
// A checked call makes the HDF4 call, tests HDF4's failure value (FAIL) once
// and on failure ends in the run-time stop (StopProgram) with the calling
// site's texts: its console lines, then its stop text. Inside a
// FatalStopScope the FatalStop also carries HDF4's own text for the failure
// (FatalStop::LibraryReason); the console lines are the site's alone.
//
// A call that the module leaves untested on purpose takes `Unchecked` in place
// of a site, so that the choice shows where the call is made; its result is
// handed back as HDF4 gave it (Fail on failure).
//
// The calls that end, close or detach return SUCCEED or FAIL only, so their
// "nonzero result is fatal" and "a result of -1 is fatal" are the same test.
//
// No HDF4 header here (it defines FAIL, MIN, MAX...): identifiers are plain
// int32 values.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace morvik::hdf4 {

// HDF4's FAIL: the result of a failed call, never an identifier.
inline constexpr std::int32_t Fail = -1;

// HDF4's access modes (DFACC_READ, DFACC_WRITE, DFACC_CREATE).
inline constexpr std::int32_t AccessRead = 1;
inline constexpr std::int32_t AccessWrite = 2;
inline constexpr std::int32_t AccessCreate = 4;

// What a failed checked call writes before the process stops: free-format
// console lines (each with its leading blank), then the stop text (nothing
// when empty).
struct StopSite {
    std::string_view StopText;
    std::span<const std::string> ConsoleLines = {};
};

// Marks a call whose result is not tested.
struct UncheckedCall {
    explicit constexpr UncheckedCall() = default;
};
inline constexpr UncheckedCall Unchecked{};

// Files (H level): Hopen, Hclose.
std::int32_t OpenFile(const std::string& path, std::int32_t access, const StopSite& onFailure);
void CloseFile(std::int32_t fileId, const StopSite& onFailure);
void CloseFile(std::int32_t fileId, UncheckedCall);

// The V interface of a file: Vstart, Vend.
void StartVInterface(std::int32_t fileId, const StopSite& onFailure);
void EndVInterface(std::int32_t fileId, const StopSite& onFailure);
void EndVInterface(std::int32_t fileId, UncheckedCall);

// The SD interface of a file: SDstart, SDsetfillmode(SD_NOFILL), SDend.
std::int32_t StartSDInterface(const std::string& path, std::int32_t access, UncheckedCall);
void SetNoFillMode(std::int32_t sdId, const StopSite& onFailure);
void EndSDInterface(std::int32_t sdId, const StopSite& onFailure);
void EndSDInterface(std::int32_t sdId, UncheckedCall);

// Data sets: SDselect, SDendaccess.
std::int32_t SelectDataSet(std::int32_t sdId, std::int32_t index, UncheckedCall);
void EndDataSetAccess(std::int32_t dataSetId, const StopSite& onFailure);
void EndDataSetAccess(std::int32_t dataSetId, UncheckedCall);

// Groups (Vgroups): Vattach, Vdetach. Access "r" or "w"; reference -1 with
// "w" makes a new group.
std::int32_t AttachGroup(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall);
void DetachGroup(std::int32_t groupId, const StopSite& onFailure);
void DetachGroup(std::int32_t groupId, UncheckedCall);

// Vdatas: VSattach, VSdetach.
std::int32_t AttachVdata(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall);
void DetachVdata(std::int32_t vdataId, const StopSite& onFailure);
void DetachVdata(std::int32_t vdataId, UncheckedCall);

}  // namespace morvik::hdf4
