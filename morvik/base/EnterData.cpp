#include "base/EnterData.h"

namespace morvik {

namespace {

constexpr ProtocolTexts EnterDataTexts{
    .ReadFlagTestedFirst = false,
    .WriteLockWhileWriteLocked = {"", "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR02."},
    .WriteLockWhileReadLocked = {"", "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR01."},
    .WriteLockWhileBlockLocked = {"", "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR03."},
    .WriteUnlockNotWriteLocked = {"Fatal error. Number of writers.",
                                  "Subroutine Write_Unlock_EnterData; module ModuleEnterData. ERR02."},
    .WriteUnlockWhileReadLocked = {"Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.",
                                   "Subroutine Write_Unlock_EnterData; module ModuleEnterData. ERR01."},
    .ReadLockWhileWriteLocked = {"", "Subroutine Read_Lock_EnterData; module ModuleEnterData. ERR01."},
    .ReadUnlockNotReadLocked = {"", "Subroutine Read_Unlock_EnterData; module ModuleEnterData. ERR02."},
    .ReadUnlockWhileWriteLocked = {"", "Subroutine Read_Unlock_EnterData; module ModuleEnterData. ERR01."},
    .ReadUnlockNegativeReaders = {"", "Subroutine Read_Unlock_EnterData; module ModuleEnterData. ERR02."},
    .DeassociateNegativeUsers = {"", "Subroutine DeassociateAppEnterData; module ModuleEnterData. ERR02."},
    .MissingInstance = {"Fatal error. Lock routine called without an instance.",
                        "Module ModuleEnterData. Instance not associated."},
};

}  // namespace

void ReadyEnterData(const T_EnterData* EnterDataID, std::int32_t& ReadyCode) {
    ReadyCode = ProtocolReady(EnterDataID, ReadyCodes);
}

void Write_Lock_EnterData(T_EnterData* EnterDataID) { ProtocolWriteLock(EnterDataID, EnterDataTexts); }

void Write_Unlock_EnterData(T_EnterData* EnterDataID) { ProtocolWriteUnlock(EnterDataID, EnterDataTexts); }

void Read_Lock_EnterData(T_EnterData* EnterDataID) { ProtocolReadLock(EnterDataID, EnterDataTexts); }

void Read_Unlock_EnterData(T_EnterData* EnterDataID) { ProtocolReadUnlock(EnterDataID, EnterDataTexts); }

void AssociateAppEnterData(T_EnterData* EnterDataID, T_EnterData*& EnterDataIDOut) {
    ProtocolAssociateApp(EnterDataID, EnterDataIDOut);
}

void AssociateEnterData(T_EnterData* EnterDataID, T_EnterData*& EnterDataIDOut, std::int32_t* STAT) {
    ProtocolAssociate(EnterDataID, EnterDataIDOut, STAT, ReadyCodes);
}

void DeassociateAppEnterData(T_EnterData*& EnterDataID) { ProtocolDeassociate(EnterDataID, EnterDataTexts); }

void KillEnterData(T_EnterData*& EnterDataID, std::int32_t* STAT) {
    ProtocolKill(EnterDataID, STAT, ReadyCodes, EnterDataTexts, StatusCode::NoUserLeft,
                 [](T_EnterData*& obj) { KillEnterData1(obj); });
}

void KillEnterData1(T_EnterData*& EnterDataID) {
    Write_Lock_EnterData(EnterDataID);
    EnterDataID->Users = 0;
    delete EnterDataID;
    EnterDataID = nullptr;
}

}  // namespace morvik
