/*
 * Implements ModuleEnterData's instance protocol, its loader and its buffer queries. The protocol
 * routines forward to the shared Protocol* routines with this module's ReadyCodes and the
 * EnterDataTexts messages. ConstructEnterData1 builds a write-locked record, opens the file on a
 * unit from UnitsManager, lets ReadBuffer append each record to BufferText and BufferLines, gives
 * the unit back, unlocks, and only then hands the pointer to the caller. Each Get* query takes an
 * EnterDataReadLock, copies one value, releases the lock with the checked unlock and sets STAT 0;
 * a refused lock only reports its ready code through STAT.
 */
#include "base/EnterData.h"

#include <limits>
#include <memory>
#include <new>

#include "base/ErrorFile.h"
#include "base/FixedText.h"
#include "base/RunTimeFreeFormat.h"
#include "base/RunTimeUnits.h"
#include "base/UnitsManager.h"

namespace morvik {

namespace {

// The texts the shared protocol routines report for each refused lock, unlock or deassociate of
// this module; RequireEnterData raises MissingInstance from the same table.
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
    // With this module's ReadyCodes the result is 1 for a null pointer, 7 read-locked, 8
    // write-locked, 9 idle and -99 with both flags set.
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
    // NoUserLeft (12) is the STAT of a kill on an instance without users; the lambda is the
    // last-user step that frees the record.
    ProtocolKill(EnterDataID, STAT, ReadyCodes, EnterDataTexts, StatusCode::NoUserLeft,
                 [](T_EnterData*& obj) { KillEnterData1(obj); });
}

void KillEnterData1(T_EnterData*& EnterDataID) {
    // Taking the write lock first makes a read-, write- or block-locked instance stop the program
    // instead of being freed under its holder.
    Write_Lock_EnterData(EnterDataID);
    EnterDataID->Users = 0;
    EnterDataID->BufferLines = {};
    EnterDataID->BufferText = {};
    delete EnterDataID;
    // The caller's pointer is cleared so it cannot reach the deleted record.
    EnterDataID = nullptr;
}

void RequireEnterData(const T_EnterData* EnterDataID) {
    if (!EnterDataID) RaiseProtocolFault(EnterDataTexts.MissingInstance);
}

EnterDataReadLock::EnterDataReadLock(T_EnterData* EnterDataID) : instance_(EnterDataID) {
    ReadyEnterData(EnterDataID, readyCode_);
    // A read-locked instance is accepted too, because readers stack; a write-locked, null or
    // inconsistent one leaves held_ false and readyCode_ holding the reason.
    if (readyCode_ != ReadyCodes.Idle && readyCode_ != ReadyCodes.ReadLock) return;
    Read_Lock_EnterData(EnterDataID);
    held_ = true;
}

EnterDataReadLock::~EnterDataReadLock() {
    // Runs only when Release never happened, e.g. a fatal stop unwinding; it undoes this reader
    // without checks and never drives Readers below zero or clears a flag that is already clear.
    if (!held_ || !IsTrue(instance_->ReadLockFlag) || instance_->Readers <= 0) return;
    // The last reader out clears the flag, returning the instance to idle.
    if (--instance_->Readers == 0) instance_->ReadLockFlag = LogicalFalse;
}

void EnterDataReadLock::Release() {
    if (!held_) return;
    // held_ is cleared before the checked unlock so that, if that unlock stops and unwinds, the
    // destructor does not give the lock back a second time.
    held_ = false;
    Read_Unlock_EnterData(instance_);
}

}  // namespace morvik

// The loader and the buffer queries.

