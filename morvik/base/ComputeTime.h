#pragma once
// ModuleTime's compute-time object, the clock of a model run: begin, end
// and current instants, an instant that moves by a sub-step, the time step
// and the sub-step. It follows the instance protocol with the module's own
// ready codes: 1 no instance, 5 read-locked, 6 write-locked, 4 idle, -99
// both flags set.
//
// Queries (the Get* routines) accept an idle or read-locked instance and
// read it under a read lock; changes (Advance*, SetTimeValue) accept only an
// idle one and hold the write lock. A refused query reports the ready code
// through STAT, a refused change -99; neither touches the instance.

#include <cstdint>

#include "base/InstanceProtocol.h"
#include "base/TimeValue.h"

namespace morvik {

struct T_ComputeTime {
    // Instance bookkeeping, first in the record in this order.
    Logical32 WriteLockFlag = LogicalFalse;
    Logical32 ReadLockFlag = LogicalFalse;
    std::int32_t Users = 0;
    std::int32_t Readers = 0;

    T_Time BeginTime;    // begin of the run
    T_Time EndTime;      // end of the run
    T_Time CurrentTime;  // current instant
    T_Time SubStepTime;  // an instant that advances by the sub-step
    float DT = 0.0f;     // time step in seconds
    float SubStepDT = 0.0f;
    std::int32_t TimeTag = 0;  // the creator's value, handed back unchanged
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

// Creates the clock when ComputeTimeID is null: current time at the begin,
// the sub-step DT / Divisor and the sub-step instant one sub-step after the
// begin; ComputeTimeID and ComputeTimeIDOut both reach it, one user. On an
// existing instance it only hands out one more reference (Users + 1) and
// ignores the other arguments. A divisor that gives no finite sub-step
// stops the program. STAT 0.
void StartComputeTime1(T_ComputeTime*& ComputeTimeID, T_ComputeTime*& ComputeTimeIDOut,
                       const T_Time& BeginTime, const T_Time& EndTime, float DT, float Divisor,
                       std::int32_t TimeTag, std::int32_t* STAT = nullptr);

// Whether the pointer is set, and the instance's read and write flags (all
// false without an instance).
void GetComputeTimeStatus(const T_ComputeTime* ComputeTimeID, bool* Associated = nullptr,
                          bool* ReadLocked = nullptr, bool* WriteLocked = nullptr);

void GetComputeTimeStep(T_ComputeTime* ComputeTimeID, float& Value, std::int32_t* STAT = nullptr);  // DT
void GetComputeSubStep(T_ComputeTime* ComputeTimeID, float& Value,
                       std::int32_t* STAT = nullptr);  // SubStepDT
// CurrentTime and SubStepTime; a refused call hands back an unset instant.
void GetTimeDateA(T_ComputeTime* ComputeTimeID, T_Time& Value, std::int32_t* STAT = nullptr);
void GetTimeDateB(T_ComputeTime* ComputeTimeID, T_Time& Value, std::int32_t* STAT = nullptr);
// EndTime and BeginTime, each when asked for (unset when refused); asking
// for neither stops the program.
void GetComputeTimeLimits(T_ComputeTime* ComputeTimeID, T_Time* EndTime, T_Time* BeginTime,
                          std::int32_t* STAT = nullptr);
void GetTimeIntegerC(T_ComputeTime* ComputeTimeID, std::int32_t* Value,
                     std::int32_t* STAT = nullptr);  // TimeTag

// The module's status numbers: -99 (both flags set, or a refused change),
// 0 (success), 1 (no instance), 2 (returned by no routine), 3 (kill without
// a user), 4 (idle), 5 (read-locked), 6 (write-locked).
void GetStatusCodes(std::int32_t* ReadyError = nullptr, std::int32_t* Success = nullptr,
                    std::int32_t* NotAssociated = nullptr, std::int32_t* Unused = nullptr,
                    std::int32_t* NoUser = nullptr, std::int32_t* Idle = nullptr,
                    std::int32_t* ReadLock = nullptr, std::int32_t* WriteLock = nullptr);

// Releases a read lock that the caller holds: STAT 0 when the instance was
// read-locked, else its ready code.
void UngetTime(T_ComputeTime* ComputeTimeID, std::int32_t* STAT = nullptr);

// CurrentTime := CurrentTime + Seconds.
void AdvanceTime(T_ComputeTime* ComputeTimeID, float Seconds, std::int32_t* STAT = nullptr);
// SubStepTime := SubStepTime + DT / Divisor seconds; a divisor that gives
// no finite step stops the program.
void AdvanceTimeByRatio(T_ComputeTime* ComputeTimeID, float Divisor, std::int32_t* STAT = nullptr);
// DT := DT, SubStepDT := DT / Divisor; a divisor that gives no finite
// sub-step stops the program.
void SetTimeValue(T_ComputeTime* ComputeTimeID, float DT, float Divisor, std::int32_t* STAT = nullptr);

}  // namespace morvik
