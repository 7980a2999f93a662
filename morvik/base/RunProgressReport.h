#pragma once
// The console report of a model run's progress: the simulated instant
// reached, the processor time used and still needed, the ratio of processor
// time to simulated time, the system time and the estimated end of the run.

#include <cstdint>

#include "base/ComputeTime.h"

namespace morvik {

// Writes the report of the clock to the console under a read lock. Accepts
// an idle or read-locked clock (STAT 0); otherwise writes nothing and STAT
// is the clock's ready code. The estimates appear only once simulated time
// has passed; an estimated end of run beyond the calendar is written as
// asterisks. A clock with an unset begin, end or current instant stops the
// program in the date arithmetic, and leaves the clock's lock as it was.
void ReportRunProgress(T_ComputeTime* ComputeTimeID, std::int32_t* STAT = nullptr);

}  // namespace morvik
