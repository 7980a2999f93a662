/*
 * Walks the nested blocks of a loaded keyword buffer under a block lock held by one client number.
 * SearchBlock scans a line range for a begin tag and then its end tag. FindBlockInFile stores the
 * result in BlockBegin/BlockEnd, and ExtractInner stores the next two levels in the BlockInBlock
 * and BlockInBlockInBlock bounds, searching only inside the level above. Each search resumes at
 * its level's previous end line, so repeated calls step forward; after the last block the bounds
 * are unset and the next call restarts at the top. The outer level must be extracted before the
 * inner ones can find anything, and the lock state lives in BlockLockFlag and ClientNumber.
 */
#include "base/EnterDataBlocks.h"

#include <algorithm>

#include "base/EnterDataLookups.h"
#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/RunTimeClock.h"

namespace morvik {

namespace {

// Client numbers run from 0 to ClientNumbers - 1.
constexpr std::int32_t ClientNumbers = 100000;

// True when buffer line i is a line of the given tag.
bool IsTagLine(T_EnterData& data, std::int32_t i, std::string_view tag) {
    // The keyword comes through ScanBufferLine, which caches the line's delimiter and stops the
    // program on a line ending in a colon; the comparison is exact, so letter case and inner
    // blanks count.
    return LineKeyword(data.LineText(i), ScanBufferLine(data, i)) == tag;
}

// A begin line from first to last, then its end line up to last; a second
// begin line before an end line ends the search without an end. begin and
// end receive the lines found and keep their values otherwise.
void SearchBlock(T_EnterData& data, std::int32_t first, std::int32_t last, std::string_view beginTag,
                 std::string_view endTag, std::int32_t& begin, std::int32_t& end, bool& beginFound,
                 bool& endFound) {
    // Both flags start false on every call, so a caller's earlier values never show through. The
    // range is clamped to the buffer: an unset first of -999999 becomes 1, and a last below first
    // leaves both loops empty.
    beginFound = false;
    endFound = false;
    first = std::max(first, 1);
    last = std::min(last, data.BufferSize);
    for (std::int32_t i = first; i <= last; ++i) {
        if (IsTagLine(data, i, beginTag)) {
            begin = i;
            beginFound = true;
            break;
        }
    }
    if (!beginFound) return;
    // The end search starts after the begin line; when a second begin line comes first, begin
    // already points to the first one while end keeps its old value.
    for (std::int32_t i = begin + 1; i <= last; ++i) {
        if (IsTagLine(data, i, beginTag)) return;
        if (IsTagLine(data, i, endTag)) {
            end = i;
            endFound = true;
            return;
        }
    }
}

// Bounds of -999999 are unset; the searches treat them as numbers, as the
// ranges they give are empty or start at line 1.
void ExtractInner(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::string_view BeginBlock,
                  std::string_view EndBlock, bool& BlockFound, std::int32_t* StartLine, std::int32_t* EndLine,
                  std::int32_t* STAT, bool deeper) {
    // Only an idle or read-locked instance is accepted; these checks run before the read lock is
    // taken, so the early returns have nothing to release.
    std::int32_t ready = 0;
    ReadyEnterData(EnterDataID, ready);
    if (ready != ReadyCodes.Idle && ready != ReadyCodes.ReadLock) return SetStatus(STAT, ready);
    // -99 covers both cases: no block lock at all, and a lock held under another number.
    if (!IsTrue(EnterDataID->BlockLockFlag) || EnterDataID->ClientNumber != ClientNumber) {
        return SetStatus(STAT, -99);
    }
    EnterDataReadLock lock(EnterDataID);
    T_EnterData& data = *EnterDataID;
    // deeper picks the level: false reads the outer block and writes the block-in-block bounds,
    // true reads those and writes the innermost ones. begin and end are references, so SearchBlock
    // updates the instance directly.
    const std::int32_t outerBegin = deeper ? data.BlockInBlockBegin : data.BlockBegin;
    const std::int32_t outerEnd = deeper ? data.BlockInBlockEnd : data.BlockEnd;
    std::int32_t& begin = deeper ? data.BlockInBlockInBlockBegin : data.BlockInBlockBegin;
    std::int32_t& end = deeper ? data.BlockInBlockInBlockEnd : data.BlockInBlockEnd;

    bool beginFound = false;
    bool endFound = false;
    SearchBlock(data, std::max(end, outerBegin), outerEnd - 1, TrimBlanks(BeginBlock), TrimBlanks(EndBlock),
                begin, end, beginFound, endFound);
    // Unsetting both bounds when no begin line is left makes the next call start again at the
    // outer begin line.
    if (!beginFound) {
        begin = EnterDataUnset;
        end = EnterDataUnset;
    }
    if (StartLine) *StartLine = begin;
    if (EndLine) *EndLine = end;
    BlockFound = beginFound && endFound;
    lock.Release();
    SetStatus(STAT, StatusCode::Success);
}

[[noreturn]] void StopOnClientMismatch(std::string_view stopText) {
    ConsoleEmptyLine();
    ConsoleWriteLine("Client ID mismatch.");
    StopProgram(stopText);
}

// The states in which a client-numbered routine works: all but no instance
// and write-locked. Reports the others.
bool AcceptsClientCall(const T_EnterData* EnterDataID, std::int32_t* STAT) {
    // Only the lock flag is checked here; each caller compares the client number itself and reacts
    // in its own way.
    std::int32_t ready = 0;
    ReadyEnterData(EnterDataID, ready);
    if (ready == ReadyCodes.NotAssociated || ready == ReadyCodes.WriteLock) {
        SetStatus(STAT, ready);
        return false;
    }
    if (!IsTrue(EnterDataID->BlockLockFlag)) {
        SetStatus(STAT, StatusCode::NoBlockLock);
        return false;
    }
    return true;
}

// BlockBegin and BlockEnd are not touched, so the current outer block stays selected.
void UnsetInnerBounds(T_EnterData& data) {
    data.BlockInBlockBegin = EnterDataUnset;
    data.BlockInBlockEnd = EnterDataUnset;
    data.BlockInBlockInBlockBegin = EnterDataUnset;
    data.BlockInBlockInBlockEnd = EnterDataUnset;
}

}  // namespace

void ExtractBlockFromFile(T_EnterData* EnterDataID, std::int32_t& ClientNumber, std::string_view BeginBlock,
                          std::string_view EndBlock, bool& BlockFound, std::int32_t* StartLine,
                          std::int32_t* EndLine, std::int32_t* STAT) {
    // When the lock is free, Block_Lock draws a new number and writes it into the caller's
    // ClientNumber. The lock stays held after this call until Block_Unlock.
    std::int32_t ready = 0;
    ReadyEnterData(EnterDataID, ready);
    if (ready != ReadyCodes.Idle && ready != ReadyCodes.ReadLock) return SetStatus(STAT, ready);
    if (!IsTrue(EnterDataID->BlockLockFlag)) {
        Block_Lock(EnterDataID, &ClientNumber);
    } else if (EnterDataID->ClientNumber != ClientNumber) {
        return SetStatus(STAT, StatusCode::BlockLockedByOther);
    }
    // Locals take the results so that the optional StartLine and EndLine outputs may be null.
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t status = 0;
    FindBlockInFile(EnterDataID, BeginBlock, EndBlock, BlockFound, start, end, status);
    if (StartLine) *StartLine = start;
    if (EndLine) *EndLine = end;
    SetStatus(STAT, status);
}

void FindBlockInFile(T_EnterData* EnterDataID, std::string_view BeginBlock, std::string_view EndBlock,
                     bool& BlockFound, std::int32_t& StartLine, std::int32_t& EndLine, std::int32_t& STAT) {
    RequireEnterData(EnterDataID);
    T_EnterData& data = *EnterDataID;
    bool beginFound = false;
    bool endFound = false;
    SearchBlock(data, std::max(data.BlockEnd, 1), data.BufferSize, TrimBlanks(BeginBlock),
                TrimBlanks(EndBlock), data.BlockBegin, data.BlockEnd, beginFound, endFound);
    if (!beginFound) {
        data.BlockBegin = EnterDataUnset;
        data.BlockEnd = EnterDataUnset;
    }
    StartLine = data.BlockBegin;
    EndLine = data.BlockEnd;
    BlockFound = beginFound && endFound;
    STAT = StatusCode::Success;
}

void ExtractBlockFromBlock(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::string_view BeginBlock,
                           std::string_view EndBlock, bool& BlockFound, std::int32_t* StartLine,
                           std::int32_t* EndLine, std::int32_t* STAT) {
    ExtractInner(EnterDataID, ClientNumber, BeginBlock, EndBlock, BlockFound, StartLine, EndLine, STAT,
                 false);
}

void ExtractBlockFromBlockInBlock(T_EnterData* EnterDataID, std::int32_t ClientNumber,
                                  std::string_view BeginBlock, std::string_view EndBlock, bool& BlockFound,
                                  std::int32_t* StartLine, std::int32_t* EndLine, std::int32_t* STAT) {
    ExtractInner(EnterDataID, ClientNumber, BeginBlock, EndBlock, BlockFound, StartLine, EndLine, STAT, true);
}

void RewindBuffer(T_EnterData* EnterDataID, std::int32_t* STAT) {
    std::int32_t ready = 0;
    ReadyEnterData(EnterDataID, ready);
    // Only an idle instance is accepted, not a read-locked one, because the bounds change under
    // the write lock. BlockLockFlag and ClientNumber keep their values.
    if (ready != ReadyCodes.Idle) return SetStatus(STAT, ready);
    Write_Lock_EnterData(EnterDataID);
    EnterDataID->BlockBegin = EnterDataUnset;
    EnterDataID->BlockEnd = EnterDataUnset;
    UnsetInnerBounds(*EnterDataID);
    Write_Unlock_EnterData(EnterDataID);
    SetStatus(STAT, StatusCode::Success);
}

void RewindBlock(T_EnterData* EnterDataID, std::optional<std::int32_t> ClientNumber, std::int32_t* STAT) {
    // Without a client number the reset runs under the write lock, which needs an idle instance.
    if (!ClientNumber) {
        std::int32_t ready = 0;
        ReadyEnterData(EnterDataID, ready);
        if (ready != ReadyCodes.Idle) return SetStatus(STAT, ready);
        Write_Lock_EnterData(EnterDataID);
        UnsetInnerBounds(*EnterDataID);
        Write_Unlock_EnterData(EnterDataID);
        return SetStatus(STAT, StatusCode::Success);
    }
    // With a client number no write lock is taken: once the holder's number matches, the inner
    // bounds are reset directly.
    if (!AcceptsClientCall(EnterDataID, STAT)) return;
    if (EnterDataID->ClientNumber != *ClientNumber)
        return SetStatus(STAT, StatusCode::BlockLockedByOtherOnRewind);
    UnsetInnerBounds(*EnterDataID);
    SetStatus(STAT, StatusCode::Success);
}

void GetBlockSize(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::int32_t& StartLine,
                  std::int32_t& EndLine, std::optional<std::int32_t> SearchType, std::int32_t* STAT) {
    if (!AcceptsClientCall(EnterDataID, STAT)) return;
    if (EnterDataID->ClientNumber != ClientNumber) {
        StopOnClientMismatch("Subroutine GetBlockSize; module ModuleEnterData. ERR01.");
    }
    // The bounds come back as stored, so an unset level gives -999999 for both outputs.
    if (!ScopeLines(*EnterDataID, SearchType.value_or(SearchFromBlock), StartLine, EndLine))
        return SetStatus(STAT, -99);
    SetStatus(STAT, StatusCode::Success);
}

void Block_Lock(T_EnterData* EnterDataID, std::int32_t* ClientNumber) {
    RequireEnterData(EnterDataID);
    // Taking a lock that is already held stops the program, so a client must unlock before it
    // locks again.
    if (IsTrue(EnterDataID->BlockLockFlag))
        StopProgram("Subroutine Block_Lock; module ModuleEnterData. ERR01.");
    EnterDataID->BlockLockFlag = LogicalTrue;
    EnterDataID->ClientNumber = RandomWholeNumber(ClientNumbers);
    if (ClientNumber) *ClientNumber = EnterDataID->ClientNumber;
}

void Block_Unlock(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::int32_t* STAT) {
    if (!AcceptsClientCall(EnterDataID, STAT)) return;
    if (EnterDataID->ClientNumber != ClientNumber) {
        StopOnClientMismatch("Subroutine Block_Unlock; module ModuleEnterData. ERR01.");
    }
    EnterDataID->ClientNumber = EnterDataUnset;
    EnterDataID->BlockLockFlag = LogicalFalse;
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace morvik
