/*
 * Keeps a process-wide table of numbered units, each holding a descriptor, a write-behind buffer
 * and a read-ahead buffer, and carries record reads and writes through it. Written records collect
 * in the unit's Output, or go to the console for unit 6. They reach the descriptor when the buffer
 * reaches BufferSize, and at flush, read, rewind, close or table destruction. A read first writes
 * out buffered output and sets CutPending, so the next write truncates the file where reading
 * stopped. Failures set lastSystemError for IoStatText, and each unit keeps its first write errno
 * for CloseUnit. FreeFormatRecords fills its own block and hands it to WriteRecordBlock, which
 * writes it after the unit's buffered records.
 */
#include "base/RunTimeUnits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/RunTimeFreeFormat.h"

namespace morvik {

namespace {

// Size of each readable unit's read-ahead buffer, and the level of buffered output at which
// WriteLine writes the buffer out.
constexpr std::size_t BufferSize = 64 * 1024;
// Units below this number live in a flat table; the rest in a map.
constexpr std::int32_t FlatUnits = 1024;

// errno of the most recent failure; IoStatText reads it for SystemError, so each new failure
// replaces the reason of the one before.
int lastSystemError = 0;

int SystemFailure() {
    // Taken at once, before any other call can change errno.
    lastSystemError = errno;
    return IoStat::SystemError;
}

// A connected unit; Device and Inode let UnitOfFile recognise the same file under another name,
// and the unread read-ahead bytes are Input from InputPosition up to InputEnd.
struct FileUnit {
    int Descriptor = -1;
    pid_t Opener = 0;  // the process that opened it
    std::string Name;
    dev_t Device = 0;
    ino_t Inode = 0;
    bool RegularFile = false;
    bool CanRead = false;
    bool CanWrite = false;
    bool Console = false;  // unit 6: records go to the console lines
    OpenForm Form = OpenForm::Formatted;

    std::string Output;      // records not yet written to the file
    bool CutPending = true;  // the next write first ends the file at the current position
    int WriteError = 0;      // errno of the first failed write

