#pragma once
// ModuleEnterData's instance record of one loaded keyword file: the file is
// read once, whole, into a buffer of lines that the look-ups
// (EnterDataLookups), the block walk (EnterDataBlocks), the output-time list
// (OutputTimes) and the file-name index (FileNameIndex) work on; the file is
// never read again. Here: the record, the loader, the buffer queries and the
// instance-protocol routines of the module.
//
// Line numbers are 1-based indexes into the buffer. A buffer line holds the
// file's record cut at MaxRecordLength (1024) characters, then left-adjusted;
// its trailing blanks are not stored (a line is a 1024-character text padded
// with blanks, and every reader treats the padding as blanks). Comments,
// blank lines, tabs, letter case and bytes that are not text are kept as
// they are; a CR before the line end is not part of the line.
//
// The text outputs of the string look-up, ReadFileName and CreateName come
// in two forms. A std::string receives the text whole, whatever it held
// before. A std::span<char> is a fixed-length field (a record's name field,
// a buffer handed on to C): the text is blank-padded to the field's length,
// and a text longer than the field stops the program rather than being cut.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/InstanceProtocol.h"

namespace morvik {

inline constexpr std::int32_t EnterDataUnset = -999999;

// One line with the position of its value delimiter (ScanLine): the work
// line of the look-ups.
struct T_Line {
    std::string Text;                                 // left-adjusted; blanks past its end are implied
    std::int32_t DelimiterPosition = EnterDataUnset;  // 1-based; unset until scanned
};

// One buffer line: where its text lies in T_EnterData::BufferText, and the
// delimiter position once a look-up or block search has scanned it (the
// buffer never changes, so the scan is kept).
struct T_BufferLine {
    std::uint64_t Start = 0;
    std::uint32_t Length = 0;  // without trailing blanks, at most 1024
    std::int32_t DelimiterPosition = EnterDataUnset;
};

struct T_EnterData {
    std::int32_t Unit = EnterDataUnset;  // the unit used while loading
    std::string FileName;                // left-adjusted

    // Instance bookkeeping.
    std::int32_t Users = 0;
    std::int32_t Readers = 0;
    Logical32 WriteLockFlag = LogicalFalse;
    Logical32 ReadLockFlag = LogicalFalse;

    // Block lock: held by ClientNumber, EnterDataUnset when nobody holds it.
    Logical32 BlockLockFlag = LogicalFalse;
    std::int32_t ClientNumber = EnterDataUnset;

    // Begin and end lines of the current block, of the block found inside
    // it, and of the block inside that one; EnterDataUnset while unset.
    std::int32_t BlockBegin = EnterDataUnset;
    std::int32_t BlockEnd = EnterDataUnset;
    std::int32_t BlockInBlockBegin = EnterDataUnset;
    std::int32_t BlockInBlockEnd = EnterDataUnset;
    std::int32_t BlockInBlockInBlockBegin = EnterDataUnset;
    std::int32_t BlockInBlockInBlockEnd = EnterDataUnset;

    // The file's lines in file order: line i is BufferLines[i - 1], its text
    // in BufferText. Empty for an empty file.
    std::string BufferText;
    std::vector<T_BufferLine> BufferLines;
    std::int32_t BufferSize = 0;

