#include "base/ErrorFile.h"

namespace morvik {

namespace {

constexpr ProtocolTexts ErrorFileTexts{
    .ReadFlagTestedFirst = false,
    .WriteLockWhileWriteLocked = {"",
                                  "Subroutine Write_Lock_ErrorFile; module ModuleAdvectionDifusion. ERR02."},
    .WriteLockWhileReadLocked = {"",
                                 "Subroutine Write_Lock_ErrorFile; module ModuleAdvectionDifusion. ERR01."},
    .WriteLockWhileBlockLocked = {},
    .WriteUnlockNotWriteLocked =
        {"", "Subroutine Write_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR02."},
    .WriteUnlockWhileReadLocked =
        {"", "Subroutine Write_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR01."},
    .ReadLockWhileWriteLocked = {"",
                                 "Subroutine Read_Lock_ErrorFile; module ModuleAdvectionDifusion. ERR01."},
    .ReadUnlockNotReadLocked = {"",
                                "Subroutine Read_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR02."},
    .ReadUnlockWhileWriteLocked =
        {"", "Subroutine Read_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR01."},
    .ReadUnlockNegativeReaders = {"",
                                  "Subroutine Read_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR02."},
    .DeassociateNegativeUsers = {},
    .MissingInstance = {"Fatal error. Lock routine called without an error log.",
                        "Module ModuleEnterData. Error log not associated."},
};

T_ErrorFile* errorLog = nullptr;
T_ErrorFile* usedKeywordsLog = nullptr;

}  // namespace

T_ErrorFile*& ErrorLogInstance() { return errorLog; }

T_ErrorFile*& UsedKeywordsLogInstance() { return usedKeywordsLog; }

void ReadyErrorFile(std::int32_t& ReadyCode) { ReadyCode = ProtocolReady(errorLog, ReadyCodes); }

void Write_Lock_ErrorFile() { ProtocolWriteLock(errorLog, ErrorFileTexts); }

void Write_Unlock_ErrorFile() { ProtocolWriteUnlock(errorLog, ErrorFileTexts); }

void Read_Lock_ErrorFile() { ProtocolReadLock(errorLog, ErrorFileTexts); }

void Read_Unlock_ErrorFile() { ProtocolReadUnlock(errorLog, ErrorFileTexts); }

}  // namespace morvik
