#pragma once
// ModuleHDFOutput's file instance: one instance record per open HDF4 results
// file, and the routines that open, join, hand out, lock and close it.
//
// The instance follows the instance protocol (InstanceProtocol.h) with the
// ready codes 1, 7, 8, 9 and -99. Failed HDF4 calls and lock misuse are fatal
// (RunTime.h): their lines go to the console and the program stops. Optional
// arguments are pointers that may be null.
//
// This header includes no HDF4 header: identifiers are plain int32 values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/InstanceProtocol.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFGroupMemberNames.h"
#include "hdf/HDFReferenceCount.h"

namespace morvik {

// HDF4 access codes.
inline constexpr std::int32_t HDFAccessRead = 1;
inline constexpr std::int32_t HDFAccessReadWrite = 2;
inline constexpr std::int32_t HDFAccessCreate = 4;

// Lengths of the record's text fields.
inline constexpr std::size_t HDFFileNameLength = 132;
inline constexpr std::size_t HDFItemNameLength = 64;

// Value of an array bound that is not set.
inline constexpr std::int32_t HDFBoundNotSet = -99999;

// A group as the particle writers keep it: identifier while attached,
// reference, name and class (at most HDFItemNameLength characters each, no
// trailing blanks). The record's VGID, VGRef, VGName and VGClass are the same
// four fields.
struct T_VGroup {
    std::int32_t ID = 0;
    std::int32_t Ref = 0;
    std::string Name;
    std::string Class;
};

// The particle writers' group list and the writer that made it: one group per
// trajectory origin, or the one cloud group.
struct T_ParticleGroups {
    enum class Writer { Trajectory, Cloud };
    Writer MadeBy = Writer::Trajectory;
    std::vector<T_VGroup> Groups;
};

struct T_HDFOutput {
    // Instance bookkeeping.
    std::int32_t Users = 0;
    std::int32_t Readers = 0;
    Logical32 WriteLockFlag = LogicalFalse;
    Logical32 ReadLockFlag = LogicalFalse;

    // The identifiers of File as the module's routines hand them out.
    std::int32_t FileID = 0;  // from Hopen
    std::int32_t SDID = 0;    // from SDstart
    // Without leading and trailing blanks, at most HDFFileNameLength
    // characters: what GetHDFFileIDs hands out. The file itself is opened by
    // its whole name, however long.
    std::string FileName;

    // Description of the current data set.
    std::int32_t ILB = HDFBoundNotSet, JLB = HDFBoundNotSet, KLB = HDFBoundNotSet;
    std::int32_t IUB = HDFBoundNotSet, JUB = HDFBoundNotSet, KUB = HDFBoundNotSet;
    std::int32_t SDSID = 0;
    std::int32_t SDSRef = 0;
    std::int32_t ItemCode = 0;
    std::int32_t SDSRank = 0;
    std::int32_t Instant = 0;
    std::int32_t SDSIndex = 0;
    std::array<std::int32_t, 3> Start{};
    std::array<std::int32_t, 3> Stride{};
    std::array<std::int32_t, 3> Edges{};
    float FillValue = 0.0f;
    std::string SDSName;  // at most HDFItemNameLength characters, as are the next three
    std::string Units;
    std::int32_t VGID = 0;
    std::int32_t VGRef = 0;
    std::string VGName;
    std::string VGClass;

    // Work arrays kept by the writers across calls; empty (not allocated)
    // at creation, released with the record: the particle writers' group
    // list, then the grid writer's centre vectors.
    std::optional<T_ParticleGroups> ParticleGroups;
    std::optional<std::vector<float>> WorkArray2;
    std::optional<std::vector<float>> WorkArray3;
    std::optional<std::vector<float>> WorkArray4;

    // What the file's close will take of HDF4's reference numbers, kept for
    // a file opened for writing.
    T_ReferenceCount References;

    // The open file with its V and SD interfaces: closed by HDFCloseFile,
    // and quietly with the record when an instance is abandoned.
    hdf4::File File;

