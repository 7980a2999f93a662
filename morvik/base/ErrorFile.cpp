/*
 * Keeps the process-wide error log and used-keywords log as two file-scope records, guarded by the
 * shared instance protocol with the stop texts below. IniErrorFile creates both records under a
 * write lock and opens each file under the first free numbered name. WriteKeywordNotFound,
 * WriteUsedKeyword and ReportError append formatted lines, and KillErrorFile and CloseLogFiles
 * release the units and the records. ReportError creates the logs on first use through
 * EnsureErrorFile, so a caller need not call IniErrorFile first. A log whose file could not be
 * opened keeps the unset unit, and every write to it is dropped.
 */
#include "base/ErrorFile.h"

#include <charconv>

#include "base/FixedText.h"
#include "base/RunTimeFreeFormat.h"
#include "base/RunTimeUnits.h"
#include "base/UnitsManager.h"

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

// Both are null until IniErrorFile and are reset to null together by CloseLogFiles; ReadyErrorFile
// tests only errorLog, which is sound because the two are created and freed as a pair.
T_ErrorFile* errorLog = nullptr;
T_ErrorFile* usedKeywordsLog = nullptr;

}  // namespace

// Returns a reference, so a caller can read or reseat the module's pointer itself.
T_ErrorFile*& ErrorLogInstance() { return errorLog; }

T_ErrorFile*& UsedKeywordsLogInstance() { return usedKeywordsLog; }

void ReadyErrorFile(std::int32_t& ReadyCode) { ReadyCode = ProtocolReady(errorLog, ReadyCodes); }

void Write_Lock_ErrorFile() { ProtocolWriteLock(errorLog, ErrorFileTexts); }

void Write_Unlock_ErrorFile() { ProtocolWriteUnlock(errorLog, ErrorFileTexts); }

void Read_Lock_ErrorFile() { ProtocolReadLock(errorLog, ErrorFileTexts); }

void Read_Unlock_ErrorFile() { ProtocolReadUnlock(errorLog, ErrorFileTexts); }

}  // namespace morvik

// The logs themselves.

namespace morvik {

namespace {

// Equals the default Unit of T_ErrorFile, so a record whose file never opened compares equal here.
constexpr std::int32_t UnsetUnit = -999999;

// Each word is ten characters so that the log columns line up; ReportError trims them for the
// console.
std::string_view LevelWord(std::int32_t level) {
    switch (level) {
        case 1:
            return "FATAL     ";
        case 2:
            return "WARNING   ";
        default:
            return "UNKNOW    ";
    }
}

std::string_view KindWord(std::int32_t kind) {
    switch (kind) {
        case 1:
            return "INTERNAL  ";
        case 2:
            return "OUT_OF_MEM";
        case 3:
            return "KEYWORD   ";
        default:
            return "UNKNOW    ";
    }
}

// Any other SearchType gives an empty word, which FitText pads to a blank 25-character column.
std::string_view ScopeWord(std::int32_t searchType) {
    switch (searchType) {
        case 1:
            return "From File";
        case 2:
            return "From Block";
        case 3:
            return "From Block In Block";
        default:
            return "";
    }
}

// Gets a unit and creates the log under the first free name BaseName_N.ext.
void CreateLog(T_ErrorFile& log, std::string_view extension, std::string_view unitStopText) {
    // A unit is obtained before any name is tried; failing to get one stops with the caller's
    // text.
    std::int32_t unit = UnsetUnit;
    std::int32_t status = 0;
    UnitsManager(unit, 1, &status);
    if (status != 0) StopProgram(unitStopText);

    const std::string base = log.FileName;
    // Tries Base_1.ext, Base_2.ext and so on: with Error_and_Messages_1.log and _2.log present,
    // the log opens as Error_and_Messages_3.log, because opening with New status refuses an
    // existing file.
    for (std::uint64_t n = 1;; ++n) {
        char digits[24];
        const std::string name = base + "_" +
                                 std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr) +
                                 std::string(extension);
        const int opened = OpenUnit(unit, name, OpenStatus::New, OpenAction::Write);
        // Taken: the file exists, or another unit of this process holds the name.
        if (opened == IoStat::FileExists || opened == IoStat::FileInUse) continue;
        // Any other outcome ends the search with the name kept; only a successful open stores the
        // unit, so after a failed open Unit stays unset and WriteToLog skips the log.
        log.FileName = name;
        if (opened == IoStat::Ok) {
            log.Unit = unit;
        } else {
            ConsoleEmptyLine();
            ConsoleWriteLine("Log file " + name + " cannot be created: " + IoStatText(opened) + ".");
            ConsoleWriteLine("Its messages are not kept.");
            ConsoleWriteLine("SUBROUTINE IniErrorFile; module ModuleEnterData. WRN01.");
        }
        return;
    }
}

void WriteToLog(const T_ErrorFile* log, std::string_view text) {
    if (log && log->Unit != UnsetUnit) WriteRecord(log->Unit, text);
}

// True only when the text holds at least one blank-separated word and every word reads as a
// number: "1 2.5 3" gives true, "1 abc" false, and an all-blank text false.
bool IsNumberList(std::string_view text) {
    bool any = false;
    std::size_t position = 0;
    while (true) {
        position = text.find_first_not_of(' ', position);
        if (position == std::string_view::npos) return any;
        const std::size_t end = std::min(text.find(' ', position), text.size());
        double number = 0;
        if (ReadFreeFormat(text.substr(position, end - position), std::span(&number, 1)) !=
            FreeReadStatus::Ok) {
            return false;
        }
        any = true;
        position = end;
    }
}

// The text left-adjusted in a column of width characters; a list of numbers
// too long for it loses its last whole numbers, not part of one.
std::string Column(std::string_view text, std::size_t width) {
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    // Cuts only when the column edge falls inside a word. For "10 200 3000" in width 8, the
    // characters at positions 7 and 8 are both digits, so rfind finds the blank at 6 and "10 200"
    // is kept.
    if (text.size() > width && text[width] != ' ' && text[width - 1] != ' ' && IsNumberList(text)) {
        text = text.substr(0, text.rfind(' ', width));
    }
    // FitText makes the result exactly width characters, which keeps every used-keywords line at
    // 169 characters.
    return FitText(text, width);
}

}  // namespace