namespace morvik {

namespace {

// FileName is stored cut to this many characters.
constexpr std::size_t MaxFileNameLength = 1024;

// A blank line and the reason on the console, then the stop; it never returns.
[[noreturn]] void StopLoading(std::string_view consoleLine, std::string_view stopText) {
    ConsoleEmptyLine();
    ConsoleWriteLine(consoleLine);
    StopProgram(stopText);
}

// Reads every record of the open unit into the buffer: cut at 1024
// characters (ReadRecord does that), left-adjusted, trailing blanks dropped.
// One pass counts and stores. Returns the IoStat that ended the reading
// (EndOfFile when all went well).
int ReadBuffer(std::int32_t unit, T_EnterData& data) {
    // One string is reused for every record.
    std::string record;
    while (true) {
        const int read = ReadRecord(unit, record);
        if (read != IoStat::Ok) return read;
        // Line numbers and BufferSize are int32, so the count is capped; bad_alloc sends this case
        // down the same "too large" path as a real allocation failure.
        if (data.BufferLines.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::bad_alloc();  // more lines than a line number counts
        }
        const std::string_view text = TrimBlanks(record);
        T_BufferLine line;
        // Start is the offset where this line's text begins; records "ab" and " c" give Start 0,
        // Length 2, then Start 2, Length 1.
        line.Start = data.BufferText.size();
        line.Length = static_cast<std::uint32_t>(text.size());
        data.BufferText.append(text);
        data.BufferLines.push_back(line);
    }
}

}  // namespace

void StopOnBadBufferLine(const T_EnterData& EnterData, std::int32_t LineNumber, std::string_view stopText) {
    ConsoleEmptyLine();
    ConsoleWriteLine(FreeFormatLine()
                         .Text("Buffer line ")
                         .Integer(LineNumber)
                         .Text(" is not in the buffer of ")
                         .Text(EnterData.FileName)
                         .Text(", which holds lines 1 to ")
                         .Integer(EnterData.BufferSize)
                         .Text(".")
                         .Items());
    StopProgram(stopText);
}

void ConstructEnterData1(std::string_view FileName, T_EnterData*& EnterDataID, T_EnterData** EnterDataIDOut,
                         std::optional<std::int32_t> FORM, std::int32_t* STAT) {
    // The error and used-keywords logs must exist before any loading; failing to create them stops
    // with ERR03.
    EnsureErrorFile("Subroutine ConstructEnterData1; Module ModuleEnterData. ERR03.");

    std::int32_t ready = 0;
    ReadyEnterData(EnterDataID, ready);
    // Any pointer that is not null counts as an existing instance, so nothing is loaded.
    if (ready != ReadyCodes.NotAssociated) {
        if (EnterDataIDOut) {
            AssociateAppEnterData(EnterDataID, *EnterDataIDOut);
            SetStatus(STAT, StatusCode::Success);
        } else {
            SetStatus(STAT, ready);
        }
        return;
    }

    // The pointers receive the instance once it is loaded, so that a stop
    // caught by a FatalStopScope leaves them null and the record freed.
    auto data = std::make_unique<T_EnterData>();
    data->Users = 0;
    // The record stays write-locked while loading and is unlocked just before the pointer is
    // handed out.
    Write_Lock_EnterData(data.get());
    data->Users = 1;
    data->FileName = StoredText(FileName, MaxFileNameLength);
    const std::string& name = data->FileName;

    if (!FileExists(name)) {
        // The unique_ptr frees the record on return and EnterDataID is left null.
        if (EnterDataIDOut) *EnterDataIDOut = nullptr;  // no instance in either pointer
        SetStatus(STAT, StatusCode::FileMissing);
        return;
    }
    if (UnitOfFile(name)) StopProgram("SUBROUTINE ConstructEnterData1; Module ModuleEnterData. ERR02.");

    std::int32_t status = 0;
    // Mode 1 obtains a free unit into data->Unit; the call with 0 below gives it back after
    // reading.
    UnitsManager(data->Unit, 1, &status);
    if (status != 0) StopProgram("Subroutine ConstructEnterData1; module ModuleEnterData. ERR04.");

    OpenForm form = OpenForm::Formatted;
    // An absent FORM counts as formatted; any value other than 1, 2 or 3 stops with ERR04a.
    switch (FORM.value_or(FormFormatted)) {
        case FormFormatted:
            break;
        case FormUnformatted:
            form = OpenForm::Unformatted;
            break;
        case FormBinary:
            form = OpenForm::Binary;
            break;
        default:
            StopProgram("Subroutine ConstructEnterData1; module ModuleEnterData. ERR04a.");
    }

    const int opened = OpenUnit(data->Unit, name, OpenStatus::Old, OpenAction::Read, form);
    if (opened != IoStat::Ok) {
        StopLoading("Keyword file " + name + " cannot be opened: " + IoStatText(opened) + ".",
                    "Subroutine ConstructEnterData1; module ModuleEnterData. ERR06.");
    }

    // Only EndOfFile counts as a complete read; any other IoStat, or the cap, discards the buffer.
    int ended = IoStat::EndOfFile;
    bool tooLarge = false;
    try {
        ended = ReadBuffer(data->Unit, *data);
    } catch (const std::bad_alloc&) {
        tooLarge = true;
    }
    if (tooLarge || ended != IoStat::EndOfFile) {
        const std::string reason =
            tooLarge ? "it is too large to hold in memory" : "it cannot be read: " + IoStatText(ended);
        // The partial buffer is freed and the unit closed before the stop, which also frees the
        // record through the unique_ptr if the stop unwinds.
        data->BufferText = {};
        data->BufferLines = {};
        CloseUnit(data->Unit);
        StopLoading("Keyword file " + name + " is not loaded: " + reason + ".",
                    "Subroutine ConstructEnterData1; module ModuleEnterData. ERR07.");
    }
    // The cast fits because ReadBuffer caps the line count at the int32 maximum.
    data->BufferSize = static_cast<std::int32_t>(data->BufferLines.size());

    UnitsManager(data->Unit, 0, &status);
    if (status != 0) StopProgram("Subroutine ConstructEnterData1; module ModuleEnterData. ERR05.");

    Write_Unlock_EnterData(data.get());
    // Ownership leaves the unique_ptr only after every step succeeded, so a stop earlier leaves
    // both pointers untouched.
    EnterDataID = data.release();
    if (EnterDataIDOut) *EnterDataIDOut = EnterDataID;
    SetStatus(STAT, StatusCode::Success);
}

void GetEnterDataString(T_EnterData* EnterDataID, std::string& FileName, std::int32_t* STAT) {
    EnterDataReadLock lock(EnterDataID);
    // A refused lock reads nothing; STAT gets the ready code.
    if (!lock.Held()) return SetStatus(STAT, lock.ReadyCode());
    FileName = EnterDataID->FileName;
    // The checked unlock comes before STAT 0, so a faulty unlock stops before success is reported.
    lock.Release();
    SetStatus(STAT, StatusCode::Success);
}

void GetEnterDataValue(T_EnterData* EnterDataID, std::int32_t& Value, std::int32_t* STAT) {
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(STAT, lock.ReadyCode());
    Value = EnterDataID->Unit;
    lock.Release();
    SetStatus(STAT, StatusCode::Success);
}

void GetBufferSize(T_EnterData* EnterDataID, std::int32_t& Value, std::int32_t* STAT) {
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(STAT, lock.ReadyCode());
    Value = EnterDataID->BufferSize;
    lock.Release();
    SetStatus(STAT, StatusCode::Success);
}

void GetBufferLine(T_EnterData* EnterDataID, std::int32_t LineNumber, std::string& Line, std::int32_t* STAT) {
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(STAT, lock.ReadyCode());
    // Checked under the read lock; if the stop unwinds, the lock's destructor gives the read lock
    // back.
    if (LineNumber < 1 || LineNumber > EnterDataID->BufferSize) {
        StopOnBadBufferLine(*EnterDataID, LineNumber,
                            "Subroutine GetBufferLine; module ModuleEnterData. ERR01.");
    }
    // LineText is a view into BufferText; assign copies it, so Line stays valid after the instance
    // goes.
    Line.assign(EnterDataID->LineText(LineNumber));
    lock.Release();
    SetStatus(STAT, StatusCode::Success);
}

void GetEnterDataCodes(std::int32_t* Code1, std::int32_t* Code2, std::int32_t* Code3) {
    // Only the outputs that are given, i.e. not null, are written.
    if (Code1) *Code1 = FormFormatted;
    if (Code2) *Code2 = FormUnformatted;
    if (Code3) *Code3 = FormBinary;
}

}  // namespace morvik
