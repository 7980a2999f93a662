#include "base/OutputTimes.h"

#include <array>
#include <cmath>
#include <new>
#include <string>

#include "base/EnterDataLookups.h"
#include "base/ErrorFile.h"
#include "base/FixedText.h"

namespace morvik {

namespace {

// Recorded without stopping: level and kind 0.
void RecordError(std::string_view text) { ReportError(0, 0, text); }

}  // namespace

void ReadOutputTimes(T_EnterData* EnterDataID, const T_Time& BeginTime, const T_Time& EndTime,
                     std::string_view Keyword, std::int32_t SearchType, std::vector<T_Time>& OutPutsTime,
                     bool& OutPutsOn, std::int32_t* OutPutsNumber, std::int32_t* STAT) {
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(STAT, lock.ReadyCode());
    OutPutTimeInternal(EnterDataID, BeginTime, EndTime, Keyword, SearchType, OutPutsTime, OutPutsOn,
                       OutPutsNumber);
    lock.Release();
    SetStatus(STAT, StatusCode::Success);
}

void OutPutTimeInternal(T_EnterData* EnterDataID, const T_Time& BeginTime, const T_Time& EndTime,
                        std::string_view Keyword, std::int32_t SearchType, std::vector<T_Time>& OutPutsTime,
                        bool& OutPutsOn, std::int32_t* OutPutsNumber) {
    OutPutsTime.clear();
    OutPutsOn = false;
    if (OutPutsNumber) *OutPutsNumber = 0;

    std::array<float, MaxOutputTimeValues> values;
    values.fill(NullReal);
    std::int32_t k = 0;
    std::int32_t status = 0;
    GetData(std::span(values), EnterDataID, k,
            {.SearchType = SearchType, .Keyword = Keyword, .STAT = &status});
    if (status != StatusCode::Success && status != StatusCode::ValueUnreadable) {
        RecordError("OutPutTimeInternal - EnterData - ERR02");
    }

    if (k == 1) {
        if (values[0] <= 0) return;  // output off
        values[1] = values[0];
        values[0] = 0;
        k = 2;
    }
    if (k == 0) return;

    const auto count = static_cast<std::size_t>(k);
    const float interval = values[count - 1];
    bool finite = true;
    for (std::size_t i = 0; i < count; ++i) finite = finite && std::isfinite(values[i]);
    if (!finite || !(interval > 0)) {
        // The list's length divides by the interval, and instants must move
        // forward to reach the end time.
        RecordError("OutPutTimeInternal - EnterData - ERR08 - keyword " + std::string(TrimRight(Keyword)) +
                    ": the output interval must be positive and every value a finite number");
        return;
    }

    const T_Time lastOffset = BeginTime + values[count - 2];
    const float span = EndTime - lastOffset;
    if (span < 0) RecordError("OutPutTimeInternal - EnterData - ERR03");

    // The list's length: the offset instants, then as many intervals as fit
    // after the last one and one more for the end time. An end time before
    // the last offset leaves the offset instants alone: an instant after them
    // would be the end time, earlier than they are.
    const double capacity =
        span < 0 ? k - 1.0 : static_cast<double>(k) + std::trunc(static_cast<double>(span) / interval) + 1;
    try {
        if (capacity > static_cast<double>(MaxOutputInstants)) throw std::bad_alloc();
        const auto last = static_cast<std::size_t>(capacity);
        for (std::size_t i = 0; i + 1 < count; ++i) OutPutsTime.push_back(BeginTime + values[i]);
        for (std::size_t i = count; i <= last; ++i) {
            const T_Time next = OutPutsTime.back() + interval;
            if (next >= EndTime) {
                OutPutsTime.push_back(EndTime);
                break;
            }
            OutPutsTime.push_back(next);
        }
    } catch (const std::bad_alloc&) {
        OutPutsTime = {};
        RecordError("OutPutTimeInternal - EnterData - ERR04");
        return;
    }
    OutPutsOn = true;
    if (OutPutsNumber) *OutPutsNumber = static_cast<std::int32_t>(OutPutsTime.size());
}

}  // namespace morvik
