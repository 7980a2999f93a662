#include "base/RunProgressReport.h"

#include <cmath>
#include <string>

#include "base/RunTime.h"
#include "base/RunTimeClock.h"
#include "base/RunTimeFormat.h"
#include "base/TimeValue.h"

namespace morvik {

namespace {

// year:mm:dd:hh:mm:ss with the year in four columns and the rest in two,
// every field truncated to an integer.
std::string InstantText(const T_Time& t) {
    FormattedRecord record;
    record.I(TruncateToInteger(t.Year), 4);
    for (float field : {t.Month, t.Day, t.Hour, t.Minute, t.Second})
        record.A(":").I(TruncateToInteger(field), 2);
    return record.Text();
}

// The system instant plus the remaining seconds; unset (written as
// asterisks) when the estimate moves whole days beyond the calendar's day
// numbers or is not a number, where the addition would stop the run over an
// estimate.
T_Time EndOfRun(const T_Time& system, float remaining) {
    if (std::fabs(remaining) < 86400.0f) return system + remaining;
    std::int32_t today = 0;
    GregorianDay(system, today);
    const double lastDay = today + static_cast<double>(remaining) / 86400.0;
    if (!(lastDay >= 1.0 && lastDay <= static_cast<double>(MaxDayNumber))) return T_Time{};
    return system + remaining;
}

}  // namespace

void ReportRunProgress(T_ComputeTime* ComputeTimeID, std::int32_t* STAT) {
    std::int32_t state = 0;
    ReadyTime(ComputeTimeID, state);
    if (state != TimeReadyCodes.Idle && state != TimeReadyCodes.ReadLock) {
        SetStatus(STAT, state);
        return;
    }
    // Everything that can stop (the date arithmetic on the clock's instants)
    // comes before the read lock, so that a stop caught by a FatalStopScope
    // leaves the clock as it was.
    const T_ComputeTime& clock = *ComputeTimeID;
    const float elapsed = TimeDifference(clock.CurrentTime, clock.BeginTime);
    const float total = TimeDifference(clock.EndTime, clock.BeginTime);
    const double used = ProcessorTime();
    const DateTimeFields now = SystemDateTime();
    T_Time system;
    SetDateFromIntegers(system, now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    Calendario(system);  // a leap second (:60) would have no day number

    const bool started = elapsed > 0.0f;
    float remaining = 0.0f;
    float coefficient = 0.0f;
    T_Time endOfRun;
    if (started) {
        const float predicted = (total / elapsed) * static_cast<float>(used);
        remaining = predicted - static_cast<float>(used);
        // Processor seconds per simulated second. A run whose end equals its
        // begin has no total to divide by; the ratio observed so far is the
        // same quantity.
        coefficient = total != 0.0f ? predicted / total : static_cast<float>(used) / elapsed;
        endOfRun = EndOfRun(system, remaining);
    }

    Read_Lock(ComputeTimeID);
    ConsoleWriteLine("-----Current Simulation Instant---------------------------");
    ConsoleWriteLine("Time Instant           : " + InstantText(clock.CurrentTime));
    ConsoleEmptyLine();
    if (started) {
        ConsoleWriteLine("-----CPU Time---------------------------------------------");
        ConsoleWriteLine(FormattedRecord()
                             .A("Elapsed                : ")
                             .I(TruncateToInteger(used), 12)
                             .A(" sec.")
                             .Text());
        ConsoleWriteLine(FormattedRecord()
                             .A("Remaining (aprox.)     : ")
                             .I(TruncateToInteger(remaining), 12)
                             .A(" sec.")
                             .Text());
        ConsoleWriteLine(FormattedRecord().A("Coeficient CPU / Model : ").F(coefficient, 14, 4).Text());
        ConsoleEmptyLine();
    }
    ConsoleWriteLine("-----System Time------------------------------------------");
    ConsoleWriteLine("System time            : " + InstantText(system));
    if (started) {
        ConsoleWriteLine("End of the run         : " + InstantText(endOfRun));
        ConsoleEmptyLine();
        ConsoleEmptyLine();
        ConsoleEmptyLine();
    }

    Read_Unlock(ComputeTimeID);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace morvik