    // What the search by group and name (HDFReader.h) has learnt of the
    // file's groups while it is open.
    HDFGroupMemberNames MemberNames;
};

// Sets each present argument to its access code: 1, 2, 4.
void GetHDFAccessModes(std::int32_t* Read = nullptr, std::int32_t* ReadWrite = nullptr,
                       std::int32_t* Create = nullptr);

// Opens FileName (blanks around it removed) with the access code into a new
// instance when Obj is null; Obj and ObjOut then designate it and Users is 1.
// The instance keeps the name cut at 132 characters; the file is opened by
// the whole name. A file opened for writing has its reference numbers
// counted (HDFReferenceCount.h). When Obj already designates an instance,
// the call joins it: ObjOut = Obj, Users + 1, and the file name is ignored.
// A file that cannot be opened is fatal. STAT 0.
void HDFOpenFile(T_HDFOutput*& Obj, T_HDFOutput*& ObjOut, std::string_view FileName, std::int32_t Access,
                 std::int32_t* STAT = nullptr);

// Hands out the file identifier, the SD interface identifier and the file
// name (blank-padded to HDFFileNameLength characters) of an idle instance;
// STAT 0. Otherwise STAT is the ready code and the outputs are left alone.
void GetHDFFileIDs(T_HDFOutput* Obj, std::int32_t* FileID = nullptr, std::int32_t* SDID = nullptr,
                   std::string* FileName = nullptr, std::int32_t* STAT = nullptr);

// Removes one user and nulls Obj. The last user closes the file (SDend,
// Vend, Hclose) and frees the record. STAT 0, 1 when Obj is null, 12 when the
// instance has no user.
void HDFCloseFile(T_HDFOutput*& Obj, std::int32_t* STAT = nullptr);

// For a stop that will end the process: ends the file's SD and V interfaces
// and closes it (SDend, Vend, Hclose), so that what was written survives,
// without the write lock, whoever holds it, and whatever the user count. A
// part that fails writes HDFCloseFile's stop text for it as a console line,
// and the close goes on. The record stays, its file closed; a file no longer
// open is left alone.
//
// A fatal stop that ends the process (outside a FatalStopScope) closes so,
// after its stop text, every file that this process opened for writing with
// HDFOpenFile and that is still open, unless its last user's HDFCloseFile has
// begun to close it (RunTime.h, SetBeforeFatalExit). A forked child that
// stops leaves the files of its parent alone.
void HDFCloseFileBeforeStop(T_HDFOutput& Obj);

// The instance opened for writing that holds the HDF4 file identifier, or
// null when no open instance does.
T_HDFOutput* HDFInstanceOfFile(std::int32_t FileID);

// Ready code of the instance: 1 no instance, 7 read-locked, 8 write-locked,
// 9 idle, -99 both flags set.
void ReadyHDFObj(const T_HDFOutput* Obj, std::int32_t& Code);

// The check that the module's public routines make first: true when the
// instance is idle; otherwise STAT (when given) receives the ready code.
bool HDFObjIdle(const T_HDFOutput* Obj, std::int32_t* STAT);

void Write_Lock(T_HDFOutput* Obj);
void Write_Unlock(T_HDFOutput* Obj);
void Read_Lock(T_HDFOutput* Obj);
void Read_Unlock(T_HDFOutput* Obj);

// Copies the pointer and counts one more user, without a check.
void AssociateHDFObj(T_HDFOutput* Obj, T_HDFOutput*& ObjOut);

// Drops one user of an instance held elsewhere and nulls Obj.
void DeassociateHDFObj(T_HDFOutput*& Obj);

// For the library's boundary after a fatal stop was turned into a FatalStop
// exception: frees the record, ignoring locks, and nulls Obj; the record's
// File closes whatever is still open, ignoring errors. Every other pointer to the instance
// dangles afterwards, so only its sole holder may call this.
void AbandonHDFObj(T_HDFOutput*& Obj);

}  // namespace morvik
