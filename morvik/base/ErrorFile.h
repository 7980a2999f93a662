#pragma once
// The error log's instance record. The module holds the only pointers to
// the error-log and used-keywords records itself, so the protocol routines
// of the log take no pointer argument. The logs themselves (creating,
// writing and closing the files) build on this.

#include <cstdint>
#include <string>

#include "base/InstanceProtocol.h"

namespace morvik {

struct T_ErrorFile {
    std::int32_t Unit = -999999;
    std::string FileName;  // the base name, then the name of the opened file

    // Instance bookkeeping.
    std::int32_t Users = 0;
    std::int32_t Readers = 0;
    Logical32 WriteLockFlag = LogicalFalse;
    Logical32 ReadLockFlag = LogicalFalse;

    // Kept with the record; no log routine reads or writes them.
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = -999999;
};

// The module's pointers to the error-log and the used-keywords records:
// null until the logs are created and again after they are closed.
T_ErrorFile*& ErrorLogInstance();
T_ErrorFile*& UsedKeywordsLogInstance();

// Ready code of the error-log record: 1, 7, 8, 9 or -99.
void ReadyErrorFile(std::int32_t& ReadyCode);

void Write_Lock_ErrorFile();
void Write_Unlock_ErrorFile();
void Read_Lock_ErrorFile();
void Read_Unlock_ErrorFile();

}  // namespace morvik
