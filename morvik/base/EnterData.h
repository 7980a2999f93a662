#pragma once
// ModuleEnterData's instance record of one loaded keyword file, with the
// instance-protocol routines of the module. The loader, the look-ups and
// the block searches build on it.

#include <cstdint>
#include <string>

#include "base/InstanceProtocol.h"

namespace morvik {

inline constexpr std::int32_t EnterDataUnset = -999999;

struct T_EnterData {
    std::int32_t Unit = EnterDataUnset;
    std::string FileName;  // left-adjusted

    // Instance bookkeeping.
    std::int32_t Users = 0;
    std::int32_t Readers = 0;
    Logical32 WriteLockFlag = LogicalFalse;
    Logical32 ReadLockFlag = LogicalFalse;

    // Block lock: held by ClientNumber, EnterDataUnset when nobody holds it.
    Logical32 BlockLockFlag = LogicalFalse;
    std::int32_t ClientNumber = EnterDataUnset;
};

// Ready code: 1 no instance, 7 read-locked, 8 write-locked, 9 idle, -99.
void ReadyEnterData(const T_EnterData* EnterDataID, std::int32_t& ReadyCode);

void Write_Lock_EnterData(T_EnterData* EnterDataID);
void Write_Unlock_EnterData(T_EnterData* EnterDataID);
void Read_Lock_EnterData(T_EnterData* EnterDataID);
void Read_Unlock_EnterData(T_EnterData* EnterDataID);

// Copies the pointer and adds one user, without a check.
void AssociateAppEnterData(T_EnterData* EnterDataID, T_EnterData*& EnterDataIDOut);
// Same for an existing instance (STAT 0); a null pointer gives STAT 1 and
// leaves EnterDataIDOut alone.
void AssociateEnterData(T_EnterData* EnterDataID, T_EnterData*& EnterDataIDOut, std::int32_t* STAT = nullptr);
// Removes one user and clears the caller's pointer; the instance stays.
void DeassociateAppEnterData(T_EnterData*& EnterDataID);

// Removes the caller's user: STAT 1 without an instance, 0 after a
// deassociate or after the last user freed the instance, 12 when the
// instance has no user.
void KillEnterData(T_EnterData*& EnterDataID, std::int32_t* STAT = nullptr);
// The last user's step: write lock, Users 0, free the record, null pointer.
void KillEnterData1(T_EnterData*& EnterDataID);

}  // namespace morvik