// Works only from the not-associated state; in any other state STAT receives the ready code and
// nothing is created.
void IniErrorFile(std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyErrorFile(ready);
    if (ready != ReadyCodes.NotAssociated) {
        SetStatus(STAT, ready);
        return;
    }
    // Both records must exist before Write_Lock_ErrorFile, because the lock routines act on
    // errorLog.
    errorLog = new T_ErrorFile();
    usedKeywordsLog = new T_ErrorFile();
    Write_Lock_ErrorFile();
    errorLog->FileName = "Error_and_Messages";
    usedKeywordsLog->FileName = "UsedKeyWords";
    CreateLog(*errorLog, ".log", "Subroutine IniErrorFile; module ModuleEnterData. ERR01.");
    CreateLog(*usedKeywordsLog, ".dat", "Subroutine IniErrorFile; module ModuleEnterData. ERR02.");
    Write_Unlock_ErrorFile();
    SetStatus(STAT, StatusCode::Success);
}

// Writes only when the log is idle, so a call made while the log is locked writes nothing and
// returns the ready code.
void WriteKeywordNotFound(std::string_view Keyword, std::string_view ClientModule, std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyErrorFile(ready);
    if (ready != ReadyCodes.Idle) {
        SetStatus(STAT, ready);
        return;
    }
    Write_Lock_ErrorFile();
    WriteToLog(errorLog, "");
    WriteToLog(errorLog, "");
    WriteToLog(errorLog, ClientModule);
    WriteToLog(errorLog, "Keyword: " + std::string(Keyword) + " not found");
    WriteToLog(errorLog, "");
    Write_Unlock_ErrorFile();
    SetStatus(STAT, StatusCode::Success);
}

// Takes no lock and makes no ready check; with no records, WriteToLog drops the line.
void WriteUsedKeyword(std::string_view Keyword, std::int32_t SearchType, std::string_view ClientName,
                      std::string_view Default, Logical32 CaseSensitive, std::string_view Value) {
    std::string line = " ";
    line += Column(Keyword, 25);
    line += ' ';
    line += Column(ClientName, 25);
    line += ' ';
    line += Column(Default, 25);
    line += ' ';
    line += FitText(ScopeWord(SearchType), 25);
    line += ' ';
    line += Column(Value, 60);
    line += ' ';
    // "NO " keeps a trailing blank so the last column has the same width as "YES".
    line += IsTrue(CaseSensitive) ? "YES" : "NO ";
    WriteToLog(usedKeywordsLog, line);
}

void EnsureErrorFile(std::string_view StopText) {
    std::int32_t ready = 0;
    ReadyErrorFile(ready);
    // Any associated state counts as existing logs; only a missing record triggers creation.
    if (ready != ReadyCodes.NotAssociated) return;
    std::int32_t status = 0;
    IniErrorFile(&status);
    if (status != 0) StopProgram(StopText);
}

void ReportError(std::int32_t Level, std::int32_t Kind, std::string_view Text, bool Console) {
    // An empty stop text means a failure to create the logs stops without a message of its own.
    EnsureErrorFile("");
    const std::string_view level = LevelWord(Level);
    const std::string_view kind = KindWord(Kind);
    const std::string_view text = TrimBlanks(Text);

    std::string line(level);
    line += ' ';
    line += kind;
    line += ' ';
    line += text;
    line += '.';
    WriteToLog(errorLog, line);

    // When the .log file could not be opened, the report goes to the console even without Console,
    // so it still appears somewhere.
    if (Console || errorLog->Unit == UnsetUnit) {
        ConsoleEmptyLine();
        ConsoleWriteRecord(std::string(TrimBlanks(level)) + "; " + std::string(TrimBlanks(kind)) + "; " +
                           std::string(text) + ".");
        ConsoleEmptyLine();
    }
    // Level 1 closes both logs before the stop, so the report just written is kept with the closed
    // files.
    if (Level == 1) {
        CloseLogFiles();
        StopProgram("Program stop anormaly. See Log file.");
    }
}

void KillErrorFile(std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyErrorFile(ready);
    if (ready == ReadyCodes.NotAssociated) {
        SetStatus(STAT, ReadyCodes.NotAssociated);
        return;
    }
    // The write lock is never released, because CloseLogFiles frees the record it guards.
    Write_Lock_ErrorFile();
    CloseLogFiles();
    SetStatus(STAT, StatusCode::Success);
}

void CloseLogFiles() {
    // A failed close still closes the other log and frees both records
    // before the stop, so that a stop caught by a FatalStopScope leaves no
    // half-closed logs behind.
    bool failed = false;
    for (T_ErrorFile* log : {errorLog, usedKeywordsLog}) {
        // A log with no unit has nothing to release, but its record is still freed below.
        if (!log || log->Unit == UnsetUnit) continue;
        std::int32_t status = 0;
        UnitsManager(log->Unit, 0, &status);
        if (status != 0) failed = true;
    }
    delete errorLog;
    errorLog = nullptr;
    delete usedKeywordsLog;
    usedKeywordsLog = nullptr;
    if (failed) StopProgram("");
}

}  // namespace morvik
