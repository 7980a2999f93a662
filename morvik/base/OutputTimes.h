#pragma once
// The output-time list of a model run, from one keyword line of a loaded
// keyword file (EnterData): k values (at most 240 are read), the first k - 1
// offsets in seconds from the run's begin time, the last the output interval
// DT in seconds.
//
// The list holds the k - 1 offset instants (not compared with the end time),
// then every DT seconds after the last offset, the first instant at or after
// the end time taken as exactly the end time and ending the list. A single
// value v stands for 0 and v; v of 0 or less turns output off. A missing
// keyword turns output off.
//
// Failures are recorded in the error log with ReportError (level and kind
// 0, on the console too) and do not stop the program:
//   "OutPutTimeInternal - EnterData - ERR02"  the look-up failed (a value
//        that does not read); output off
//   "OutPutTimeInternal - EnterData - ERR03"  the end time lies before the
//        last offset instant; the list holds the offset instants alone (the
//        last of them after the end time), so it never goes back in time
//   "OutPutTimeInternal - EnterData - ERR04"  the list is too long to hold
//        (more than MaxOutputInstants instants); output off
//   "OutPutTimeInternal - EnterData - ERR08 - ..."  with two or more
//        values, an interval of 0 or less, or a value that is not a finite
//        number (NaN, Infinity); output off
// The values list's ERR01 and the release failures ERR05 to ERR07 of the
// original list building cannot occur: the list is built in place.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/EnterData.h"
#include "base/TimeValue.h"

namespace morvik {

// The most values read from the keyword line.
inline constexpr std::int32_t MaxOutputTimeValues = 240;
// The longest output-time list built.
inline constexpr std::int64_t MaxOutputInstants = 10'000'000;

// On an idle or read-locked instance, under a read lock: the list in
// OutPutsTime (empty when output is off), OutPutsOn, and the number of
// instants in *OutPutsNumber (0 when off); STAT 0. On another state STAT is
// the ready code and the outputs are left alone.
void ReadOutputTimes(T_EnterData* EnterDataID, const T_Time& BeginTime, const T_Time& EndTime,
                     std::string_view Keyword, std::int32_t SearchType, std::vector<T_Time>& OutPutsTime,
                     bool& OutPutsOn, std::int32_t* OutPutsNumber = nullptr, std::int32_t* STAT = nullptr);

// The builder, without the state check and the lock.
void OutPutTimeInternal(T_EnterData* EnterDataID, const T_Time& BeginTime, const T_Time& EndTime,
                        std::string_view Keyword, std::int32_t SearchType, std::vector<T_Time>& OutPutsTime,
                        bool& OutPutsOn, std::int32_t* OutPutsNumber = nullptr);

}  // namespace morvik
