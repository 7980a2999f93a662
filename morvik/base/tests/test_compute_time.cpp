/*
 * Tests the shared compute clock from its start to its kill. StartComputeTime1 either makes the
 * clock or joins the existing one, counting its users. Queries are accepted on an idle or
 * read-locked clock and leave the locks as they found them. Changes are accepted only on an idle
 * clock, and fatal stops are captured with StopLines. Each fixture test gets a fresh clock from
 * SetUp and kills it in TearDown.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ComputeTime.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using namespace morvik;
using morvik::test::Date;
using morvik::test::StopLines;

// Reads the clock's ReadyTime code: 4 is idle (the sixth of GetStatusCodes) and 5 is read-locked.
std::int32_t State(const T_ComputeTime* clock) {
    std::int32_t code = 0;
    ReadyTime(clock, code);
    return code;
}

// A clock from 2000-01-01 to 2000-01-02 with a step of 60 s split in 4.
class ComputeTimeTest : public testing::Test {
protected:
    // Both pointers start null, so this start makes a new clock and returns it through both; a
    // step of 60 s split in 4 gives a sub step of 15 s, and the tag is 77.
    void SetUp() override {
        std::int32_t stat = -1;
        StartComputeTime1(clock, second, Begin, End, 60, 4, 77, &stat);
        ASSERT_EQ(stat, 0);
    }
    void TearDown() override {
        // The clock stays null when the start in SetUp failed, so there is nothing to kill.
        if (clock) KillComputeTime(clock);
    }

    const T_Time Begin = Date(2000, 1, 1);
    const T_Time End = Date(2000, 1, 2);
    T_ComputeTime* clock = nullptr;
    T_ComputeTime* second = nullptr;
};

TEST_F(ComputeTimeTest, StartSetsTheClock) {
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(second, clock);
    EXPECT_EQ(clock->Users, 1);
    EXPECT_EQ(State(clock), 4);

    std::int32_t stat = -1;
    T_Time current, subStepTime, end, begin;
    float dt = 0, subStep = 0;
    std::int32_t tag = 0;
    GetTimeDateA(clock, current, &stat);
    EXPECT_EQ(stat, 0);
    GetTimeDateB(clock, subStepTime);
    GetComputeTimeLimits(clock, &end, &begin);
    GetComputeTimeStep(clock, dt);
    GetComputeSubStep(clock, subStep);
    GetTimeIntegerC(clock, &tag);
    EXPECT_TIME_EQ(current, Begin);
    // SubStepTime starts one sub step after Begin, at 60 / 4 = 15 s.
    EXPECT_TIME_EQ(subStepTime, Date(2000, 1, 1, 0, 0, 15));
    EXPECT_TIME_EQ(end, End);
    EXPECT_TIME_EQ(begin, Begin);
    EXPECT_EQ(dt, 60);
    EXPECT_EQ(subStep, 15);
    EXPECT_EQ(tag, 77);
    EXPECT_EQ(State(clock), 4);  // every query released its read lock
}

TEST_F(ComputeTimeTest, SecondStartSharesTheClock) {
    T_ComputeTime* other = nullptr;
    std::int32_t stat = -1;
    // A start on an existing clock ignores its own limits and steps: Users rises to 2, and the
    // clock keeps its begin time and its 60 s step.
    StartComputeTime1(clock, other, Date(2010, 5, 5), Date(2010, 6, 6), 1, 1, 1, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(other, clock);
    EXPECT_EQ(clock->Users, 2);
    EXPECT_TIME_EQ(clock->BeginTime, Begin);
    EXPECT_EQ(clock->DT, 60);

    // Killing through the second pointer nulls only that pointer and lowers Users; the clock
    // survives, idle.
    KillComputeTime(other, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(clock->Users, 1);
    EXPECT_EQ(State(clock), 4);
}

TEST_F(ComputeTimeTest, QueriesOutsideIdleOrReadLock) {
    struct Case {
        const char* name;
        Logical32 read, write;
        std::int32_t stat;  // 0: accepted
    };
    // The flags are set by hand: read-locked is accepted with 0, write-locked gives 6, and both
    // flags together give -99.
    const Case cases[] = {
        {"read-locked", LogicalTrue, LogicalFalse, 0},
        {"write-locked", LogicalFalse, LogicalTrue, 6},
        {"both flags", LogicalTrue, LogicalTrue, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->ReadLockFlag = c.read;
        clock->WriteLockFlag = c.write;
        // Readers is matched to the flag so the clock looks as if it really holds a read lock.
        clock->Readers = IsTrue(c.read) ? 1 : 0;
        std::int32_t stat = -1;
        T_Time current = Date(1, 1, 1), end = Date(1, 1, 1);
        float dt = -1;
        std::int32_t tag = -1;
        GetTimeDateA(clock, current, &stat);
        EXPECT_EQ(stat, c.stat);
        // A refused time query resets the output to an unset T_Time, while the refused step and
        // tag queries below leave the caller's -1.
        EXPECT_TIME_EQ(current, c.stat == 0 ? Begin : T_Time{});
        GetComputeTimeLimits(clock, &end, nullptr, &stat);
        EXPECT_EQ(stat, c.stat);
        EXPECT_TIME_EQ(end, c.stat == 0 ? End : T_Time{});
        GetComputeTimeStep(clock, dt, &stat);
        EXPECT_EQ(stat, c.stat);
        EXPECT_EQ(dt, c.stat == 0 ? 60.0f : -1.0f);
        GetTimeIntegerC(clock, &tag, &stat);
        EXPECT_EQ(stat, c.stat);
        EXPECT_EQ(tag, c.stat == 0 ? 77 : -1);
        // A read-locked clock keeps the caller's own read lock.
        EXPECT_EQ(clock->Readers, IsTrue(c.read) ? 1 : 0);
        EXPECT_EQ(clock->ReadLockFlag, c.read);
    }
    // The clock is put back to idle before TearDown kills it.
    clock->ReadLockFlag = clock->WriteLockFlag = LogicalFalse;
    clock->Readers = 0;
}

// Without a clock, queries give 1 and changes give -99, because the state is not idle.
TEST(ComputeTime, WithoutAnInstance) {
    T_ComputeTime* none = nullptr;
    std::int32_t stat = -1;
    T_Time t = Date(2000, 1, 1);
    GetTimeDateA(none, t, &stat);
    EXPECT_EQ(stat, 1);
    EXPECT_TIME_EQ(t, T_Time{});
    t = Date(2000, 1, 1);
    GetTimeDateB(none, t, &stat);
    EXPECT_EQ(stat, 1);
    EXPECT_TIME_EQ(t, T_Time{});
    float value = 5;
    // GetComputeSubStep leaves its output alone here, unlike the time queries above it, which
    // reset theirs.
    GetComputeSubStep(none, value, &stat);
    EXPECT_EQ(stat, 1);
    EXPECT_EQ(value, 5);

    // Changes report -99 for every state but idle.
    AdvanceTime(none, 60, &stat);
    EXPECT_EQ(stat, -99);
    SetTimeValue(none, 60, 2, &stat);
    EXPECT_EQ(stat, -99);
    AdvanceTimeByRatio(none, 2, &stat);
    EXPECT_EQ(stat, -99);

    UngetTime(none, &stat);
    EXPECT_EQ(stat, 1);
    KillComputeTime(none, &stat);
    EXPECT_EQ(stat, 1);

    bool associated = true, readLocked = true, writeLocked = true;
    GetComputeTimeStatus(none, &associated, &readLocked, &writeLocked);
    EXPECT_FALSE(associated);
    EXPECT_FALSE(readLocked);
    EXPECT_FALSE(writeLocked);
}

TEST_F(ComputeTimeTest, ChangesOnAnIdleClock) {
    std::int32_t stat = -1;
    AdvanceTime(clock, 3600, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_TIME_EQ(clock->CurrentTime, Date(2000, 1, 1, 1));
    // 172830 s: the two whole days move through the day number and the 30 s go to the seconds,
    // from 01:00:00 to 2000-01-03 01:00:30.
    AdvanceTime(clock, 86400 * 2 + 30, &stat);
    EXPECT_TIME_EQ(clock->CurrentTime, Date(2000, 1, 3, 1, 0, 30));

    // The ratio moves SubStepTime, not CurrentTime, by DT / ratio: 15 s + 30 s = 00:00:45.
    AdvanceTimeByRatio(clock, 2, &stat);  // DT / 2 = 30 s
    EXPECT_EQ(stat, 0);
    EXPECT_TIME_EQ(clock->SubStepTime, Date(2000, 1, 1, 0, 0, 45));

    SetTimeValue(clock, 90, 3, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(clock->DT, 90);
    EXPECT_EQ(clock->SubStepDT, 30);
    // 90 / 0.5 = 180 s, added to 00:00:45, gives 00:03:45.
    AdvanceTimeByRatio(clock, 0.5f, &stat);  // 180 s
    EXPECT_TIME_EQ(clock->SubStepTime, Date(2000, 1, 1, 0, 3, 45));

    EXPECT_EQ(State(clock), 4);
}

TEST_F(ComputeTimeTest, ChangesRefusedUnlessIdle) {
    // Each state other than idle refuses all three changes with -99 and leaves the times, DT and
    // both flags untouched.
    for (auto [read, write] : {std::pair{LogicalTrue, LogicalFalse}, std::pair{LogicalFalse, LogicalTrue},
                               std::pair{LogicalTrue, LogicalTrue}}) {
        clock->ReadLockFlag = read;
        clock->WriteLockFlag = write;
        std::int32_t stat = -1;
        AdvanceTime(clock, 60, &stat);
        EXPECT_EQ(stat, -99);
        stat = -1;
        AdvanceTimeByRatio(clock, 1, &stat);
        EXPECT_EQ(stat, -99);
        stat = -1;
        SetTimeValue(clock, 1, 1, &stat);
        EXPECT_EQ(stat, -99);
        EXPECT_TIME_EQ(clock->CurrentTime, Begin);
        EXPECT_TIME_EQ(clock->SubStepTime, Date(2000, 1, 1, 0, 0, 15));
        EXPECT_EQ(clock->DT, 60);
        EXPECT_EQ(clock->ReadLockFlag, read);
        EXPECT_EQ(clock->WriteLockFlag, write);
    }
    clock->ReadLockFlag = clock->WriteLockFlag = LogicalFalse;
}

// A zero divisor, or one so small that the step is infinite, stops before
// anything changes.
TEST_F(ComputeTimeTest, DivisorsWithoutAFiniteStepStop) {
    auto lines = [](const char* stopText) {
        return std::vector<std::string>{
            "", " Fatal error. The time step divided by the divisor is not a finite number.", stopText};
    };
    // Dividing 60 by 0, by -0 or by the subnormal 1e-40 overflows float to infinity.
    for (float divisor : {0.0f, -0.0f, 1e-40f}) {
        SCOPED_TRACE(divisor);
        EXPECT_EQ(StopLines([&] { SetTimeValue(clock, 60, divisor); }),
                  lines("Subroutine SetTimeValue; module ModuleComputeTime. ERR01."));
        EXPECT_EQ(StopLines([&] { AdvanceTimeByRatio(clock, divisor); }),
                  lines("Subroutine AdvanceTimeByRatio; module ModuleComputeTime. ERR01."));
        T_ComputeTime* none = nullptr;
        T_ComputeTime* out = nullptr;
        EXPECT_EQ(StopLines([&] { StartComputeTime1(none, out, Begin, End, 60, divisor, 0); }),
                  lines("Subroutine StartComputeTime1; module ModuleComputeTime. ERR02."));
        // A start refused for its divisor makes no clock, so both pointers stay null.
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(out, nullptr);
    }
    // None of the stopped changes touched the sub step.
    EXPECT_EQ(clock->SubStepDT, 15);
    EXPECT_TIME_EQ(clock->SubStepTime, Date(2000, 1, 1, 0, 0, 15));
    EXPECT_EQ(State(clock), 4);
}

// A change whose new instant lies beyond the calendar stops in the date
// arithmetic; caught by a FatalStopScope, the stop leaves the clock as it
// was and idle, so that it can still be changed and killed.
TEST_F(ComputeTimeTest, ChangeStoppedByTheDateArithmeticLeavesTheClockIdle) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // 1e30 s, and 60 / 1e-30 = 6e31 s, both move the instant beyond the last year that has a day
    // number.
    const Case cases[] = {
        {"AdvanceTime", [&] { AdvanceTime(clock, 1e30f); }},
        {"AdvanceTimeByRatio", [&] { AdvanceTimeByRatio(clock, 1e-30f); }},  // 6E+31 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = StopLines(c.change);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Date_GregDay; ModuleComputeTime. ERR01.");
        EXPECT_EQ(State(clock), 4);
        EXPECT_TIME_EQ(clock->CurrentTime, Begin);
        EXPECT_TIME_EQ(clock->SubStepTime, Date(2000, 1, 1, 0, 0, 15));
    }
    std::int32_t stat = -1;
    // The clock left idle by the stop still accepts a change: 60 s gives 00:01.
    AdvanceTime(clock, 60, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_TIME_EQ(clock->CurrentTime, Date(2000, 1, 1, 0, 1));
}

TEST_F(ComputeTimeTest, StartFromAnUnsetBeginStopsWithoutAClock) {
    T_ComputeTime* none = nullptr;
    T_ComputeTime* out = nullptr;
    // An unset begin cannot be normalised by Calendario, so the start stops before any clock
    // exists.
    const std::vector<std::string> lines =
        StopLines([&] { StartComputeTime1(none, out, T_Time{}, End, 60, 4, 0); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Subroutine Calendario; Module moduleTime. ERR01.");
    EXPECT_EQ(none, nullptr);
}

TEST_F(ComputeTimeTest, LimitsWithoutAnOutputStop) {
    // Asking for neither limit without a STAT stops with a single line; asking for the begin
    // alone, with a STAT, is accepted.
    EXPECT_EQ(StopLines([&] { GetComputeTimeLimits(clock, nullptr, nullptr); }),
              std::vector<std::string>{"Sub. GetComputeTimeLimits - ModuleTime -  Error01"});
    T_Time begin;
    std::int32_t stat = -1;
    GetComputeTimeLimits(clock, nullptr, &begin, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_TIME_EQ(begin, Begin);
}

TEST_F(ComputeTimeTest, UngetReleasesAReadLock) {
    std::int32_t stat = -1;
    // Two read locks: each UngetTime releases one, giving state 5 while one remains and 4 once
    // none remain.
    Read_Lock(clock);
    Read_Lock(clock);
    bool associated = false, readLocked = false, writeLocked = true;
    GetComputeTimeStatus(clock, &associated, &readLocked, &writeLocked);
    EXPECT_TRUE(associated);
    EXPECT_TRUE(readLocked);
    EXPECT_FALSE(writeLocked);

    UngetTime(clock, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(State(clock), 5);
    UngetTime(clock, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(State(clock), 4);
    // UngetTime on an idle clock returns the idle code 4.
    UngetTime(clock, &stat);
    EXPECT_EQ(stat, 4);

    // On a write-locked clock UngetTime returns 6 and keeps the write lock; Write_Unlock makes the
    // clock idle again for TearDown.
    Write_Lock(clock);
    UngetTime(clock, &stat);
    EXPECT_EQ(stat, 6);
    GetComputeTimeStatus(clock, nullptr, &readLocked, &writeLocked);
    EXPECT_FALSE(readLocked);
    EXPECT_TRUE(writeLocked);
    Write_Unlock(clock);
}

TEST(ComputeTime, StatusCodesInTheirOrder) {
    std::int32_t codes[8] = {};
    GetStatusCodes(&codes[0], &codes[1], &codes[2], &codes[3], &codes[4], &codes[5], &codes[6], &codes[7]);
    EXPECT_EQ(std::vector<std::int32_t>(codes, codes + 8),
              (std::vector<std::int32_t>{-99, 0, 1, 2, 3, 4, 5, 6}));
    std::int32_t idle = 0;
    // A null pointer skips its code, so only the sixth output, the idle code, is written.
    GetStatusCodes(nullptr, nullptr, nullptr, nullptr, nullptr, &idle);
    EXPECT_EQ(idle, 4);
}

}  // namespace
