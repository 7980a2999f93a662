#include "base/ComputeTime.h"

namespace morvik {

namespace {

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
    ProtocolKill(ComputeTimeID, STAT, TimeReadyCodes, TimeTexts, StatusCode::TimeWithoutUser,
                 [](T_ComputeTime*& obj) {
                     Write_Lock(obj);
                     delete obj;
                     obj = nullptr;
                 });
}

}  // namespace morvik
