#include "hdf/ModuleHDFOutput.h"

#include <new>
#include <string>

#include <hdf/mfhdf.h>

#include "base/FixedText.h"
#include "base/RunTime.h"

namespace morvik {

namespace {

constexpr ProtocolTexts kHDFTexts{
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

// Opens the file, the V interface and the SD interface of a new instance.
// The file is opened by its whole name: the record's FileName may be cut.
void OpenFileParts(T_HDFOutput& obj, const std::string& path, std::int32_t access) {
    obj.FileID = Hopen(path.c_str(), static_cast<intn>(access), 0);
    if (obj.FileID == FAIL) {
        ConsoleWriteLine("Error opening HDF File " + path);
        ConsoleWriteLine("File open by any other application or no disk access?");
        StopProgram("");
    }
    obj.FileOpen = true;

    if (Vstart(obj.FileID) != 0) StopProgram("istat error - HDFOpenFile - ModuleHDFOutPut - Error 1");
    obj.VInterfaceStarted = true;

    // Any access but read opens the existing file for writing: SDstart with
    // create access would wipe what Hopen has just created or opened.
    const std::int32_t sdAccess = access == kHDFAccessRead ? DFACC_READ : DFACC_WRITE;
    obj.SDID = SDstart(path.c_str(), sdAccess);
    obj.SDInterfaceStarted = obj.SDID != FAIL;
    if (access != kHDFAccessRead) {
        if (SDsetfillmode(obj.SDID, SD_NOFILL) == FAIL)
            StopProgram("istat error - HDFOpenFile - ModuleHDFOutPut - Error 2");
    }
}

// Closes whatever the instance still has open, ignoring failures.
void CloseOpenParts(T_HDFOutput& obj) {
    if (obj.SDInterfaceStarted) SDend(obj.SDID);
    if (obj.VInterfaceStarted) Vend(obj.FileID);
    if (obj.FileOpen) Hclose(obj.FileID);
    obj.SDInterfaceStarted = obj.VInterfaceStarted = obj.FileOpen = false;
}

void CloseLastUser(T_HDFOutput*& Obj) {
    Write_Lock(Obj);
    Obj->Users = 0;
    if (SDend(Obj->SDID) != 0) StopProgram("istat error - HDFCloseFile - ModuleHDFOutPut - Error 1");
    Obj->SDInterfaceStarted = false;
    if (Vend(Obj->FileID) != 0) StopProgram("istat error - HDFCloseFile - ModuleHDFOutPut - Error 2");
    Obj->VInterfaceStarted = false;
    if (Hclose(Obj->FileID) != 0) StopProgram("istat error - HDFCloseFile - ModuleHDFOutPut - Error 3");
    Obj->FileOpen = false;
    // The record goes with its work arrays; the write lock is never released.
    delete Obj;
    Obj = nullptr;
}

}  // namespace

void GetHDFAccessModes(std::int32_t* Read, std::int32_t* ReadWrite, std::int32_t* Create) {
    SetStatus(Read, kHDFAccessRead);
    SetStatus(ReadWrite, kHDFAccessReadWrite);
    SetStatus(Create, kHDFAccessCreate);
}

void HDFOpenFile(T_HDFOutput*& Obj, T_HDFOutput*& ObjOut, std::string_view FileName, std::int32_t Access,
                 std::int32_t* STAT) {
    if (Obj) {
        ObjOut = Obj;
        ++Obj->Users;
        SetStatus(STAT, StatusCode::Success);
        return;
    }

    T_HDFOutput* obj = new (std::nothrow) T_HDFOutput();
    if (!obj) StopProgram("Subroutine HDFOpenFile; module ModuleHDFOutput.ERR06.");
    obj->Users = 0;
    Write_Lock(obj);
    Obj = obj;
    ObjOut = obj;
    obj->Users = 1;
    obj->FileName = StoredText(FileName, kHDFFileNameLength);

    try {
        OpenFileParts(*obj, std::string(TrimBlanks(FileName)), Access);
    } catch (...) {
        // A fatal stop turned into an exception: the half-open instance must
        // not outlive the call.
        CloseOpenParts(*obj);
        delete obj;
        Obj = nullptr;
        ObjOut = nullptr;
        throw;
    }

    Write_Unlock(obj);
    SetStatus(STAT, StatusCode::Success);
}

void GetHDFFileIDs(T_HDFOutput* Obj, std::int32_t* FileID, std::int32_t* SDID, std::string* FileName,
                   std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyHDFObj(Obj, ready);
    if (ready != kReadyCodes.Idle) {
        SetStatus(STAT, ready);
        return;
    }
    Write_Lock(Obj);
    SetStatus(FileID, Obj->FileID);
    SetStatus(SDID, Obj->SDID);
    if (FileName) *FileName = FitText(Obj->FileName, kHDFFileNameLength);
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFCloseFile(T_HDFOutput*& Obj, std::int32_t* STAT) {
    if (!Obj) {
        SetStatus(STAT, kReadyCodes.NotAssociated);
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

void ReadyHDFObj(const T_HDFOutput* Obj, std::int32_t& Code) { Code = ProtocolReady(Obj, kReadyCodes); }

void Write_Lock(T_HDFOutput* Obj) { ProtocolWriteLock(Obj, kHDFTexts); }

void Write_Unlock(T_HDFOutput* Obj) { ProtocolWriteUnlock(Obj, kHDFTexts); }

void Read_Lock(T_HDFOutput* Obj) { ProtocolReadLock(Obj, kHDFTexts); }

void Read_Unlock(T_HDFOutput* Obj) { ProtocolReadUnlock(Obj, kHDFTexts); }

void AssociateHDFObj(T_HDFOutput* Obj, T_HDFOutput*& ObjOut) { ProtocolAssociateApp(Obj, ObjOut); }

void DeassociateHDFObj(T_HDFOutput*& Obj) { ProtocolDeassociate(Obj, kHDFTexts); }

void AbandonHDFObj(T_HDFOutput*& Obj) {
    if (!Obj) return;
    CloseOpenParts(*Obj);
    delete Obj;
    Obj = nullptr;
}

}  // namespace morvik
