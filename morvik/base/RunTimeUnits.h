#pragma once
// Numbered file units: every file of Morvik's modules is reached through a
// unit number, as formatted sequential I/O reaches it.
//
// - OpenUnit connects a unit to a file, CloseUnit disconnects it. Unit
//   numbers are not negative. Units 5 and 6 are standard input and output:
//   always connected, never opened or closed.
// - A unit that is connected cannot be opened again, and a file that is
//   connected to one unit cannot be opened on another (IoStat::UnitInUse,
//   IoStat::FileInUse), so a unit number handed out twice never silently
//   closes or truncates the first file.
// - Records are text lines. ReadRecord gives the next line without its line
//   end (LF, with a CR right before the LF dropped), cut to MaxRecordLength
//   characters; the rest of a longer line is skipped, never returned as the
//   next record. The last line counts even without a line end. Every form
//   (formatted, unformatted, binary) reads and writes text records.
// - Only regular files are opened for reading (a pipe or device may never
//   end); a device or pipe may be opened for writing. No open blocks: a pipe
//   without a reader is refused at once.
// - WriteRecord writes one line exactly as given; WriteFreeFormatRecord
//   writes a free-format record (one blank, then the items). A line end
//   inside the text is written as a blank, so that one record written is
//   one record read back. Output to unit
//   6 goes through ConsoleWriteRecord / ConsoleWriteLine, so a
//   FatalStopScope sees it.
// - File units are buffered; the data reaches the file when the buffer
//   fills, at FlushUnit, at CloseUnit and at normal process exit.
// - Many numbers, one a record, go through FreeFormatRecords: the same
//   bytes as WriteFreeFormat for each, gathered in large blocks without the
//   per-record work (the unit's look-up, the search for a line end, the
//   copy into the unit's buffer).
// - A sequential file ends after the last record written: the first write
//   after opening, rewinding or reading cuts the file at that point. So a
//   file opened for writing with Unknown or Replace is replaced from its
//   start, and no old tail survives.
// - Every routine returns an IoStat code and throws nothing. A failed write
//   is remembered by the unit and returned again by CloseUnit, so a file
//   that did not reach the disk is never closed as a success.
// - One thread: the unit table is process-wide and unsynchronised, like the
//   modules that use it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/RunTimeFreeFormat.h"

namespace morvik {

inline constexpr std::int32_t StandardInputUnit = 5;
inline constexpr std::int32_t StandardOutputUnit = 6;
// The longest record that ReadRecord returns.
inline constexpr std::size_t MaxRecordLength = 1024;

enum class OpenStatus {
    Old,      // the file must exist
    New,      // the file must not exist; it is created (exclusively)
    Unknown,  // opened when it exists, created when not
    Replace,  // created, or emptied when it exists
};
enum class OpenAction { Read, Write, ReadWrite };
enum class OpenForm { Formatted, Unformatted, Binary };
enum class CloseStatus { Keep, Delete };

// Results of the unit routines.
namespace IoStat {
inline constexpr int Ok = 0;
inline constexpr int EndOfFile = -1;   // ReadRecord past the last record
inline constexpr int BadUnit = 1;      // a negative unit number
inline constexpr int BadArgument = 2;  // a name empty or holding '\0'; Replace or New with Read
inline constexpr int NotConnected = 3;
inline constexpr int UnitInUse = 4;      // OpenUnit on a connected unit
inline constexpr int FileInUse = 5;      // the file is connected to another unit
inline constexpr int FileMissing = 6;    // Old and no such file
inline constexpr int FileExists = 7;     // New and the name is taken
inline constexpr int NotAFile = 8;       // a folder, or a pipe or device opened for reading
inline constexpr int NotReadable = 9;    // the unit was opened for writing only
inline constexpr int NotWritable = 10;   // the unit was opened for reading only
inline constexpr int StandardUnit = 11;  // units 5 and 6 are neither opened nor closed
inline constexpr int SystemError = 12;   // the system refused; see IoStatText
}  // namespace IoStat

// A short English text for an IoStat code; for SystemError, the system's
// reason of the last failure.
std::string IoStatText(int ioStat);

// Connects the unit to the file (trailing blanks of the name are ignored).
int OpenUnit(std::int32_t unit, std::string_view fileName, OpenStatus status = OpenStatus::Unknown,
             OpenAction action = OpenAction::ReadWrite, OpenForm form = OpenForm::Formatted);
// Writes what is buffered and disconnects the unit; Delete also removes the
// file. Returns SystemError when any write to the unit failed.
int CloseUnit(std::int32_t unit, CloseStatus status = CloseStatus::Keep);

bool IsUnitConnected(std::int32_t unit);
// True when a file (or folder) of that name exists.
bool FileExists(std::string_view fileName);
// The unit that the named file is connected to, if any.
std::optional<std::int32_t> UnitOfFile(std::string_view fileName);
// The name that the unit was opened with.
std::optional<std::string> FileOfUnit(std::int32_t unit);

// Reads the next record into record: Ok, EndOfFile, or an error.
int ReadRecord(std::int32_t unit, std::string& record);
// Writes one record exactly as given.
int WriteRecord(std::int32_t unit, std::string_view text);
// Writes one free-format record: one blank, then the items.
int WriteFreeFormatRecord(std::int32_t unit, std::string_view items);
// Writes one number as a free-format record of its own.
int WriteFreeFormat(std::int32_t unit, std::int64_t value);
int WriteFreeFormat(std::int32_t unit, float value);
int WriteFreeFormat(std::int32_t unit, double value);
// Back to the first record.
int RewindUnit(std::int32_t unit);
// Writes what is buffered.
int FlushUnit(std::int32_t unit);

// The size of the blocks in which FreeFormatRecords writes.
inline constexpr std::size_t FreeFormatBlockSize = std::size_t{4} << 20;

// Reals written in bulk to a unit, each as a free-format record of its own:
// for every value the bytes of WriteFreeFormat(unit, value), gathered in a
// block of blockSize bytes (allocated once) that goes to the file whenever it
// fills, after the records already buffered on the unit. Nothing else may be
// written to the unit until Flush.
// The first failed write ends the bulk: Write returns false from then on and
// writes nothing more, and Flush and CloseUnit report the failure. A block
// that cannot be allocated, or a unit that cannot be written, fails the same
// way at the first value.
class FreeFormatRecords {
public:
    explicit FreeFormatRecords(std::int32_t unit, std::size_t blockSize = FreeFormatBlockSize);
    // Flushes; a failure is left for CloseUnit to report.
    ~FreeFormatRecords();
    FreeFormatRecords(const FreeFormatRecords&) = delete;
    FreeFormatRecords& operator=(const FreeFormatRecords&) = delete;

    // Adds the value's record; false when a write has failed.
    bool Write(float value) {
        if (static_cast<std::size_t>(end_ - next_) < RecordRoom && !WriteBlock()) return false;
        *next_ = ' ';
        next_ = FreeFormatChars(next_ + 1, value);
        *next_++ = '\n';
        return true;
    }

    // Writes the records gathered so far; the IoStat of the bulk as a whole.
    int Flush();

private:
    // The most one record takes: the blank, the number, the line end.
    static constexpr std::size_t RecordRoom = FreeFormatMaxChars + 2;

    // Writes the block and starts it anew; false when this or an earlier write failed.
    bool WriteBlock();

    std::int32_t unit_;
    int status_;
    std::size_t blockSize_;
    std::unique_ptr<char[]> block_;
    char* next_ = nullptr;  // where the next record goes
    char* end_ = nullptr;   // the block's end; next_ once the bulk has failed
};

}  // namespace morvik
