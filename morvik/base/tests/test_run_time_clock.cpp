/*
 * Checks the run-time clock and random sources against the C library and against fakes. Processor
 * time must grow while the test spins, and the date-time fields must agree with local time.
 * Uniform randoms must stay in [0, 1). ScopedClockSources replacements take effect while the
 * object lives, nest by replacing only the fields they set, and give way when their scope ends.
 * With UniformRandom faked, RandomWholeNumber can be pinned to exact results, including for fakes
 * that return values outside [0, 1).
 */
#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "base/RunTimeClock.h"

namespace {

using morvik::ClockSources;
using morvik::DateTimeFields;
using morvik::ScopedClockSources;

TEST(RunTimeClock, ProcessorTimeGrowsWithWork) {
    const double before = morvik::ProcessorTime();
    EXPECT_GE(before, 0.0);
    // The sum is volatile so the adding loop cannot be dropped and real processor time is spent.
    volatile double sum = 0;
    // Spins until 0.02 seconds of processor time have passed; the loop ends only because
    // ProcessorTime advances with this work.
    while (morvik::ProcessorTime() - before < 0.02) {
        for (int i = 0; i < 100000; ++i) sum = sum + i;
    }
    EXPECT_GE(morvik::ProcessorTime() - before, 0.02);
}

TEST(RunTimeClock, SystemDateTimeIsTheLocalTimeNow) {
    // The time is taken before SystemDateTime, so the fields can only equal or follow it, which
    // gives the bounds of 0 and 5 seconds below.
    const std::time_t now = std::time(nullptr);
    const DateTimeFields fields = morvik::SystemDateTime();
    std::tm local{};
    localtime_r(&now, &local);
    // Within a few seconds of the time taken just before.
    std::tm taken{};
    taken.tm_year = fields.Year - 1900;
    taken.tm_mon = fields.Month - 1;
    taken.tm_mday = fields.Day;
    taken.tm_hour = fields.Hour;
    taken.tm_min = fields.Minute;
    taken.tm_sec = fields.Second;
    // Copying tm_isdst from the local time makes mktime read the fields under the same
    // daylight-saving rule as now.
    taken.tm_isdst = local.tm_isdst;
    EXPECT_LE(std::difftime(std::mktime(&taken), now), 5.0);
    EXPECT_GE(std::difftime(std::mktime(&taken), now), 0.0);
    EXPECT_GE(fields.Millisecond, 0);
    EXPECT_LT(fields.Millisecond, 1000);
}

TEST(RunTimeClock, UniformRandomStaysInTheHalfOpenUnitInterval) {
    // Starting lowest at 1 and highest at 0 lets the first draw replace both.
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double value = morvik::UniformRandom();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Over 100000 draws both ends of the interval should be reached to within 0.01.
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

TEST(RunTimeClock, ReplacementsHoldForTheirScopeAndNest) {
    {
        // All three sources are replaced until the closing brace destroys outer.
        ScopedClockSources outer({.ProcessorTime = [] { return 100.0; },
                                  .SystemDateTime = [] { return DateTimeFields{2000, 1, 5, 6, 7, 8, 9}; },
                                  .UniformRandom = [] { return 0.5; }});
        EXPECT_EQ(morvik::ProcessorTime(), 100.0);
        EXPECT_EQ(morvik::SystemDateTime().Minute, 7);
        // The result is the random value times the limit, cut down: 0.5 × 100000 gives 50000.
        EXPECT_EQ(morvik::RandomWholeNumber(100000), 50000);
        {
            // Only UniformRandom is set here; the unset fields keep the outer replacements, as the
            // ProcessorTime check shows. 0.9999999999 × 100000 is 99999.99999, cut to 99999.
            ScopedClockSources inner({.UniformRandom = [] { return 0.9999999999; }});
            EXPECT_EQ(morvik::RandomWholeNumber(100000), 99999);
            EXPECT_EQ(morvik::ProcessorTime(), 100.0);  // not replaced again: the outer one holds
        }
        EXPECT_EQ(morvik::UniformRandom(), 0.5);
    }
    // Once outer is gone the real sources answer again, and they are not expected to read year
    // 2000 or 100 seconds of processor time.
    EXPECT_NE(morvik::SystemDateTime().Year, 2000);
    EXPECT_LT(morvik::ProcessorTime(), 100.0);
}

TEST(RunTimeClock, RandomWholeNumberStaysBelowItsLimit) {
    ScopedClockSources fake({.UniformRandom = [] { return 0.0; }});
    EXPECT_EQ(morvik::RandomWholeNumber(100000), 0);
    // A limit of zero or below gives 0.
    EXPECT_EQ(morvik::RandomWholeNumber(0), 0);
    EXPECT_EQ(morvik::RandomWholeNumber(-5), 0);
    // A replacement outside [0, 1) still gives a number in range.
    struct Case {
        double random;
        std::int32_t expected;
    };
    // Fakes outside [0, 1) are clamped: 1.0 and above, infinity included, give limit − 1, while
    // negatives and NaN give 0.
    const Case cases[] = {
        {1.0, 99999},
        {1e30, 99999},
        {-1e30, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        // The fake captures c by reference, and odd ends with each pass of the loop, so the fake
        // never outlives the row.
        ScopedClockSources odd({.UniformRandom = [&c] { return c.random; }});
        EXPECT_EQ(morvik::RandomWholeNumber(100000), c.expected);
    }
}

}  // namespace
