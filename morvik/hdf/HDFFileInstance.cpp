#include "hdf/HDFFileInstance.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "hdf/HDF4Calls.h"

namespace morvik {

namespace {

constexpr ProtocolTexts HDFTexts{
    .ReadFlagTestedFirst = true,
    .WriteLockWhileWriteLocked = {"Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.",
                                  "Subroutine Write_Lock; module ModuleHDFOutput. ERR02."},
    .WriteLockWhileReadLocked = {"Fatal error. Trying to WRITE_LOCK when it is READ_LOCK. ",
                                 "Subroutine Write_Lock; module ModuleHDFOutput. ERR01."},
    .WriteLockWhileBlockLocked = {},
    .WriteUnlockNotWriteLocked = {"Fatal error. Number of writers. ",
                                  "Subroutine Write_Unlock; ModuleHDFOutput. ERR02."},
    .WriteUnlockWhileReadLocked = {"Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.  ",
                                   "Subroutine Write_Unlock; ModuleHDFOutput. ERR01."},
    .ReadLockWhileWriteLocked = {"Fatal error. Trying to read when object is WRITE_LOCK.",
                                 "Subroutine Read_Lock; ModuleHDFOutput. ERR01."},
    .ReadUnlockNotReadLocked = {"Fatal error. Number of readers.  ",
                                "Subroutine Read_Unlock; ModuleHDFOutput. ERR02."},
    .ReadUnlockWhileWriteLocked = {"Fatal error. Trying to read when object is WRITE_LOCK.",
                                   "Subroutine Read_Unlock; ModuleHDFOutput. ERR01."},
    .ReadUnlockNegativeReaders = {"Fatal error. Negative number of readers. ",
                                  "Subroutine Read_Unlock; ModuleHDFOutput. ERR02."},
    .DeassociateNegativeUsers = {"Fatal error. Negative number of users.",
                                 "Subroutine DeassociateHDFObj; ModuleHDFOutput. ERR02."},
    .MissingInstance = {"Fatal error. Lock routine called without an instance.",
                        "Module ModuleHDFOutput. Instance not associated."},
};

// The module's access codes are HDF4's access modes.
static_assert(HDFAccessRead == hdf4::AccessRead && HDFAccessReadWrite == hdf4::AccessWrite &&
              HDFAccessCreate == hdf4::AccessCreate);

// Opens the file, the V interface and the SD interface of a new instance.
// The file is opened by its whole name: the record's FileName may be cut.
void OpenFileParts(T_HDFOutput& obj, const std::string& path, std::int32_t access) {
    const std::string openFailure[] = {"Error opening HDF File " + path,
                                       "File open by any other application or no disk access?"};
    obj.File.Open(path, access, {.StopText = "", .ConsoleLines = openFailure});
    obj.FileID = obj.File.FileID();

    obj.File.StartVInterface({"istat error - HDFOpenFile - ModuleHDFOutPut - Error 1"});

    // Any access but read opens the existing file for writing: SDstart with
    // create access would wipe what Hopen has just created or opened.
    const std::int32_t sdAccess = access == HDFAccessRead ? hdf4::AccessRead : hdf4::AccessWrite;
    obj.File.StartSDInterface(path, sdAccess, hdf4::Unchecked);
    obj.SDID = obj.File.SDID();
    if (access != HDFAccessRead) {
        hdf4::SetNoFillMode(obj.SDID, {"istat error - HDFOpenFile - ModuleHDFOutPut - Error 2"});
        CountReferencesAtOpening(obj.References, obj.FileID, obj.SDID);
    }
}

// The stops of the close: SDend, Vend, Hclose.
constexpr hdf4::StopSite CloseSDEnd{"istat error - HDFCloseFile - ModuleHDFOutPut - Error 1"};
constexpr hdf4::StopSite CloseVEnd{"istat error - HDFCloseFile - ModuleHDFOutPut - Error 2"};
constexpr hdf4::StopSite CloseFileEnd{"istat error - HDFCloseFile - ModuleHDFOutPut - Error 3"};

// The open instances that keep a reference count: every instance opened for
// writing, from the end of its opening until its last user begins to close
// it, with the process that opened it. The routines given a file identifier
// only look them up here, and a stop that ends the process closes their
// files. The calls of one instance come from one thread, but instances may
// live on several.
struct WritingInstance {
    T_HDFOutput* Obj;
    pid_t OpenedBy;
};
std::mutex writingInstancesMutex;
std::vector<WritingInstance> writingInstances;

void LeaveWritingInstances(const T_HDFOutput* obj) {
    const std::lock_guard lock(writingInstancesMutex);
    std::erase_if(writingInstances, [obj](const WritingInstance& entry) { return entry.Obj == obj; });
}

// Run by a fatal stop that ends the process: closes the file of every
// instance opened for writing by this process (a forked child leaves its
// parent's files alone) that is still open.
void CloseWritingFilesBeforeExit() {
    std::vector<T_HDFOutput*> open;
    {
        const std::lock_guard lock(writingInstancesMutex);
        for (const WritingInstance& entry : writingInstances)
            if (entry.OpenedBy == getpid()) open.push_back(entry.Obj);
    }
    for (T_HDFOutput* obj : open) HDFCloseFileBeforeStop(*obj);
}

void AddWritingInstance(T_HDFOutput* obj) {
    {
        const std::lock_guard lock(writingInstancesMutex);
        writingInstances.push_back({obj, getpid()});
    }
    SetBeforeFatalExit(CloseWritingFilesBeforeExit);
}

// Frees the record, which leaves the open instances.
void DeleteInstance(T_HDFOutput*& Obj) {
    LeaveWritingInstances(Obj);
    delete Obj;
    Obj = nullptr;
}

void CloseLastUser(T_HDFOutput*& Obj) {
    Write_Lock(Obj);
    Obj->Users = 0;
    // A stop from here on leaves the file to this close: it is not begun again.
    LeaveWritingInstances(Obj);
    Obj->File.Close(CloseSDEnd, CloseVEnd, CloseFileEnd);
    // The record goes with its work arrays; the write lock is never released.
    DeleteInstance(Obj);
}

}  // namespace

void GetHDFAccessModes(std::int32_t* Read, std::int32_t* ReadWrite, std::int32_t* Create) {
    SetStatus(Read, HDFAccessRead);
    SetStatus(ReadWrite, HDFAccessReadWrite);
    SetStatus(Create, HDFAccessCreate);
}

void HDFOpenFile(T_HDFOutput*& Obj, T_HDFOutput*& ObjOut, std::string_view FileName, std::int32_t Access,
                 std::int32_t* STAT) {
    if (Obj) {
        ObjOut = Obj;
        ++Obj->Users;
        SetStatus(STAT, StatusCode::Success);
        return;
    }

    // Held here until it is open: a fatal stop turned into an exception takes
    // the half-open instance, and whatever it opened, with it.
    std::unique_ptr<T_HDFOutput> obj(new (std::nothrow) T_HDFOutput());
    if (!obj) StopProgram("Subroutine HDFOpenFile; module ModuleHDFOutput.ERR06.");
    obj->Users = 0;
    Write_Lock(obj.get());
    ObjOut = nullptr;
    obj->Users = 1;
    obj->FileName = StoredText(FileName, HDFFileNameLength);

    OpenFileParts(*obj, std::string(TrimBlanks(FileName)), Access);

    Write_Unlock(obj.get());
    Obj = ObjOut = obj.release();
    if (Obj->References.Kept) AddWritingInstance(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void GetHDFFileIDs(T_HDFOutput* Obj, std::int32_t* FileID, std::int32_t* SDID, std::string* FileName,
                   std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    Write_Lock(Obj);
    SetStatus(FileID, Obj->FileID);
    SetStatus(SDID, Obj->SDID);
    if (FileName) *FileName = FitText(Obj->FileName, HDFFileNameLength);
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFCloseFile(T_HDFOutput*& Obj, std::int32_t* STAT) {
    if (!Obj) {
        SetStatus(STAT, ReadyCodes.NotAssociated);
        return;
    }
    if (Obj->Users > 1) {
        DeassociateHDFObj(Obj);
        SetStatus(STAT, StatusCode::Success);
    } else if (Obj->Users == 1) {
        CloseLastUser(Obj);
        SetStatus(STAT, StatusCode::Success);
    } else {
        SetStatus(STAT, StatusCode::NoUserLeft);
    }
}

void HDFCloseFileBeforeStop(T_HDFOutput& Obj) {
    if (Obj.File.IsOpen()) Obj.File.CloseBeforeStop(CloseSDEnd, CloseVEnd, CloseFileEnd);
}

T_HDFOutput* HDFInstanceOfFile(std::int32_t FileID) {
    const std::lock_guard lock(writingInstancesMutex);
    const auto found = std::ranges::find_if(
        writingInstances, [FileID](const WritingInstance& entry) { return entry.Obj->FileID == FileID; });
    return found == writingInstances.end() ? nullptr : found->Obj;
}

void ReadyHDFObj(const T_HDFOutput* Obj, std::int32_t& Code) { Code = ProtocolReady(Obj, ReadyCodes); }

bool HDFObjIdle(const T_HDFOutput* Obj, std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyHDFObj(Obj, ready);
    if (ready == ReadyCodes.Idle) return true;
    SetStatus(STAT, ready);
    return false;
}

void Write_Lock(T_HDFOutput* Obj) { ProtocolWriteLock(Obj, HDFTexts); }

void Write_Unlock(T_HDFOutput* Obj) { ProtocolWriteUnlock(Obj, HDFTexts); }

void Read_Lock(T_HDFOutput* Obj) { ProtocolReadLock(Obj, HDFTexts); }

void Read_Unlock(T_HDFOutput* Obj) { ProtocolReadUnlock(Obj, HDFTexts); }

void AssociateHDFObj(T_HDFOutput* Obj, T_HDFOutput*& ObjOut) { ProtocolAssociateApp(Obj, ObjOut); }

void DeassociateHDFObj(T_HDFOutput*& Obj) { ProtocolDeassociate(Obj, HDFTexts); }

void AbandonHDFObj(T_HDFOutput*& Obj) { DeleteInstance(Obj); }

}  // namespace morvik
