#include "hdf/HDF4Calls.h"

#include <hdf/mfhdf.h>

#include "base/RunTime.h"

namespace morvik::hdf4 {

static_assert(Fail == FAIL);
static_assert(AccessRead == DFACC_READ && AccessWrite == DFACC_WRITE && AccessCreate == DFACC_CREATE);

namespace {

// HDF4's text for the error that its last call reported, or empty when it
// reported none.
std::string LastErrorText() {
    const auto code = static_cast<hdf_err_code_t>(HEvalue(1));
    if (code == DFE_NONE) return {};
    const char* text = HEstring(code);
    return text ? std::string(text) : std::string();
}

// Ends in the site's stop after a failed call: the one place where HDF4's
// failures meet the run-time stop.
[[noreturn]] void StopAfterFailure(const StopSite& site) {
    // Only a stop that is caught needs the reason.
    std::string reason = FatalStopThrows() ? LastErrorText() : std::string();
    for (const std::string& line : site.ConsoleLines) ConsoleWriteLine(line);
    StopProgram(site.StopText, std::move(reason));
}

// Makes one checked call. HDF4's error stack is emptied first: not every
// call empties it, and a reason left by an earlier call is not this one's.
template <class Call>
auto Checked(const StopSite& onFailure, Call call) {
    HEclear();
    const auto result = call();
    if (result == FAIL) StopAfterFailure(onFailure);
    return result;
}

}  // namespace

std::int32_t OpenFile(const std::string& path, std::int32_t access, const StopSite& onFailure) {
    return Checked(onFailure, [&] { return Hopen(path.c_str(), static_cast<intn>(access), 0); });
}

void CloseFile(std::int32_t fileId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Hclose(fileId); });
}

void CloseFile(std::int32_t fileId, UncheckedCall) { Hclose(fileId); }

void StartVInterface(std::int32_t fileId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vstart(fileId); });
}

void EndVInterface(std::int32_t fileId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vend(fileId); });
}

void EndVInterface(std::int32_t fileId, UncheckedCall) { Vend(fileId); }

std::int32_t StartSDInterface(const std::string& path, std::int32_t access, UncheckedCall) {
    return SDstart(path.c_str(), access);
}

void SetNoFillMode(std::int32_t sdId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return SDsetfillmode(sdId, SD_NOFILL); });
}

void EndSDInterface(std::int32_t sdId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return SDend(sdId); });
}

void EndSDInterface(std::int32_t sdId, UncheckedCall) { SDend(sdId); }

std::int32_t SelectDataSet(std::int32_t sdId, std::int32_t index, UncheckedCall) {
    return SDselect(sdId, index);
}

void EndDataSetAccess(std::int32_t dataSetId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return SDendaccess(dataSetId); });
}

void EndDataSetAccess(std::int32_t dataSetId, UncheckedCall) { SDendaccess(dataSetId); }

std::int32_t AttachGroup(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall) {
    return Vattach(fileId, ref, access);
}

void DetachGroup(std::int32_t groupId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vdetach(groupId); });
}

void DetachGroup(std::int32_t groupId, UncheckedCall) { Vdetach(groupId); }

std::int32_t AttachVdata(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall) {
    return VSattach(fileId, ref, access);
}

void DetachVdata(std::int32_t vdataId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return VSdetach(vdataId); });
}

void DetachVdata(std::int32_t vdataId, UncheckedCall) { VSdetach(vdataId); }

}  // namespace morvik::hdf4
