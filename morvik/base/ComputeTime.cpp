/*
 * Manages a compute clock record: its creation, the users associated with it, its locks, reads of
 * its dates and steps, and advances. Every public routine passes this module's texts and ready
 * codes to the shared protocol routines. Reads go through Query, which runs only on an idle or
 * read-locked record and wraps the read in a read lock. Changes go through ChangeAccepted and then
 * ChangeLocked, so they run only on an idle record and hold the write lock while they change it. A
 * sub-step is DT divided by a divisor and must be finite.
 */
#include "base/ComputeTime.h"

#include <cmath>
#include <new>

namespace morvik {

namespace {

// Messages the shared protocol routines raise for each misuse of the locks. Each entry pairs the
// message with the routine tag reported beside it, and an empty entry ({}) is given where this
// module has no message.
constexpr ProtocolTexts TimeTexts{
    .ReadFlagTestedFirst = false,
    .WriteLockWhileWriteLocked = {"Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.",
                                  "Subroutine Write_Lock; module ModuleTime. ERR02."},
    .WriteLockWhileReadLocked = {"Fatal error. Trying to WRITE_LOCK when it is READ_LOCK.",
                                 "Subroutine Write_Lock; module ModuleTime. ERR01."},
    .WriteLockWhileBlockLocked = {},
    .WriteUnlockNotWriteLocked = {"Fatal error. Number of writers.",
                                  "Subroutine Write_Unlock; module ModuleTime. ERR02."},
    .WriteUnlockWhileReadLocked = {"Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.",
                                   "Subroutine Write_Unlock; module ModuleTime. ERR01."},
    .ReadLockWhileWriteLocked = {"Fatal error. Trying to read when object is WRITE_LOCK.",
                                 "Subroutine Read_Lock; module ModuleTime. ERR01."},
    .ReadUnlockNotReadLocked = {"Fatal error. Number of readers.",
                                "Subroutine Read_Unlock; module ModuleTime. ERR02."},
    .ReadUnlockWhileWriteLocked = {"Fatal error. Trying to read when object is WRITE_LOCK.",
                                   "Subroutine Read_Unlock; module ModuleTime. ERR01."},
    .ReadUnlockNegativeReaders = {"Fatal error. Negative number of readers.",
                                  "Subroutine Read_Unlock; module ModuleTime. ERR02."},
    .DeassociateNegativeUsers = {"Fatal error. Negative number of users.",
                                 "Subroutine DeassociateAppTime; module ModuleTime. ERR02."},
    .MissingInstance = {"Fatal error. Lock routine called without an instance.",
                        "Module ModuleTime. Instance not associated."},
};

// A short name for this module's ready codes, so the checks below read Codes.Idle rather than
// TimeReadyCodes.Idle.
constexpr ReadyCodeSet Codes = TimeReadyCodes;

// A change's refusal status, whatever the state.
constexpr std::int32_t ChangeRefused = -99;

// DT / divisor, which must be finite: a zero or tiny divisor would give an
// infinite step that no date can take.
float SubStep(float dt, float divisor, std::string_view stopText) {
    // Example: DT 60 with divisor 4 gives 15, while divisor 0 gives infinity and raises the fault
    // with the caller's stop text.
    const float step = dt / divisor;
    if (!std::isfinite(step)) {
        RaiseProtocolFault(
            {"Fatal error. The time step divided by the divisor is not a finite number.", stopText});
    }
    return step;
}

std::int32_t TimeState(const T_ComputeTime* obj) {
    std::int32_t code = 0;
    // ReadyTime writes the protocol's ready code for the record, and every state check below
    // compares against that code.
    ReadyTime(obj, code);
    return code;
}

// Runs read(record) under a read lock when the instance is idle or
// read-locked (STAT 0); otherwise STAT is the ready code.
template <class Read>
void Query(T_ComputeTime* obj, std::int32_t* STAT, Read read) {
    const std::int32_t state = TimeState(obj);
    // Any other state, such as write-locked or not associated, is returned in STAT and read does
    // not run, so the caller's output keeps whatever it held before.
    if (state != Codes.Idle && state != Codes.ReadLock) {
        SetStatus(STAT, state);
        return;
    }
    Read_Lock(obj);
    // The read gets a const view, so a query cannot change the record while it holds only a read
    // lock.
    read(static_cast<const T_ComputeTime&>(*obj));
    Read_Unlock(obj);
    SetStatus(STAT, StatusCode::Success);
}

// Whether a change may go ahead: only on an idle instance; otherwise STAT
// is -99.
bool ChangeAccepted(const T_ComputeTime* obj, std::int32_t* STAT) {
    // Only an idle record may change; read-locked or write-locked records are refused alike.
    if (TimeState(obj) == Codes.Idle) return true;
    SetStatus(STAT, ChangeRefused);
    return false;
}

// Runs change(record) under the write lock; STAT 0.
template <class Change>
void ChangeLocked(T_ComputeTime* obj, std::int32_t* STAT, Change change) {
    // Write_Lock and Write_Unlock bracket the change, so no query can see a half-changed record.
    Write_Lock(obj);
    change(*obj);
    Write_Unlock(obj);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace

void ReadyTime(const T_ComputeTime* ComputeTimeID, std::int32_t& ReadyCode) {
    ReadyCode = ProtocolReady(ComputeTimeID, TimeReadyCodes);
}

void Write_Lock(T_ComputeTime* ComputeTimeID) { ProtocolWriteLock(ComputeTimeID, TimeTexts); }

void Write_Unlock(T_ComputeTime* ComputeTimeID) { ProtocolWriteUnlock(ComputeTimeID, TimeTexts); }

void Read_Lock(T_ComputeTime* ComputeTimeID) { ProtocolReadLock(ComputeTimeID, TimeTexts); }

void Read_Unlock(T_ComputeTime* ComputeTimeID) { ProtocolReadUnlock(ComputeTimeID, TimeTexts); }

void AssociateTime(T_ComputeTime* ComputeTimeID, T_ComputeTime*& ComputeTimeIDOut, std::int32_t* STAT) {
    ProtocolAssociate(ComputeTimeID, ComputeTimeIDOut, STAT, TimeReadyCodes);
}

void AssociateAppTime(T_ComputeTime* ComputeTimeID, T_ComputeTime*& ComputeTimeIDOut) {
    ProtocolAssociateApp(ComputeTimeID, ComputeTimeIDOut);
}

void DeassociateAppTime(T_ComputeTime*& ComputeTimeID) { ProtocolDeassociate(ComputeTimeID, TimeTexts); }

void KillComputeTime(T_ComputeTime*& ComputeTimeID, std::int32_t* STAT) {
    // The lambda clears the dates and DT, deletes the record and nulls the caller's pointer, which
    // the reference parameter makes visible to it. It takes the write lock before clearing, and
    // ProtocolKill decides whether it runs.
    ProtocolKill(ComputeTimeID, STAT, TimeReadyCodes, TimeTexts, StatusCode::TimeWithoutUser,
                 [](T_ComputeTime*& obj) {
                     Write_Lock(obj);
                     NullTime(obj->BeginTime);
                     NullTime(obj->EndTime);
                     NullTime(obj->CurrentTime);
                     NullTime(obj->SubStepTime);
                     obj->DT = UnsetTimeValue;
                     delete obj;
                     obj = nullptr;
                 });
}

void StartComputeTime1(T_ComputeTime*& ComputeTimeID, T_ComputeTime*& ComputeTimeIDOut,
                       const T_Time& BeginTime, const T_Time& EndTime, float DT, float Divisor,
                       std::int32_t TimeTag, std::int32_t* STAT) {
    // Once the pointer already names a record, a start only associates another user with it; the
    // given dates, DT, divisor and tag are ignored.
    if (TimeState(ComputeTimeID) != Codes.NotAssociated) {
        AssociateAppTime(ComputeTimeID, ComputeTimeIDOut);
        SetStatus(STAT, StatusCode::Success);
        return;
    }
    // Everything that can stop comes before the record exists.
    const float subStep =
        SubStep(DT, Divisor, "Subroutine StartComputeTime1; module ModuleComputeTime. ERR02.");
    // The sub-step date is computed here, before the record exists, so a stop in the date
    // arithmetic leaves nothing half-built.
    const T_Time subStepTime = BeginTime + subStep;
    // The nothrow form turns a failed allocation into a null pointer, which StopProgram then
    // reports with this routine's tag.
    auto* obj = new (std::nothrow) T_ComputeTime();
    if (!obj) StopProgram("Subroutine StartComputeTime1; module ModuleComputeTime. ERR01.");
    // Users starts at 0 before AssociateAppTime registers the caller as a user.
    obj->Users = 0;
    // The record stays write-locked while ComputeTimeID is set and the fields are filled, and it
    // is idle again after Write_Unlock.
    Write_Lock(obj);
    ComputeTimeID = obj;
    AssociateAppTime(obj, ComputeTimeIDOut);
    obj->EndTime = EndTime;
    obj->BeginTime = BeginTime;
    obj->CurrentTime = BeginTime;
    obj->DT = DT;
    obj->SubStepDT = subStep;
    obj->SubStepTime = subStepTime;
    obj->TimeTag = TimeTag;
    Write_Unlock(obj);
    SetStatus(STAT, StatusCode::Success);
}

void GetComputeTimeStatus(const T_ComputeTime* ComputeTimeID, bool* Associated, bool* ReadLocked,
                          bool* WriteLocked) {
    // A null out pointer means that item is not wanted, and a null record reports every item
    // false.
    if (Associated) *Associated = ComputeTimeID != nullptr;
    if (ReadLocked) *ReadLocked = ComputeTimeID && IsTrue(ComputeTimeID->ReadLockFlag);
    if (WriteLocked) *WriteLocked = ComputeTimeID && IsTrue(ComputeTimeID->WriteLockFlag);
}

void GetComputeTimeStep(T_ComputeTime* ComputeTimeID, float& Value, std::int32_t* STAT) {
    Query(ComputeTimeID, STAT, [&](const T_ComputeTime& obj) { Value = obj.DT; });
}

void GetComputeSubStep(T_ComputeTime* ComputeTimeID, float& Value, std::int32_t* STAT) {
    Query(ComputeTimeID, STAT, [&](const T_ComputeTime& obj) { Value = obj.SubStepDT; });
}

void GetTimeDateA(T_ComputeTime* ComputeTimeID, T_Time& Value, std::int32_t* STAT) {
    // Cleared first, so a refused query hands back an empty T_Time rather than what the caller
    // passed in.
    Value = T_Time{};
    Query(ComputeTimeID, STAT, [&](const T_ComputeTime& obj) { Value = obj.CurrentTime; });
}

void GetTimeDateB(T_ComputeTime* ComputeTimeID, T_Time& Value, std::int32_t* STAT) {
    Value = T_Time{};
    Query(ComputeTimeID, STAT, [&](const T_ComputeTime& obj) { Value = obj.SubStepTime; });
}

void GetComputeTimeLimits(T_ComputeTime* ComputeTimeID, T_Time* EndTime, T_Time* BeginTime,
                          std::int32_t* STAT) {
    // Asking for neither limit is a stop, because the call could return nothing.
    if (!EndTime && !BeginTime) StopProgram("Sub. GetComputeTimeLimits - ModuleTime -  Error01");
    if (EndTime) *EndTime = T_Time{};
    if (BeginTime) *BeginTime = T_Time{};
    Query(ComputeTimeID, STAT, [&](const T_ComputeTime& obj) {
        if (EndTime) *EndTime = obj.EndTime;
        if (BeginTime) *BeginTime = obj.BeginTime;
    });
}

void GetTimeIntegerC(T_ComputeTime* ComputeTimeID, std::int32_t* Value, std::int32_t* STAT) {
    Query(ComputeTimeID, STAT, [&](const T_ComputeTime& obj) {
        if (Value) *Value = obj.TimeTag;
    });
}

void GetStatusCodes(std::int32_t* ReadyError, std::int32_t* Success, std::int32_t* NotAssociated,
                    std::int32_t* Unused, std::int32_t* NoUser, std::int32_t* Idle, std::int32_t* ReadLock,
                    std::int32_t* WriteLock) {
    SetStatus(ReadyError, Codes.ReadyError);
    SetStatus(Success, StatusCode::Success);
    SetStatus(NotAssociated, Codes.NotAssociated);
    // Unused is always reported as the fixed value 2, which is not taken from the code set.
    SetStatus(Unused, 2);
    SetStatus(NoUser, StatusCode::TimeWithoutUser);
    SetStatus(Idle, Codes.Idle);
    SetStatus(ReadLock, Codes.ReadLock);
    SetStatus(WriteLock, Codes.WriteLock);
}

void UngetTime(T_ComputeTime* ComputeTimeID, std::int32_t* STAT) {
    // A read lock is released only when the record is read-locked; any other state comes back in
    // STAT unchanged.
    const std::int32_t state = TimeState(ComputeTimeID);
    if (state != Codes.ReadLock) {
        SetStatus(STAT, state);
        return;
    }
    Read_Unlock(ComputeTimeID);
    SetStatus(STAT, StatusCode::Success);
}

// The changes compute the new instant before they take the write lock: the
// date arithmetic may stop, and a stop caught by a FatalStopScope must leave
// the clock unchanged and idle, not write-locked for good.

void AdvanceTime(T_ComputeTime* ComputeTimeID, float Seconds, std::int32_t* STAT) {
    if (!ChangeAccepted(ComputeTimeID, STAT)) return;
    // Seconds moves only CurrentTime; SubStepTime and DT keep their values.
    const T_Time current = ComputeTimeID->CurrentTime + Seconds;
    ChangeLocked(ComputeTimeID, STAT, [&](T_ComputeTime& obj) { obj.CurrentTime = current; });
}

void AdvanceTimeByRatio(T_ComputeTime* ComputeTimeID, float Divisor, std::int32_t* STAT) {
    if (!ChangeAccepted(ComputeTimeID, STAT)) return;
    // The stored DT is used, so with DT 60 and divisor 3 the sub-step date moves 20 seconds while
    // CurrentTime stays put.
    const float step = SubStep(ComputeTimeID->DT, Divisor,
                               "Subroutine AdvanceTimeByRatio; module ModuleComputeTime. ERR01.");
    const T_Time subStepTime = ComputeTimeID->SubStepTime + step;
    ChangeLocked(ComputeTimeID, STAT, [&](T_ComputeTime& obj) { obj.SubStepTime = subStepTime; });
}

void SetTimeValue(T_ComputeTime* ComputeTimeID, float DT, float Divisor, std::int32_t* STAT) {
    if (!ChangeAccepted(ComputeTimeID, STAT)) return;
    // Only DT and SubStepDT change; SubStepTime and CurrentTime keep the dates they held.
    const float subStep = SubStep(DT, Divisor, "Subroutine SetTimeValue; module ModuleComputeTime. ERR01.");
    ChangeLocked(ComputeTimeID, STAT, [&](T_ComputeTime& obj) {
        obj.DT = DT;
        obj.SubStepDT = subStep;
    });
}

}  // namespace morvik
