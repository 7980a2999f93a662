#pragma once
// Handles that give their HDF4 identifiers back by themselves: a file with
// its V and SD interfaces, a selected data set, an attached group, a Vdata.
//
// A handle can be moved, not copied. Its destructor closes what it still
// holds quietly, ignoring failures: it may run while a fatal stop, turned
// into an exception inside a host, unwinds, and then nothing may stop again.
// An explicit Close makes the module's checked call with its site's texts
// (HDF4Calls.h). A moved-from or closed handle holds nothing.

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "hdf/HDF4Calls.h"

namespace morvik::hdf4 {

// An HDF4 file opened with Hopen, with its V interface and its SD interface.
// Each part is opened by its own call, so that a stop between two of them
// leaves the handle knowing what to close.
class File {
public:
    File() = default;
    ~File() { CloseQuietly(); }
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Hopen of path with the access mode, in place of anything held before
    // (closed quietly first).
    void Open(const std::string& path, std::int32_t access, const StopSite& onFailure);
    // Vstart on the open file.
    void StartVInterface(const StopSite& onFailure);
    // SDstart on path, untested: SDID() is Fail when it failed.
    void StartSDInterface(const std::string& path, std::int32_t access, UncheckedCall);

    // The module's close: SDend of the SD interface, Vend and Hclose of the
    // file, in this order, each checked with its site, whether or not that
    // part was opened. A part is forgotten once it has closed.
    void Close(const StopSite& sdEnd, const StopSite& vEnd, const StopSite& fileClose);
    // The same close for a stop that is to follow: a part that fails writes
    // the stop text of its site as a console line, and the close goes on.
    void CloseBeforeStop(const StopSite& sdEnd, const StopSite& vEnd, const StopSite& fileClose);
    // Closes whatever is still open, ignoring failures.
    void CloseQuietly() noexcept;

    bool IsOpen() const { return fileOpen_; }
    std::int32_t FileID() const { return fileId_; }
    std::int32_t SDID() const { return sdId_; }

private:
    std::int32_t fileId_ = Fail;
    std::int32_t sdId_ = Fail;
    bool fileOpen_ = false;
    bool vStarted_ = false;
    bool sdStarted_ = false;
};

// One identifier and the call family that gives it back: EndAccess/Detach
// checked with a site, or quietly.
template <void (*Release)(std::int32_t, const StopSite&), void (*ReleaseQuietly)(std::int32_t, UncheckedCall)>
class IdHandle {
public:
    IdHandle() = default;
    ~IdHandle() { CloseQuietly(); }
    IdHandle(IdHandle&& other) noexcept : id_(std::exchange(other.id_, Fail)) {}
    IdHandle& operator=(IdHandle&& other) noexcept {
        if (this != &other) {
            CloseQuietly();
            id_ = std::exchange(other.id_, Fail);
        }
        return *this;
    }
    IdHandle(const IdHandle&) = delete;
    IdHandle& operator=(const IdHandle&) = delete;

    bool IsOpen() const { return id_ != Fail; }
    std::int32_t ID() const { return id_; }

    // The checked release; the handle holds nothing once it succeeded.
    void Close(const StopSite& onFailure) {
        if (!IsOpen()) return;
        Release(id_, onFailure);
        id_ = Fail;
    }
    void CloseQuietly() noexcept {
        if (IsOpen()) ReleaseQuietly(std::exchange(id_, Fail), Unchecked);
    }

protected:
    explicit IdHandle(std::int32_t id) : id_(id) {}

private:
    std::int32_t id_ = Fail;
};

// A data set selected with SDselect or made with SDcreate; Close is
// SDendaccess.
class DataSet : public IdHandle<EndDataSetAccess, EndDataSetAccess> {
public:
    DataSet() = default;
    // SDselect of the data set at `index` of the SD interface, untested.
    static DataSet Select(std::int32_t sdId, std::int32_t index, UncheckedCall);
    // CreateDataSet in the SD interface, untested: not open when HDF4 refuses
    // the data set.
    static DataSet Create(std::int32_t sdId, const std::string& name, std::int32_t numberType,
                          std::span<const std::int32_t> extents, UncheckedCall);

private:
    using IdHandle::IdHandle;
};

// A group attached with Vattach; Close is Vdetach.
class Group : public IdHandle<DetachGroup, DetachGroup> {
public:
    Group() = default;
    // Vattach of the group `ref` of the file ("r" or "w"; -1 with "w" makes a
    // new group), untested.
    static Group Attach(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall);

    // The file the group was attached in.
    std::int32_t FileID() const { return fileId_; }

private:
    Group(std::int32_t id, std::int32_t fileId) : IdHandle(id), fileId_(fileId) {}

    std::int32_t fileId_ = Fail;
};

// A Vdata attached with VSattach; Close is VSdetach.
class Vdata : public IdHandle<DetachVdata, DetachVdata> {
public:
    Vdata() = default;
    // VSattach of the Vdata `ref` of the file, untested.
    static Vdata Attach(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall);

private:
    using IdHandle::IdHandle;
};

}  // namespace morvik::hdf4
