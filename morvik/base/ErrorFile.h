#pragma once
// The error log's instance record. The module holds the only pointers to
// the error-log and used-keywords records itself, so the protocol routines
// of the log take no pointer argument. The logs themselves (creating,
// writing and closing the files) build on this.

#include <cstdint>
#include <string>
#include <string_view>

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

// The two logs, created together in the current folder as
// Error_and_Messages_N.log and UsedKeyWords_N.dat, each under the first N
// from 1 whose name is free (each file is created exclusively, so two runs in
// one folder never share one). A log that cannot be created (a read-only
// folder) gets one console warning and is left out: writes to it are
// ignored. STAT: 0, or the ready code when the logs exist already.
void IniErrorFile(std::int32_t* STAT = nullptr);
// Creates the logs (IniErrorFile) when nobody has yet; a failure stops the
// program with StopText.
void EnsureErrorFile(std::string_view StopText);

// Writes the missing-keyword block to the error log: two empty lines, the
// client module exactly as passed (trailing blanks kept), "Keyword: " with
// the keyword as passed and " not found", and an empty line. Outside the
// idle state it writes nothing and STAT is the ready code.
void WriteKeywordNotFound(std::string_view Keyword, std::string_view ClientModule,
                          std::int32_t* STAT = nullptr);

// One 169-character line of the used-keywords log: the keyword, client name
// and default, the scope ("From File", "From Block", "From Block In Block"
// for SearchType 1 to 3, blank otherwise), the value, and "YES" or "NO " for
// CaseSensitive; each text left-adjusted and cut to its column (25, 25, 25,
// 25, 60 characters). A column holding a list of numbers is cut between
// whole numbers, never inside one. Without logs it writes nothing.
void WriteUsedKeyword(std::string_view Keyword, std::int32_t SearchType, std::string_view ClientName,
                      std::string_view Default, Logical32 CaseSensitive, std::string_view Value);

// One report: the log line (a formatted record: the 10-character level word,
// a blank, the 10-character kind word, a blank, the text and "."), then,
// with Console, an empty line, "LEVEL; KIND; text." and an empty line on the
// console. Without an error log file the console block is written whatever
// Console says, so the report is never lost. Level 1 closes both logs and
// stops the program with "Program stop anormaly. See Log file.".
void ReportError(std::int32_t Level, std::int32_t Kind, std::string_view Text, bool Console = true);

// Closes and frees both logs: STAT 0, or 1 when there are none.
void KillErrorFile(std::int32_t* STAT = nullptr);
// Closes both units and frees both records; when a close fails, the program
// stops (empty stop text) after both.
void CloseLogFiles();

}  // namespace morvik
