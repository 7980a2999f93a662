#pragma once
// ModuleTime's compute-time instance record with the instance-protocol
// routines of the module, which uses its own ready codes: 1 no instance,
// 5 read-locked, 6 write-locked, 4 idle, -99 both flags set. The run clock
// itself builds on this.

#include <cstdint>

#include "base/InstanceProtocol.h"

namespace morvik {

struct T_ComputeTime {
    // Instance bookkeeping, first in the record in this order.
    Logical32 WriteLockFlag = LogicalFalse;
    Logical32 ReadLockFlag = LogicalFalse;
    std::int32_t Users = 0;
    std::int32_t Readers = 0;
};

void ReadyTime(const T_ComputeTime* ComputeTimeID, std::int32_t& ReadyCode);

void Write_Lock(T_ComputeTime* ComputeTimeID);
void Write_Unlock(T_ComputeTime* ComputeTimeID);
void Read_Lock(T_ComputeTime* ComputeTimeID);
void Read_Unlock(T_ComputeTime* ComputeTimeID);

// Existing instance: copies the pointer, adds one user, STAT 0; else STAT 1.
void AssociateTime(T_ComputeTime* ComputeTimeID, T_ComputeTime*& ComputeTimeIDOut,
                   std::int32_t* STAT = nullptr);
// Copies the pointer and adds one user, without a check.
void AssociateAppTime(T_ComputeTime* ComputeTimeID, T_ComputeTime*& ComputeTimeIDOut);
// Removes one user and clears the caller's pointer; the instance stays.
void DeassociateAppTime(T_ComputeTime*& ComputeTimeID);

// Removes the caller's user: STAT 1 without an instance, 0 after a
// deassociate or after the last user freed the instance, 3 when the
// instance has no user.
void KillComputeTime(T_ComputeTime*& ComputeTimeID, std::int32_t* STAT = nullptr);

}  // namespace morvik
