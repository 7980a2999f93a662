#pragma once
// UnitsManager: the one place that picks a free file unit before a file is
// opened and that closes a unit when its file is done with. It keeps no
// table of its own: a unit is free when it is not connected (RunTimeUnits).

#include <cstdint>

namespace morvik {

// OPENCLOSE 1: Unit receives the first unconnected unit from 8 upward (units
// 1 to 7 are never handed out); nothing is opened or reserved, so the caller
// opens its file on it at once. STAT 0.
// OPENCLOSE 0: closes Unit, the file staying on disk; STAT 0, or 14 with a
// console warning when the unit is not connected (WRN03), when the close
// fails (WRN04; a write to the unit that failed earlier counts), or when the
// unit is standard input or output (5 or 6), which is never closed.
// Any other OPENCLOSE stops the program (ERR01).
// Without STAT, a five-line console warning comes first and the request is
// still carried out.
void UnitsManager(std::int32_t& Unit, std::int32_t OPENCLOSE, std::int32_t* STAT = nullptr);

}  // namespace morvik