    std::vector<char> Input;  // bytes read ahead
    std::size_t InputPosition = 0;
    std::size_t InputEnd = 0;
    bool InputAtEnd = false;
};

// Writes the bytes to the unit's file; the first failure is remembered.
int WriteBytes(FileUnit& unit, const char* data, std::size_t left) {
    // A partial write advances data and shrinks left until every byte is out; EINTR retries and is
    // not a failure.
    while (left > 0) {
        const ssize_t written = ::write(unit.Descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Only the first errno is kept, so CloseUnit reports the earliest failure even after
            // later writes succeed.
            if (unit.WriteError == 0) unit.WriteError = errno;
            return SystemFailure();
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return IoStat::Ok;
}

// Writes the unit's buffer, which is then empty (also after a failure).
int WriteAll(FileUnit& unit) {
    const int status = WriteBytes(unit, unit.Output.data(), unit.Output.size());
    // Cleared even on failure: the failed bytes are dropped, not retried, and the failure lives on
    // in WriteError.
    unit.Output.clear();
    return status;
}

int Flush(FileUnit& unit) {
    if (unit.Output.empty()) return IoStat::Ok;
    return WriteAll(unit);
}

// Forgets the read-ahead bytes and the end-of-file mark; callers set the file position themselves,
// since the descriptor stands past those bytes.
void DropInput(FileUnit& unit) {
    unit.InputPosition = 0;
    unit.InputEnd = 0;
    unit.InputAtEnd = false;
}

// Before the first write after opening, rewinding or reading: the file ends
// at the current record.
int CutForWriting(FileUnit& unit) {
    // Cleared before anything can fail, so a failed cut is not tried again on the next write.
    unit.CutPending = false;
    // Pipes and devices are neither seeked nor truncated; they are written where they stand.
    if (!unit.RegularFile) return IoStat::Ok;
    const off_t filePosition = ::lseek(unit.Descriptor, 0, SEEK_CUR);
    if (filePosition < 0) return SystemFailure();
    // The descriptor stands after the read-ahead bytes, so the unread ones are subtracted to find
    // the next record: at 70000 with InputEnd 65536 and InputPosition 100, the cut is at 70000 -
    // 65436 = 4564.
    const off_t position = filePosition - static_cast<off_t>(unit.InputEnd - unit.InputPosition);
    DropInput(unit);
    if (::lseek(unit.Descriptor, position, SEEK_SET) < 0 || ::ftruncate(unit.Descriptor, position) != 0) {
        if (unit.WriteError == 0) unit.WriteError = errno;
        return SystemFailure();
    }
    return IoStat::Ok;
}

class UnitTable {
public:
    // Units 5 and 6 are created here and stay for the life of the table; stdout is a console unit,
    // so its records never enter Output.
    UnitTable() : flat_(FlatUnits) {
        auto input = std::make_unique<FileUnit>();
        input->Descriptor = STDIN_FILENO;
        input->Name = "stdin";
        input->CanRead = true;
        input->Input.resize(BufferSize);
        flat_[StandardInputUnit] = std::move(input);
        auto output = std::make_unique<FileUnit>();
        output->Descriptor = STDOUT_FILENO;
        output->Name = "stdout";
        output->CanWrite = true;
        output->Console = true;
        flat_[StandardOutputUnit] = std::move(output);
    }

    // Normal process exit: every file gets what was written to it. A forked
    // child (a death test) leaves its copy of the parent's buffers alone.
    ~UnitTable() {
        const pid_t self = ::getpid();
        ForEach([self](std::int32_t number, FileUnit& unit) {
            // The standard units are neither flushed nor closed here, and units opened by another
            // process (the parent of a fork) are skipped.
            if (number == StandardInputUnit || number == StandardOutputUnit || unit.Opener != self) return;
            Flush(unit);
            ::close(unit.Descriptor);
        });
    }

    FileUnit* Find(std::int32_t number) {
        // Negative numbers miss the flat test and go to the map, where OpenUnit never puts them,
        // so they are not found.
        if (number >= 0 && number < FlatUnits) return flat_[static_cast<std::size_t>(number)].get();
        const auto found = large_.find(number);
        return found == large_.end() ? nullptr : found->second.get();
    }

    void Insert(std::int32_t number, std::unique_ptr<FileUnit> unit) {
        // No check for negatives: callers pass only numbers that OpenUnit accepted or that Find
        // found.
        if (number < FlatUnits) {
            flat_[static_cast<std::size_t>(number)] = std::move(unit);
        } else {
            large_[number] = std::move(unit);
        }
    }

    void Erase(std::int32_t number) {
        if (number < FlatUnits) {
            flat_[static_cast<std::size_t>(number)].reset();
        } else {
            large_.erase(number);
        }
    }

    template <class Visit>
    void ForEach(Visit visit) {
        // Flat units in ascending order, then map units in ascending key order, so UnitOfFile
        // finds the lowest-numbered match.
        for (std::size_t i = 0; i < flat_.size(); ++i) {
            if (flat_[i]) visit(static_cast<std::int32_t>(i), *flat_[i]);
        }
        for (auto& [number, unit] : large_) visit(number, *unit);
    }

private:
    std::vector<std::unique_ptr<FileUnit>> flat_;
    std::map<std::int32_t, std::unique_ptr<FileUnit>> large_;
};

UnitTable& Units() {
    // Built on first use and destroyed at normal exit, which runs the destructor's flush.
    static UnitTable table;
    return table;
}

// The file name without trailing blanks; empty (no file) when it holds a
// terminator, since the system would see only the part before it.
std::string PathOf(std::string_view fileName) {
    // "out.txt   " becomes "out.txt"; an all-blank name becomes empty, which OpenUnit refuses.
    const std::string_view path = TrimRight(fileName);
    if (path.find('\0') != std::string_view::npos) return {};
    return std::string(path);
}

// The unit to write records to, its file cut at the current record when
// this is the first write there; or why not.
int UnitForWriting(std::int32_t number, FileUnit*& unit) {
    unit = Units().Find(number);
    // The table never holds a negative number, so a miss on one is BadUnit, not NotConnected.
    if (!unit) return number < 0 ? IoStat::BadUnit : IoStat::NotConnected;
    if (!unit->CanWrite) return IoStat::NotWritable;
    // The console has no file to cut, and a file is cut once per CutPending.
    if (unit->Console || !unit->CutPending) return IoStat::Ok;
    return CutForWriting(*unit);
}

int WriteLine(std::int32_t number, std::string_view prefix, std::string_view text) {
    FileUnit* unit = nullptr;
    const int ready = UnitForWriting(number, unit);
    if (ready != IoStat::Ok) return ready;
    if (unit->Console) {
        // The prefix is not passed on to the console; a non-empty one only selects
        // ConsoleWriteLine.
        if (prefix.empty()) {
            ConsoleWriteRecord(text);
        } else {
            ConsoleWriteLine(text);
        }
        return IoStat::Ok;
    }
    std::string& output = unit->Output;
    output.append(prefix);
    // Where the text starts, so the line-end replacement leaves the prefix alone.
    const std::size_t start = output.size();
    output.append(text);
    // A line end inside the text would read back as two records.
    if (text.find('\n') != std::string_view::npos) {
        std::replace(output.begin() + static_cast<std::ptrdiff_t>(start), output.end(), '\n', ' ');
    }
    output.push_back('\n');
    // With 65530 bytes buffered, a 10-character record without prefix brings the buffer to 65541,
    // at least 65536, and writes it out.
    if (output.size() >= BufferSize) return WriteAll(*unit);
    return IoStat::Ok;
}

// Writes whole records, each with its line end, after those buffered.
int WriteRecordBlock(std::int32_t number, std::string_view records) {
    FileUnit* unit = nullptr;
    const int ready = UnitForWriting(number, unit);
    if (ready != IoStat::Ok) return ready;
    if (unit->Console) {
        while (!records.empty()) {
            // No line end gives npos, cut to the size, so a last record without one is still
            // written whole.
            const std::size_t end = std::min(records.find('\n'), records.size());
            ConsoleWriteRecord(records.substr(0, end));
            // Steps past the line end, and only to the end when none was found.
            records.remove_prefix(std::min(end + 1, records.size()));
        }
        return IoStat::Ok;
    }
    // Buffered records go first so the order holds; the block itself goes straight to the
    // descriptor, never into Output.
    if (!unit->Output.empty()) {
        const int buffered = WriteAll(*unit);
        if (buffered != IoStat::Ok) return buffered;
    }
    return WriteBytes(*unit, records.data(), records.size());
}

template <class T>
int WriteNumber(std::int32_t unit, T value) {
    char buffer[FreeFormatMaxChars];
    const char* end = FreeFormatChars(buffer, value);
    return WriteLine(unit, " ", std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

}  // namespace

std::string IoStatText(int ioStat) {
    switch (ioStat) {
        case IoStat::Ok:
            return "no error";
        case IoStat::EndOfFile:
            return "end of file";
        case IoStat::BadUnit:
            return "the unit number is negative";
        case IoStat::BadArgument:
            return "the file name or the open request is not valid";
        case IoStat::NotConnected:
            return "the unit is not connected";
        case IoStat::UnitInUse:
            return "the unit is already connected";
        case IoStat::FileInUse:
            return "the file is already connected to another unit";
        case IoStat::FileMissing:
            return "the file does not exist";
        case IoStat::FileExists:
            return "the file already exists";
        case IoStat::NotAFile:
            return "the name is a folder, or a pipe or device that cannot be read as a file";
        case IoStat::NotReadable:
            return "the unit was opened for writing only";
        case IoStat::NotWritable:
            return "the unit was opened for reading only";
        case IoStat::StandardUnit:
            return "the unit is standard input or output";
        case IoStat::SystemError:
            return std::strerror(lastSystemError);
        default:
            return "unknown error";
    }
}

int OpenUnit(std::int32_t number, std::string_view fileName, OpenStatus status, OpenAction action,
             OpenForm form) {
    if (number < 0) return IoStat::BadUnit;
    // Units 5 and 6 are set up by the table and stay connected.
    if (number == StandardInputUnit || number == StandardOutputUnit) return IoStat::StandardUnit;
    if (Units().Find(number)) return IoStat::UnitInUse;
    const std::string path = PathOf(fileName);
    if (path.empty()) return IoStat::BadArgument;
    // A read-only open may neither create nor empty the file.
    if (action == OpenAction::Read && (status == OpenStatus::New || status == OpenStatus::Replace)) {
        return IoStat::BadArgument;
    }
    // When the file exists this compares device and inode, so a file already connected under
    // another name is refused too.
    if (UnitOfFile(path)) return IoStat::FileInUse;

    // O_CLOEXEC keeps the descriptor out of programs started through exec.
    int flags = O_CLOEXEC;
    switch (action) {
        case OpenAction::Read:
            flags |= O_RDONLY;
            break;
        case OpenAction::Write:
            flags |= O_WRONLY;
            break;
        case OpenAction::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    switch (status) {
        case OpenStatus::Old:
            break;
        case OpenStatus::New:
            flags |= O_CREAT | O_EXCL;
            break;
        case OpenStatus::Unknown:
            flags |= O_CREAT;
            break;
        case OpenStatus::Replace:
            flags |= O_CREAT | O_TRUNC;
            break;
    }
    // Non-blocking, so that a pipe without a writer or reader fails or is
    // refused below instead of blocking the open; cleared again once the
    // file is known.
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // These errno values get their own codes only for the status that makes them expected; any
        // other failure is a SystemError.
        if (errno == ENOENT && status == OpenStatus::Old) return IoStat::FileMissing;
        if (errno == EEXIST && status == OpenStatus::New) return IoStat::FileExists;
        if (errno == EISDIR) return IoStat::NotAFile;
        return SystemFailure();
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const int result = SystemFailure();
        ::close(descriptor);
        return result;
    }
    // Records are read from regular files only: a pipe or a device may
    // never end (/dev/zero) or never deliver its next line.
    if (S_ISDIR(info.st_mode) || (!S_ISREG(info.st_mode) && action != OpenAction::Write)) {
        ::close(descriptor);
        return IoStat::NotAFile;
    }
    // Blocking again from here, so reads and writes wait as usual.
    if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int result = SystemFailure();
        ::close(descriptor);
        return result;
    }

    auto unit = std::make_unique<FileUnit>();
    unit->Descriptor = descriptor;
    unit->Opener = ::getpid();
    unit->Name = path;
    unit->Device = info.st_dev;
    unit->Inode = info.st_ino;
    // Decides whether CutForWriting truncates the file.
    unit->RegularFile = S_ISREG(info.st_mode);
    unit->CanRead = action != OpenAction::Write;
    unit->CanWrite = action != OpenAction::Read;
    unit->Form = form;
    if (unit->CanRead) unit->Input.resize(BufferSize);
    // Room for a full buffer plus one more record of up to MaxRecordLength.
    if (unit->CanWrite) unit->Output.reserve(BufferSize + MaxRecordLength);
    Units().Insert(number, std::move(unit));
    return IoStat::Ok;
}

int CloseUnit(std::int32_t number, CloseStatus status) {
    if (number < 0) return IoStat::BadUnit;
    if (number == StandardInputUnit || number == StandardOutputUnit) return IoStat::StandardUnit;
    FileUnit* unit = Units().Find(number);
    if (!unit) return IoStat::NotConnected;
    // Flush, close, the remembered write error and the unlink are checked in that order and the
    // first failure wins; the unit is erased whatever happens.
    int result = Flush(*unit);
    if (::close(unit->Descriptor) != 0 && result == IoStat::Ok) result = SystemFailure();
    if (unit->WriteError != 0 && result == IoStat::Ok) {
        lastSystemError = unit->WriteError;
        result = IoStat::SystemError;
    }
    // The trimmed name as opened, so a relative name is resolved against the working directory at
    // close.
    if (status == CloseStatus::Delete && ::unlink(unit->Name.c_str()) != 0 && result == IoStat::Ok) {
        result = SystemFailure();
    }
    Units().Erase(number);
    return result;
}

bool IsUnitConnected(std::int32_t unit) { return Units().Find(unit) != nullptr; }

bool FileExists(std::string_view fileName) {
    const std::string path = PathOf(fileName);
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::optional<std::int32_t> UnitOfFile(std::string_view fileName) {
    const std::string path = PathOf(fileName);
    if (path.empty()) return std::nullopt;
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    std::optional<std::int32_t> found;
    Units().ForEach([&](std::int32_t number, FileUnit& unit) {
        // After the first match, later units are skipped.
        if (found || number == StandardInputUnit || number == StandardOutputUnit) return;
        const bool same =
            exists ? unit.Device == info.st_dev && unit.Inode == info.st_ino : unit.Name == path;
        if (same) found = number;
    });
    return found;
}

std::optional<std::string> FileOfUnit(std::int32_t number) {
    const FileUnit* unit = Units().Find(number);
    if (!unit) return std::nullopt;
    return unit->Name;
}

int ReadRecord(std::int32_t number, std::string& record) {
    FileUnit* unit = Units().Find(number);
    if (!unit) return number < 0 ? IoStat::BadUnit : IoStat::NotConnected;
    if (!unit->CanRead) return IoStat::NotReadable;
    // Buffered output is written first so the read can see it on a read-write unit; the next write
    // will cut the file after what was read.
    if (!unit->Output.empty()) {
        const int flushed = WriteAll(*unit);
        if (flushed != IoStat::Ok) return flushed;
    }
    unit->CutPending = true;

    record.clear();
    std::size_t total = 0;  // the whole line's length, however long
    // EndOfFile only when no byte at all was available; a line of just "\n" returns an empty
    // record with Ok.
    bool consumed = false;
    while (true) {
        if (unit->InputPosition == unit->InputEnd) {
            // Once read has returned 0 it is not called again until DropInput clears the mark
            // (rewind or cut).
            if (unit->InputAtEnd) break;
            ssize_t count = 0;
            do {
                count = ::read(unit->Descriptor, unit->Input.data(), unit->Input.size());
            } while (count < 0 && errno == EINTR);
            if (count < 0) return SystemFailure();
            if (count == 0) {
                unit->InputAtEnd = true;
                break;
            }
            unit->InputPosition = 0;
            unit->InputEnd = static_cast<std::size_t>(count);
        }
        consumed = true;
        const char* start = unit->Input.data() + unit->InputPosition;
        const std::size_t available = unit->InputEnd - unit->InputPosition;
        const char* lineEnd = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t length = lineEnd ? static_cast<std::size_t>(lineEnd - start) : available;
        // One character beyond the longest record is kept to see a CR there.
        if (record.size() <= MaxRecordLength) {
            record.append(start, std::min(length, MaxRecordLength + 1 - record.size()));
        }
        total += length;
        unit->InputPosition += length;
        if (lineEnd) {
            ++unit->InputPosition;
            // total limits this to lines short enough to be kept whole, so a CR that merely falls
            // at the cut point of a longer line is not taken for the line's end.
            if (total <= MaxRecordLength + 1 && !record.empty() && record.back() == '\r') record.pop_back();
            break;
        }
    }
    if (!consumed) return IoStat::EndOfFile;
    // A line longer than the limit was kept one character too long for the CR test; the extra is
    // dropped here.
    if (record.size() > MaxRecordLength) record.resize(MaxRecordLength);
    return IoStat::Ok;
}

int WriteRecord(std::int32_t unit, std::string_view text) { return WriteLine(unit, {}, text); }

int WriteFreeFormatRecord(std::int32_t unit, std::string_view items) { return WriteLine(unit, " ", items); }

int WriteFreeFormat(std::int32_t unit, std::int64_t value) { return WriteNumber(unit, value); }
int WriteFreeFormat(std::int32_t unit, float value) { return WriteNumber(unit, value); }
int WriteFreeFormat(std::int32_t unit, double value) { return WriteNumber(unit, value); }

int RewindUnit(std::int32_t number) {
    FileUnit* unit = Units().Find(number);
    if (!unit) return number < 0 ? IoStat::BadUnit : IoStat::NotConnected;
    // Rewinding the console does nothing.
    if (unit->Console) return IoStat::Ok;
    const int flushed = Flush(*unit);
    if (flushed != IoStat::Ok) return flushed;
    // Fails with SystemError on a pipe or device opened for writing.
    if (::lseek(unit->Descriptor, 0, SEEK_SET) < 0) return SystemFailure();
    DropInput(*unit);
    // The next write cuts the file at its start, so records written after a rewind replace the
    // whole file.
    unit->CutPending = true;
    return IoStat::Ok;
}

int FlushUnit(std::int32_t number) {
    FileUnit* unit = Units().Find(number);
    if (!unit) return number < 0 ? IoStat::BadUnit : IoStat::NotConnected;
    if (unit->Console) return IoStat::Ok;
    return Flush(*unit);
}

FreeFormatRecords::FreeFormatRecords(std::int32_t unit, std::size_t blockSize)
    : unit_(unit), blockSize_(std::max(blockSize, RecordRoom)) {
    FileUnit* target = nullptr;
    // Looks the unit up and cuts its file once here, instead of once per record.
    status_ = UnitForWriting(unit_, target);
    if (status_ != IoStat::Ok) return;
    // Not zero-filled: every byte written is a record's.
    block_.reset(new (std::nothrow) char[blockSize_]);
    if (!block_) {
        // Gives IoStatText the reason for this failure.
        lastSystemError = ENOMEM;
        status_ = IoStat::SystemError;
        return;
    }
    next_ = block_.get();
    end_ = next_ + blockSize_;
}

// The status is dropped; a failed write stays in the unit's WriteError for CloseUnit.
FreeFormatRecords::~FreeFormatRecords() { Flush(); }

bool FreeFormatRecords::WriteBlock() {
    if (status_ == IoStat::Ok) {
        // Nothing is written once the bulk has failed; the gathered bytes are discarded.
        status_ = WriteRecordBlock(
            unit_, std::string_view(block_.get(), static_cast<std::size_t>(next_ - block_.get())));
    }
    next_ = block_.get();
    // After a failure end_ equals next_, so Write's room check fails each time and WriteBlock
    // returns false again.
    end_ = status_ == IoStat::Ok ? next_ + blockSize_ : next_;
    return status_ == IoStat::Ok;
}

int FreeFormatRecords::Flush() {
    // With nothing gathered no write is made, and the status of earlier writes is returned.
    if (next_ != block_.get()) WriteBlock();
    return status_;
}

}  // namespace morvik
