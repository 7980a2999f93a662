#pragma once
// The instance protocol shared by Morvik's stateful modules.
//
// Every instance is one heap record reached through a pointer that the
// caller owns; a null pointer means there is no instance. Four bookkeeping
// fields guard it: Users (holders of a pointer), Readers (read locks held),
// WriteLockFlag and ReadLockFlag. The flags are 32-bit logicals: true is
// stored with all bits set, false as zero, and every test looks at the lowest
// bit only. The locks are plain counters and flags for one thread; they catch
// re-entrant misuse, they are not synchronisation.
//
// A module describes itself with a ReadyCodeSet and a ProtocolTexts and calls
// the Protocol* templates below from its own named routines. Misuse of a lock
// or a negative counter is fatal: an empty line and the module's console line
// (when it has one) go to the console, then the stop text ends the program.

#include <cstdint>
#include <string_view>

#include "base/RunTime.h"

namespace morvik {

using Logical32 = std::int32_t;
inline constexpr Logical32 LogicalTrue = -1;
inline constexpr Logical32 LogicalFalse = 0;
constexpr bool IsTrue(Logical32 value) { return (value & 1) != 0; }
constexpr Logical32 ToLogical(bool value) { return value ? LogicalTrue : LogicalFalse; }

// The codes that a module's Ready routine hands out for each state.
struct ReadyCodeSet {
    std::int32_t NotAssociated;  // the pointer is null
    std::int32_t ReadLock;       // the read flag is set
    std::int32_t WriteLock;      // the write flag is set and the read flag is not
    std::int32_t Idle;           // neither flag is set
    std::int32_t ReadyError;     // both flags are set
};
// ModuleEnterData, the error log and ModuleHDFOutput.
inline constexpr ReadyCodeSet ReadyCodes{1, 7, 8, 9, -99};
// ModuleTime.
inline constexpr ReadyCodeSet TimeReadyCodes{1, 5, 6, 4, -99};

// Status codes reported through the optional STAT arguments besides the
// ready codes.
namespace StatusCode {
inline constexpr std::int32_t Success = 0;
inline constexpr std::int32_t FileMissing = 3;
inline constexpr std::int32_t TimeWithoutUser = 3;  // ModuleTime's kill on an instance without users
inline constexpr std::int32_t ValueUnreadable = 4;
inline constexpr std::int32_t KeywordMissing = 6;
inline constexpr std::int32_t BlockLockedByOther = 10;
inline constexpr std::int32_t NoBlockLock = 11;
inline constexpr std::int32_t NoUserLeft = 12;
inline constexpr std::int32_t BlockLockedByOtherOnRewind = 13;
inline constexpr std::int32_t UnitCloseFailed = 14;
}  // namespace StatusCode

// One fatal misuse: the console line written after an empty line (none when
// empty) and the stop text.
struct ProtocolFault {
    std::string_view ConsoleLine;
    std::string_view StopText;
};

// Writes the fault's console lines and stops the program.
[[noreturn]] void RaiseProtocolFault(const ProtocolFault& fault);

// The fatal texts of one module's lock, unlock and deassociate routines.
struct ProtocolTexts {
    // Write_Lock and Write_Unlock test the read flag before the write flag.
    bool ReadFlagTestedFirst;
    ProtocolFault WriteLockWhileWriteLocked;
    ProtocolFault WriteLockWhileReadLocked;
    ProtocolFault WriteLockWhileBlockLocked;  // records with a block lock only
    ProtocolFault WriteUnlockNotWriteLocked;
    ProtocolFault WriteUnlockWhileReadLocked;
    ProtocolFault ReadLockWhileWriteLocked;
    ProtocolFault ReadUnlockNotReadLocked;
    ProtocolFault ReadUnlockWhileWriteLocked;
    ProtocolFault ReadUnlockNegativeReaders;
    ProtocolFault DeassociateNegativeUsers;
    // A lock routine given a null pointer: there is nothing to lock.
    ProtocolFault MissingInstance;
};

inline void SetStatus(std::int32_t* STAT, std::int32_t value) {
    if (STAT) *STAT = value;
}

template <class Record>
std::int32_t ProtocolReady(const Record* obj, const ReadyCodeSet& codes) {
    if (!obj) return codes.NotAssociated;
    const bool read = IsTrue(obj->ReadLockFlag);
    const bool write = IsTrue(obj->WriteLockFlag);
    if (read && write) return codes.ReadyError;
    if (read) return codes.ReadLock;
    if (write) return codes.WriteLock;
    return codes.Idle;
}

template <class Record>
void ProtocolWriteLock(Record* obj, const ProtocolTexts& texts) {
    if (!obj) RaiseProtocolFault(texts.MissingInstance);
    const bool read = IsTrue(obj->ReadLockFlag);
    const bool write = IsTrue(obj->WriteLockFlag);
    if (texts.ReadFlagTestedFirst && read) RaiseProtocolFault(texts.WriteLockWhileReadLocked);
    if (write) RaiseProtocolFault(texts.WriteLockWhileWriteLocked);
    if (read) RaiseProtocolFault(texts.WriteLockWhileReadLocked);
    if constexpr (requires { obj->BlockLockFlag; }) {
        if (IsTrue(obj->BlockLockFlag)) RaiseProtocolFault(texts.WriteLockWhileBlockLocked);
    }
    obj->WriteLockFlag = LogicalTrue;
}

template <class Record>
void ProtocolWriteUnlock(Record* obj, const ProtocolTexts& texts) {
    if (!obj) RaiseProtocolFault(texts.MissingInstance);
    const bool read = IsTrue(obj->ReadLockFlag);
    const bool write = IsTrue(obj->WriteLockFlag);
    if (texts.ReadFlagTestedFirst && read) RaiseProtocolFault(texts.WriteUnlockWhileReadLocked);
    if (!write) RaiseProtocolFault(texts.WriteUnlockNotWriteLocked);
    if (read) RaiseProtocolFault(texts.WriteUnlockWhileReadLocked);
    obj->WriteLockFlag = LogicalFalse;
}

template <class Record>
void ProtocolReadLock(Record* obj, const ProtocolTexts& texts) {
    if (!obj) RaiseProtocolFault(texts.MissingInstance);
    if (IsTrue(obj->WriteLockFlag)) RaiseProtocolFault(texts.ReadLockWhileWriteLocked);
    if (!IsTrue(obj->ReadLockFlag)) obj->ReadLockFlag = LogicalTrue;
    ++obj->Readers;
}

template <class Record>
void ProtocolReadUnlock(Record* obj, const ProtocolTexts& texts) {
    if (!obj) RaiseProtocolFault(texts.MissingInstance);
    if (!IsTrue(obj->ReadLockFlag)) RaiseProtocolFault(texts.ReadUnlockNotReadLocked);
    if (IsTrue(obj->WriteLockFlag)) RaiseProtocolFault(texts.ReadUnlockWhileWriteLocked);
    --obj->Readers;
    if (obj->Readers == 0) obj->ReadLockFlag = LogicalFalse;
    if (obj->Readers < 0) RaiseProtocolFault(texts.ReadUnlockNegativeReaders);
}

// Copies the pointer and counts one more user, without a state check.
template <class Record>
void ProtocolAssociateApp(Record* obj, Record*& objOut) {
    objOut = obj;
    if (obj) ++obj->Users;
}

// Public associate: an existing instance gets one more user (status 0); a
// null pointer changes nothing (status NotAssociated).
template <class Record>
void ProtocolAssociate(Record* obj, Record*& objOut, std::int32_t* STAT, const ReadyCodeSet& codes) {
    if (ProtocolReady(obj, codes) == codes.NotAssociated) {
        SetStatus(STAT, codes.NotAssociated);
        return;
    }
    ProtocolAssociateApp(obj, objOut);
    SetStatus(STAT, StatusCode::Success);
}

// Drops one user and clears the caller's pointer; the instance stays. A null
// pointer has no user to drop.
template <class Record>
void ProtocolDeassociate(Record*& obj, const ProtocolTexts& texts) {
    if (!obj) return;
    --obj->Users;
    if (obj->Users < 0) RaiseProtocolFault(texts.DeassociateNegativeUsers);
    obj = nullptr;
}

// Public destructor: no instance gives NotAssociated; with two or more users
// the caller's pointer is deassociated; the last user runs lastUserStep(obj),
// which frees the record and clears the pointer; Users of 0 or less gives
// noUserStatus and frees nothing.
template <class Record, class LastUserStep>
void ProtocolKill(Record*& obj, std::int32_t* STAT, const ReadyCodeSet& codes, const ProtocolTexts& texts,
                  std::int32_t noUserStatus, LastUserStep lastUserStep) {
    if (ProtocolReady(obj, codes) == codes.NotAssociated) {
        SetStatus(STAT, codes.NotAssociated);
        return;
    }
    if (obj->Users >= 2) {
        ProtocolDeassociate(obj, texts);
        SetStatus(STAT, StatusCode::Success);
    } else if (obj->Users == 1) {
        lastUserStep(obj);
        SetStatus(STAT, StatusCode::Success);
    } else {
        SetStatus(STAT, noUserStatus);
    }
}

}  // namespace morvik
