/*
 * Implements moving, opening and closing for the file handle, and the factories of the identifier
 * handles. File keeps one flag per part (file, V interface, SD interface). A quiet close ends only
 * the parts whose flag is set. The checked closes end all three parts, in SD, V, file order. Each
 * factory wraps an untested call, so a failed call gives a handle that holds Fail and is not open.
 */
#include "hdf/HDF4Handles.h"

#include "base/RunTime.h"

namespace morvik::hdf4 {

// The source is left holding Fail identifiers and false flags, so its destructor closes nothing.
File::File(File&& other) noexcept
    : fileId_(std::exchange(other.fileId_, Fail)),
      sdId_(std::exchange(other.sdId_, Fail)),
      fileOpen_(std::exchange(other.fileOpen_, false)),
      vStarted_(std::exchange(other.vStarted_, false)),
      sdStarted_(std::exchange(other.sdStarted_, false)) {}

// The self-move check keeps the handle from closing its own parts and then taking them back.
File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        // Whatever this handle held is ended before the other's parts are taken over. This is
        // quiet because the operator is noexcept.
        CloseQuietly();
        fileId_ = std::exchange(other.fileId_, Fail);
        sdId_ = std::exchange(other.sdId_, Fail);
        fileOpen_ = std::exchange(other.fileOpen_, false);
        vStarted_ = std::exchange(other.vStarted_, false);
        sdStarted_ = std::exchange(other.sdStarted_, false);
    }
    return *this;
}

void File::Open(const std::string& path, std::int32_t access, const StopSite& onFailure) {
    CloseQuietly();
    fileId_ = OpenFile(path, access, onFailure);
    // The flag is set only after OpenFile returns, so a stop inside it leaves nothing marked for
    // the destructor to close.
    fileOpen_ = true;
}

void File::StartVInterface(const StopSite& onFailure) {
    hdf4::StartVInterface(fileId_, onFailure);
    vStarted_ = true;
}

void File::StartSDInterface(const std::string& path, std::int32_t access, UncheckedCall) {
    sdId_ = hdf4::StartSDInterface(path, access, Unchecked);
    // The flag follows the untested result, so a failed SDstart leaves nothing for CloseQuietly to
    // end.
    sdStarted_ = sdId_ != Fail;
}

void File::Close(const StopSite& sdEnd, const StopSite& vEnd, const StopSite& fileClose) {
    // Each flag is cleared right after its call returns. If a later call stops, the unwinding
    // destructor does not end an earlier part again.
    EndSDInterface(sdId_, sdEnd);
    sdStarted_ = false;
    EndVInterface(fileId_, vEnd);
    vStarted_ = false;
    CloseFile(fileId_, fileClose);
    fileOpen_ = false;
}

void File::CloseBeforeStop(const StopSite& sdEnd, const StopSite& vEnd, const StopSite& fileClose) {
    // A failed part only writes its site's stop text. Its flag is still cleared, so the destructor
    // makes no second attempt.
    const auto say = [](bool closed, const StopSite& site) {
        if (!closed) ConsoleWriteLine(site.StopText);
    };
    say(EndSDInterface(sdId_, Unchecked), sdEnd);
    sdStarted_ = false;
    say(EndVInterface(fileId_, Unchecked), vEnd);
    vStarted_ = false;
    say(CloseFile(fileId_, Unchecked), fileClose);
    fileOpen_ = false;
}

void File::CloseQuietly() noexcept {
    if (sdStarted_) EndSDInterface(sdId_, Unchecked);
    if (vStarted_) EndVInterface(fileId_, Unchecked);
    if (fileOpen_) CloseFile(fileId_, Unchecked);
    // The flags are cleared whether the calls succeeded or not.
    sdStarted_ = vStarted_ = fileOpen_ = false;
}

DataSet DataSet::Select(std::int32_t sdId, std::int32_t index, UncheckedCall) {
    return DataSet(SelectDataSet(sdId, index, Unchecked));
}

DataSet DataSet::Create(std::int32_t sdId, const std::string& name, std::int32_t numberType,
                        std::span<const std::int32_t> extents, UncheckedCall) {
    return DataSet(CreateDataSet(sdId, name, numberType, extents, Unchecked));
}

Group Group::Attach(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall) {
    // The file identifier is kept beside the group identifier for callers that need the group's
    // file.
    return Group(AttachGroup(fileId, ref, access, Unchecked), fileId);
}

Vdata Vdata::Attach(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall) {
    return Vdata(AttachVdata(fileId, ref, access, Unchecked));
}

}  // namespace morvik::hdf4
