/*
 * Tests ReportRunProgress, which writes a simulation clock's current instant, its processor-time
 * estimates and the system time to the console. Report pins the processor time and the system
 * date-time through ScopedClockSources. It opens a FatalStopScope, so a stop becomes a test
 * failure instead of ending the process, and it returns the captured text. The cases cover an
 * unstarted run, a run halfway through and a run of zero length. They also cover values too wide
 * for their fields, refused lock states, a clock the caller holds read-locked, and unset instants
 * that stop in the date arithmetic.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/RunProgressReport.h"
#include "base/RunTimeClock.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using namespace morvik;
using morvik::test::Date;
using morvik::test::StopLines;

// A clock with the given instants, idle.
T_ComputeTime Clock(const T_Time& begin, const T_Time& end, const T_Time& current) {
    // Only the three instants are set. Lock flags and reader counts keep their defaults, which is
    // what the tests call idle.
    T_ComputeTime clock;
    clock.BeginTime = begin;
    clock.EndTime = end;
    clock.CurrentTime = current;
    return clock;
}

// The report's console text with the processor time and system clock fixed;
// a stop fails the test.
std::string Report(T_ComputeTime* clock, double processorSeconds, std::int32_t* stat = nullptr) {
    // The pinned system time is 14:05:00.250 on 9 March 2024, and the report prints it to the
    // second. UniformRandom is given no source.
    ScopedClockSources fixed({.ProcessorTime = [=] { return processorSeconds; },
                              .SystemDateTime = [] { return DateTimeFields{2024, 3, 9, 14, 5, 0, 250}; },
                              .UniformRandom = {}});
    // Inside the scope a stop throws FatalStop, which is caught below, instead of ending the
    // process.
    FatalStopScope scope;
    testing::internal::CaptureStdout();
    try {
        ReportRunProgress(clock, stat);
    } catch (const FatalStop& stop) {
        ADD_FAILURE() << "the report stopped: " << stop.StopText();
    }
    return testing::internal::GetCapturedStdout();
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The current instant equals the begin, so no simulated time has passed. The CPU block is left out
// because nothing can be estimated from it.
TEST(RunProgressReport, BeforeSimulatedTimePassesOnlyInstants) {
    const T_Time begin = Date(2000, 1, 5, 6, 7, 8);
    T_ComputeTime clock = Clock(begin, Date(2000, 2, 1), begin);
    std::int32_t stat = -1;
    EXPECT_EQ(Report(&clock, 12.5, &stat), Lines({
                                               " -----Current Simulation Instant---------------------------",
                                               " Time Instant           : 2000: 1: 5: 6: 7: 8",
                                               "",
                                               " -----System Time------------------------------------------",
                                               " System time            : 2024: 3: 9:14: 5: 0",
                                           }));
    EXPECT_EQ(stat, 0);
}

// One simulated day of two has passed and has cost 100 s, so the remaining day is estimated at 100
// s and the run ends at 14:05:00 + 100 s = 14:06:40. The ratio is 100 s over 86400 s = 0.001157,
// printed as 0.0012.
TEST(RunProgressReport, HalfwayEstimatesTheRest) {
    T_ComputeTime clock = Clock(Date(2000, 1, 1), Date(2000, 1, 3), Date(2000, 1, 2));
    std::int32_t stat = -1;
    EXPECT_EQ(Report(&clock, 100, &stat), Lines({
                                              " -----Current Simulation Instant---------------------------",
                                              " Time Instant           : 2000: 1: 2: 0: 0: 0",
                                              "",
                                              " -----CPU Time---------------------------------------------",
                                              " Elapsed                :          100 sec.",
                                              " Remaining (aprox.)     :          100 sec.",
                                              " Coeficient CPU / Model :         0.0012",
                                              "",
                                              " -----System Time------------------------------------------",
                                              " System time            : 2024: 3: 9:14: 5: 0",
                                              " End of the run         : 2024: 3: 9:14: 6:40",
                                              "",
                                              "",
                                              "",
                                          }));
    EXPECT_EQ(stat, 0);
    // The reader count and flag are back to idle, so the report released the read lock it took.
    EXPECT_EQ(clock.Readers, 0);
    EXPECT_EQ(clock.ReadLockFlag, LogicalFalse);
}

// A run whose end equals its begin but whose clock has moved: no total to
// divide by, so the ratio is the one observed (36 s over an hour).
TEST(RunProgressReport, RunWithoutLengthReportsTheObservedRatio) {
    // The remaining time is 36 × (end − current) / (current − begin) = 36 × (−3600 / 3600) = −36
    // s, so the estimated end is 14:05:00 − 36 s = 14:04:24.
    T_ComputeTime clock = Clock(Date(2000, 1, 1), Date(2000, 1, 1), Date(2000, 1, 1, 1));
    const std::string report = Report(&clock, 36);
    EXPECT_NE(report.find(" Remaining (aprox.)     :          -36 sec.\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" Coeficient CPU / Model :         0.0100\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" End of the run         : 2024: 3: 9:14: 4:24\n"), std::string::npos) << report;
}

// Values too wide for their fields show asterisks.
TEST(RunProgressReport, WideValuesFillTheirFieldsWithAsterisks) {
    T_ComputeTime clock = Clock(Date(2000, 1, 1), Date(2000, 1, 3), Date(2000, 1, 2));
    // 1e13 s needs more than the twelve characters of the seconds fields. Added to the system
    // time, it gives a year wider than the four-digit year field.
    const std::string report = Report(&clock, 1e13);
    EXPECT_NE(report.find(" Elapsed                : ************ sec.\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" Remaining (aprox.)     : ************ sec.\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" End of the run         : ****:"), std::string::npos) << report;
}

// An estimated end of run beyond the calendar's day numbers (or infinite)
// cannot be written as a date: its line shows asterisks, and the report does
// not stop the run over an estimate.
TEST(RunProgressReport, EndOfRunBeyondTheCalendarShowsAsterisks) {
    struct Case {
        const char* name;
        T_Time end, current;
        double processorSeconds;
    };
    // In the first case each simulated second has cost 1e6 s, and a century remains. In the second
    // the end lies a millennium before the current instant, which gives a huge negative estimate.
    // In the third, 1e-30 s of progress is divided into the remaining day.
    const Case cases[] = {
        {"millions of years ahead", Date(2100, 1, 1), Date(2000, 1, 1, 0, 0, 1), 1e6},
        {"end long before the begin", Date(1000, 1, 1), Date(2000, 1, 1, 0, 0, 1), 100},
        {"infinite estimate", Date(2000, 1, 2), Date(2000, 1, 1, 0, 0, 1e-30f), 1e5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T_ComputeTime clock = Clock(Date(2000, 1, 1), c.end, c.current);
        std::int32_t stat = -1;
        const std::string report = Report(&clock, c.processorSeconds, &stat);
        EXPECT_EQ(stat, 0);
        EXPECT_NE(report.find(" Remaining (aprox.)     : ************ sec.\n"), std::string::npos) << report;
        // The asterisk date keeps the report's layout, including the three empty lines that close
        // it.
        EXPECT_TRUE(report.ends_with(" End of the run         : ****:**:**:**:**:**\n\n\n\n")) << report;
    }
}

// Write-locked without a read lock gives stat 6, both flags set gives −99 and a null clock gives
// 1. Each writes nothing to the console.
TEST(RunProgressReport, RefusedStatesWriteNothing) {
    struct Case {
        Logical32 read, write;
        std::int32_t stat;
    };
    const Case cases[] = {{LogicalFalse, LogicalTrue, 6}, {LogicalTrue, LogicalTrue, -99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        T_ComputeTime clock = Clock(Date(2000, 1, 1), Date(2000, 1, 3), Date(2000, 1, 2));
        clock.ReadLockFlag = c.read;
        clock.WriteLockFlag = c.write;
        std::int32_t stat = 0;
        EXPECT_EQ(Report(&clock, 1, &stat), "");
        EXPECT_EQ(stat, c.stat);
    }
    std::int32_t stat = 0;
    EXPECT_EQ(Report(nullptr, 1, &stat), "");
    EXPECT_EQ(stat, 1);
}

// A read lock the caller already holds does not block the report. The report leaves Readers at 1
// and the flag set, so the caller's lock is still there to release.
TEST(RunProgressReport, ReadLockedClockIsReportedAndKeepsItsLock) {
    T_ComputeTime clock = Clock(Date(2000, 1, 1), Date(2000, 1, 3), Date(2000, 1, 1));
    Read_Lock(&clock);
    std::int32_t stat = -1;
    EXPECT_NE(Report(&clock, 1, &stat), "");
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(clock.Readers, 1);
    EXPECT_EQ(clock.ReadLockFlag, LogicalTrue);
}

// An unset instant stops in the date arithmetic. Caught by a FatalStopScope,
// the stop leaves the clock's lock as it was: an idle clock idle, a
// read-locked one with its caller's lock only.
TEST(RunProgressReport, UnsetInstantStopsAndLeavesTheLockAsItWas) {
    struct Case {
        const char* name;
        T_Time begin, end;
        bool readLocked;
    };
    const Case cases[] = {
        {"unset begin", T_Time{}, Date(2000, 1, 3), false},
        {"unset end", Date(2000, 1, 1), T_Time{}, false},
        {"unset end, read-locked clock", Date(2000, 1, 1), T_Time{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T_ComputeTime clock = Clock(c.begin, c.end, Date(2000, 1, 2));
        if (c.readLocked) Read_Lock(&clock);
        // The stop carries an empty line, the out-of-bounds message and the calendar routine's
        // record. The checks below show the lock state the report found is restored even though it
        // ended by throwing.
        EXPECT_EQ(StopLines([&] { ReportRunProgress(&clock); }),
                  (std::vector<std::string>{"", " Date out of bounds. Month = -9899999475269632.",
                                            "Subroutine Calendario; Module moduleTime. ERR01."}));
        EXPECT_EQ(clock.ReadLockFlag, c.readLocked ? LogicalTrue : LogicalFalse);
        EXPECT_EQ(clock.Readers, c.readLocked ? 1 : 0);
        EXPECT_EQ(clock.WriteLockFlag, LogicalFalse);
    }
}

}  // namespace