    // The text of line i (1 to BufferSize), without trailing blanks.
    std::string_view LineText(std::int32_t i) const {
        const T_BufferLine& line = BufferLines[static_cast<std::size_t>(i - 1)];
        return std::string_view(BufferText).substr(line.Start, line.Length);
    }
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
// The last user's step: write lock (so a locked or block-locked instance
// stops the program), Users 0, the buffer and the record freed, null pointer.
void KillEnterData1(T_EnterData*& EnterDataID);

// Stops the program when EnterDataID is null; for the routines that check no
// state (LookForLineInBlock, FindBlockInFile, Block_Lock).
void RequireEnterData(const T_EnterData* EnterDataID);

// The read lock of a query, taken only when the instance is idle or
// read-locked; otherwise Held() is false and ReadyCode() says why. Release()
// is the checked Read_Unlock_EnterData. A lock still held when the object
// goes (a fatal stop unwinding inside a FatalStopScope) is given back without
// checks, so the instance is left as the query found it.
class EnterDataReadLock {
public:
    explicit EnterDataReadLock(T_EnterData* EnterDataID);
    ~EnterDataReadLock();
    EnterDataReadLock(const EnterDataReadLock&) = delete;
    EnterDataReadLock& operator=(const EnterDataReadLock&) = delete;

    bool Held() const { return held_; }
    std::int32_t ReadyCode() const { return readyCode_; }
    void Release();

private:
    T_EnterData* instance_;
    std::int32_t readyCode_ = 0;
    bool held_ = false;
};

// ConstructEnterData1's FORM codes (also the SearchType codes of the
// look-ups): 1 formatted, 2 unformatted, 3 binary. Every form is read as
// text lines.
inline constexpr std::int32_t FormFormatted = 1;
inline constexpr std::int32_t FormUnformatted = 2;
inline constexpr std::int32_t FormBinary = 3;

// Loads the keyword file FileName (leading and trailing blanks ignored, cut
// at 1024 characters) into a new instance in EnterDataID (and a copy of the
// pointer in *EnterDataIDOut; the instance has one user). The error log and
// the used-keywords log are created first when they do not exist.
// - EnterDataID already holds an instance: nothing is loaded; with
//   EnterDataIDOut it receives another pointer to it (one more user, STAT 0),
//   without it STAT is the instance's ready code.
// - No such file: STAT 3, no instance (EnterDataID stays null, *EnterDataIDOut
//   becomes null).
// - Every other failure stops the program: the file already connected to a
//   unit (ERR02), the logs not created (ERR03), no unit (ERR04), a FORM other
//   than 1, 2, 3 (ERR04a), the file not opened (ERR06, after a console line
//   with the reason), the unit not given back (ERR05), a file that cannot be
//   read or is too large to hold (ERR07, after a console line).
void ConstructEnterData1(std::string_view FileName, T_EnterData*& EnterDataID,
                         T_EnterData** EnterDataIDOut = nullptr, std::optional<std::int32_t> FORM = {},
                         std::int32_t* STAT = nullptr);

// The buffer queries: on an idle or read-locked instance, under a read lock,
// STAT 0; otherwise STAT is the ready code and nothing changes.
// The instance's file name (without blanks around it).
void GetEnterDataString(T_EnterData* EnterDataID, std::string& FileName, std::int32_t* STAT = nullptr);
// The unit the file was loaded through.
void GetEnterDataValue(T_EnterData* EnterDataID, std::int32_t& Value, std::int32_t* STAT = nullptr);
// The number of buffer lines.
void GetBufferSize(T_EnterData* EnterDataID, std::int32_t& Value, std::int32_t* STAT = nullptr);
// The text of buffer line LineNumber, without trailing blanks. A number
// outside 1..BufferSize stops the program ("Subroutine GetBufferLine; module
// ModuleEnterData. ERR01.", after a console line naming the line and the
// buffer's size).
void GetBufferLine(T_EnterData* EnterDataID, std::int32_t LineNumber, std::string& Line,
                   std::int32_t* STAT = nullptr);
// 1, 2 and 3 into whichever outputs are given (the FORM and SearchType codes).
void GetEnterDataCodes(std::int32_t* Code1 = nullptr, std::int32_t* Code2 = nullptr,
                       std::int32_t* Code3 = nullptr);

// The console line and stop of a buffer line number outside the buffer.
[[noreturn]] void StopOnBadBufferLine(const T_EnterData& EnterData, std::int32_t LineNumber,
                                      std::string_view stopText);

}  // namespace morvik
