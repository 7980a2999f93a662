#pragma once
// The block walk of a loaded keyword file (EnterData).
//
// A block runs from a begin line to the next end line whose keywords the
// client chooses; blocks nest two levels deeper. A line is a begin (end)
// line when its keyword, as the look-ups take it (EnterDataLookups), equals
// the begin (end) text without leading and trailing blanks, letter case
// counting; a line holding only a tag has that tag as its keyword.
//
// A client walks the blocks under the instance's block lock, which it holds
// under a client number (0 to 99999, from the run-time random source) from
// its first ExtractBlockFromFile (or Block_Lock) until Block_Unlock. Each
// ExtractBlockFromFile finds the next block after the current one; after the
// last, it finds none and the next call starts again from the first line.
// The look-ups read the current block with SearchType 2 and the block found
// in it with SearchType 3. While the lock is held the instance cannot be
// write-locked (so it can neither be rewound with RewindBuffer nor killed by
// its last user).
//
// Statuses: 0; the ready code of a state the routine does not accept; 10 the
// lock held by another client (ExtractBlockFromFile); 11 no lock held; 13 the
// lock held by another client (RewindBlock); -99 a nested extraction by a
// client that does not hold the lock, or a bad SearchType of GetBlockSize.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnterData.h"

namespace morvik {

// The next block of the file. With the lock free: takes it under a new
// client number, handed back in ClientNumber. With the lock held under
// ClientNumber: the next block. Otherwise STAT 10 and nothing changes.
// BlockFound is true when a begin line and its end line were found; a begin
// line followed by another begin line before any end line gives false, with
// the begin line kept. Accepts an idle or read-locked instance.
void ExtractBlockFromFile(T_EnterData* EnterDataID, std::int32_t& ClientNumber, std::string_view BeginBlock,
                          std::string_view EndBlock, bool& BlockFound, std::int32_t* StartLine = nullptr,
                          std::int32_t* EndLine = nullptr, std::int32_t* STAT = nullptr);

// The next block inside the current block (between its begin and end lines),
// for the holder of the block lock (else STAT -99), under a read lock.
void ExtractBlockFromBlock(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::string_view BeginBlock,
                           std::string_view EndBlock, bool& BlockFound, std::int32_t* StartLine = nullptr,
                           std::int32_t* EndLine = nullptr, std::int32_t* STAT = nullptr);

// The same one level deeper, inside the block found by ExtractBlockFromBlock.
void ExtractBlockFromBlockInBlock(T_EnterData* EnterDataID, std::int32_t ClientNumber,
                                  std::string_view BeginBlock, std::string_view EndBlock, bool& BlockFound,
                                  std::int32_t* StartLine = nullptr, std::int32_t* EndLine = nullptr,
                                  std::int32_t* STAT = nullptr);

// The search step of ExtractBlockFromFile: from the current block's end line
// (or line 1) to the end of the buffer. No state check, no lock; STAT 0.
void FindBlockInFile(T_EnterData* EnterDataID, std::string_view BeginBlock, std::string_view EndBlock,
                     bool& BlockFound, std::int32_t& StartLine, std::int32_t& EndLine, std::int32_t& STAT);

// Unsets the six block bounds, under the write lock: idle instances only;
// stops the program while the block lock is held.
void RewindBuffer(T_EnterData* EnterDataID, std::int32_t* STAT = nullptr);

// Unsets the four inner bounds, so that ExtractBlockFromBlock starts again
// at the top of the current block. Without ClientNumber: idle instances
// only, under the write lock. With it: the holder of the block lock (11 no
// lock, 13 another holder).
void RewindBlock(T_EnterData* EnterDataID, std::optional<std::int32_t> ClientNumber = {},
                 std::int32_t* STAT = nullptr);

// The bounds of a scope: SearchType 2 (or none) the current block, 1 the
// whole buffer (1, BufferSize), 3 the block inside it; another SearchType
// gives STAT -99 and leaves the outputs. Needs the block lock (11); a
// ClientNumber other than the holder's stops the program.
void GetBlockSize(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::int32_t& StartLine,
                  std::int32_t& EndLine, std::optional<std::int32_t> SearchType = {},
                  std::int32_t* STAT = nullptr);

// Takes the block lock under a new client number, handed back in
// *ClientNumber when given; stops the program when the lock is held.
void Block_Lock(T_EnterData* EnterDataID, std::int32_t* ClientNumber = nullptr);

// Gives the block lock back (the bounds stay): STAT 0, the ready code, or 11
// when no lock is held; a ClientNumber other than the holder's stops the
// program.
void Block_Unlock(T_EnterData* EnterDataID, std::int32_t ClientNumber, std::int32_t* STAT = nullptr);

}  // namespace morvik
