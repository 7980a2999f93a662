/*
 * Tests the calendar arithmetic on T_Time, an instant held as float fields from year to second.
 * GregorianDay turns a date into a day number counting 1 January of the year 0 as day 1, and
 * Date_GregDay turns a number back into year, month and day. Calendario carries fields that run
 * over into the next field up. Addition, which stops with their messages, builds on these, while
 * differences, comparisons and accessors are checked directly. Invalid input stops the program,
 * and StopLines and EXPECT_MORVIK_STOP capture the console lines of such a stop for comparison.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/RunTime.h"
#include "base/TimeValue.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using namespace morvik;
using morvik::test::Date;
using morvik::test::StopLines;
using morvik::test::Text;
namespace chr = std::chrono;

// Wraps GregorianDay's out parameter so that day numbers can be used in expressions.
std::int32_t DayNumber(const T_Time& t) {
    std::int32_t day = 0;
    GregorianDay(t, day);
    return day;
}

// The day number of a date by the standard library's civil calendar, which
// counts the same days: 1 January of the year 0 is day 1.
std::int64_t CivilDayNumber(int year, unsigned month, unsigned day) {
    const chr::sys_days date{chr::year{year} / chr::month{month} / chr::day{day}};
    const chr::sys_days origin{chr::year{0} / chr::January / 1};
    // sys_days counts from 1970, so subtracting the days of 1 January 0 and adding 1 moves the
    // origin. For 1 January 2000 this gives 730485 + 1 = 730486.
    return (date - origin).count() + 1;
}

// The console block of GregorianDay's century check. (Its year, month and
// day checks cannot be reached: Calendario changes every such date, which
// stops earlier.)
std::vector<std::string> CenturyBlock(const std::string& century) {
    // Ten lines in all, with the century field passed in already formatted seven characters wide.
    const std::string indent(10, ' ');
    return {"",
            "",
            indent + "A T T E N T I O N !!!",
            "",
            indent + "Date Input Error. Century = " + century,
            indent + "The Year must be defined with 4 digits ...",
            "",
            "",
            "",
            "GregorianDay; ModuleComputeTime. ERR02."};
}

std::vector<std::string> MonthOutOfBounds(const std::string& month) {
    return {"", " Date out of bounds. Month = " + month + ".",
            "Subroutine Calendario; Module moduleTime. ERR01."};
}

std::vector<std::string> InvalidDay(const std::string& field) {
    // The day field arrives formatted seven wide, stars included, and the message follows it with
    // no blank between.
    return {"", "", std::string(10, ' ') + " GregDay = " + field + "Invalid DAY Input. Date_GregDay STOP.",
            "Date_GregDay; ModuleComputeTime. ERR01."};
}

TEST(DayNumber, KnownDates) {
    struct Case {
        T_Time date;
        std::int32_t day;
    };
    // 730486 is 1 January 2000, and its leap day is 59 days later. In 1900, 1 March comes 59 days
    // after 1 January, because 1900 has no 29 February.
    const Case cases[] = {
        {Date(2000, 1, 1), 730486},
        {Date(1900, 1, 1), 693962},
        {Date(100, 1, 1), 36526},
        {Date(2000, 2, 29), 730486 + 59},
        {Date(2000, 3, 1), 730486 + 60},
        {Date(1900, 2, 28), 693962 + 58},
        {Date(1900, 3, 1), 693962 + 59},  // 1900 is not a leap year
        {Date(2000, 12, 31), 730486 + 365},
        {Date(2001, 1, 1), 730486 + 366},
        {Date(1999, 12, 31, 23, 59, 59.5f), 730485},  // the clock does not count
        {Date(5879599, 12, 31), static_cast<std::int32_t>(MaxDayNumber)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.date));
        EXPECT_EQ(DayNumber(c.date), c.day);
        // Year, month and day start at zero with a 07:08:09 clock, so the check shows that
        // Date_GregDay sets only the date and keeps the clock.
        T_Time back = Date(0, 0, 0, 7, 8, 9);
        Date_GregDay(c.day, back);
        EXPECT_TIME_EQ(back, Date(c.date.Year, c.date.Month, c.date.Day, 7, 8, 9));
    }
}

// Every day from 1601 to 2400 has the civil calendar's day number, and
// Date_GregDay gives the date back (30 December of the 194 leap years
// included, which the textbook step answered as 31 December).
TEST(DayNumber, RoundTripOfEveryDayFrom1601To2400) {
    int failures = 0;
    // Stops after ten failures so a broken conversion cannot flood the output.
    for (int year = 1601; year <= 2400 && failures < 10; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            // year_month_day_last gives each month's last day, 29 February included in leap years.
            const unsigned last = static_cast<unsigned>(
                chr::year_month_day_last{chr::year{year} / chr::month{month} / chr::last}.day());
            for (unsigned day = 1; day <= last; ++day) {
                const T_Time date = Date(year, month, day, 12, 30, 15);
                const std::int32_t n = DayNumber(date);
                T_Time back = Date(0, 0, 0, 12, 30, 15);
                Date_GregDay(n, back);
                // Both directions are checked: the number against the civil count, and the date
                // with its 12:30:15 clock against the original.
                if (n != CivilDayNumber(year, month, day) || back != date) {
                    ADD_FAILURE() << Text(date) << " day " << n << " back " << Text(back);
                    ++failures;
                }
            }
        }
    }
}

TEST(DayNumber, DayOfYear) {
    struct Case {
        T_Time date;
        std::int32_t day;
    };
    // Days of the year count from 0. 31 December is 365 in a leap year and 364 otherwise, with
    // 1900 a common year, and the hour never changes the result.
    const Case cases[] = {
        {Date(2001, 1, 1, 18), 0},     {Date(2000, 3, 1), 60},    {Date(2001, 3, 1), 59},
        {Date(2000, 12, 31), 365},     {Date(2000, 12, 30), 364}, {Date(1900, 12, 31), 364},
        {Date(2001, 12, 31, 23), 364},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.date));
        std::int32_t day = -1;
        DayOfYear(c.date, day);
        EXPECT_EQ(day, c.day);
    }
}

TEST(Calendario, NormalisesFieldsThatRunOver) {
    struct Case {
        const char* name;
        T_Time in, out;
    };
    // Long carries: 3599 s is 59 min 59 s, so the minutes become 178, which is 2 h 58 min. The
    // hours become 49, which is 2 days 1 h, so 15 June becomes 17 June 01:58:59. For the tiny
    // negative second, -1e-10 + 60 rounds to 60 in float, yet the result is second 0 of the same
    // minute.
    const Case cases[] = {
        {"leap day", Date(2000, 2, 28, 23, 59, 60), Date(2000, 2, 29)},
        {"1900 has no leap day", Date(1900, 2, 28, 23, 59, 60), Date(1900, 3, 1)},
        {"hour -1 back into February", Date(2001, 3, 1, -1), Date(2001, 2, 28, 23)},
        {"seconds into minutes", Date(2000, 1, 1, 0, 0, 75), Date(2000, 1, 1, 0, 1, 15)},
        {"new year", Date(1999, 12, 31, 23, 59, 60.5f), Date(2000, 1, 1, 0, 0, 0.5f)},
        {"back over new year", Date(2000, 1, 1, 0, 0, -0.25f), Date(1999, 12, 31, 23, 59, 59.75f)},
        {"day 0 of March in a leap year", Date(2004, 3, 0, 12), Date(2004, 2, 29, 12)},
        {"day 31 of April", Date(2001, 4, 31), Date(2001, 5, 1)},
        {"long carries", Date(2001, 6, 15, 47, 119, 3599), Date(2001, 6, 17, 1, 58, 59)},
        {"already normal", Date(2001, 6, 15, 10, 20, 30.5f), Date(2001, 6, 15, 10, 20, 30.5f)},
        // At most one month of correction: the day stays over the month.
        {"two months over", Date(2001, 1, 70), Date(2001, 2, 39)},
        {"tiny negative second", Date(2001, 6, 15, 10, 20, -1e-10f), Date(2001, 6, 15, 10, 20, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T_Time t = c.in;
        Calendario(t);
        EXPECT_TIME_EQ(t, c.out);
    }
}

// The carries give what the loops "while second >= 60: second - 60,
// minute + 1; while second < 0: second + 60, minute - 1" (and the same for
// minutes and hours) give wherever those loops are exact.
TEST(Calendario, CarriesAsTheLoopsDoOnOrdinaryValues) {
    auto loops = [](T_Time t) {
        // Moves whole units from low to high until low lies in [0, unit).
        auto carry = [](float& low, float& high, float unit) {
            while (low >= unit) low -= unit, high += 1;
            while (low < 0) low += unit, high -= 1;
        };
        carry(t.Second, t.Minute, 60);
        carry(t.Minute, t.Hour, 60);
        carry(t.Hour, t.Day, 24);
        return t;
    };
    // The grid takes each field negative and positive, far enough to need several carries. Every
    // value is a multiple of 0.25, small enough that these float sums are exact.
    for (float second = -7000.75f; second <= 7000; second += 233.5f) {
        for (float minute = -190; minute <= 190; minute += 47) {
            for (float hour = -40; hour <= 40; hour += 13) {
                T_Time t = Date(2001, 6, 15, hour, minute, second);
                Calendario(t);
                EXPECT_TIME_EQ(t, loops(Date(2001, 6, 15, hour, minute, second)));
            }
        }
    }
}

// Values on which the loops would never end: the carries finish, an unset
// instant stops at the month check with its month written whole.
TEST(Calendario, HugeAndUnsetValuesFinish) {
    // Subtracting 60 from 1e30 in float leaves 1e30, so a loop would never end. The carries finish
    // with the second equal to fmod(1e30, 60) and more than 1e24 days.
    T_Time huge = Date(2001, 6, 15, 0, 0, 1e30f);
    Calendario(huge);
    EXPECT_EQ(huge.Second, std::fmod(1e30f, 60.0f));
    EXPECT_GT(huge.Day, 1e24f);

    T_Time infinite = Date(2001, 6, 15, 0, 0, std::numeric_limits<float>::infinity());
    Calendario(infinite);
    EXPECT_TRUE(std::isinf(infinite.Day));

    // A default T_Time holds the unset value in every field, so Calendario stops at the month
    // check with that month written as an integer.
    EXPECT_EQ(StopLines([] {
                  T_Time unset;
                  Calendario(unset);
              }),
              MonthOutOfBounds("-9899999475269632"));
}

TEST(Calendario, MonthOutOfRangeStops) {
    struct Case {
        T_Time date;
        std::string month;
    };
    // The month is written whole in the message: 0.5 gives 0, 1e30 gives the 64-bit maximum and
    // NaN the minimum, the same results as TruncateToInteger.
    const Case cases[] = {
        {Date(2000, 13, 1), "13"},
        {Date(2000, 0.5f, 1), "0"},
        {Date(2000, -3, 1), "-3"},
        {Date(2000, 1e30f, 1), "9223372036854775807"},
        {Date(2000, std::numeric_limits<float>::quiet_NaN(), 1), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(StopLines([&] {
                      T_Time t = c.date;
                      Calendario(t);
                  }),
                  MonthOutOfBounds(c.month));
    }
}

TEST(CalendarDeathTest, UnsetInstantEndsTheProcess) {
    // The stop comes from Calendario's month check, not from GregorianDay's own checks, so
    // GregorianDay normalises before checking.
    EXPECT_MORVIK_STOP(
        {
            T_Time unset;
            std::int32_t day = 0;
            GregorianDay(unset, day);
        },
        "\n Date out of bounds. Month = -9899999475269632.\nSubroutine Calendario; Module moduleTime. "
        "ERR01.\n");
}

TEST(GregorianDay, InvalidDatesStop) {
    struct Case {
        const char* name;
        T_Time date;
        std::vector<std::string> lines;
    };
    const float unset = UnsetTimeValue;
    // Dates that normalise to something else stop with ERR01. Other years stop with the century
    // block, whose field is the year divided by 100 in seven characters: 99 gives 0, -150 gives
    // -1, 5879600 gives 58796, and the unset year does not fit, so it prints as stars.
    const Case cases[] = {
        {"29 February of a common year", Date(2001, 2, 29), {"GregorianDay; ModuleComputeTime. ERR01."}},
        {"unnormalised", Date(2000, 1, 1, 0, 0, 75), {"GregorianDay; ModuleComputeTime. ERR01."}},
        {"NaN second",
         Date(2000, 1, 1, 0, 0, std::numeric_limits<float>::quiet_NaN()),
         {"GregorianDay; ModuleComputeTime. ERR01."}},
        {"year of two digits", Date(99, 5, 1), CenturyBlock("      0")},
        {"negative year", Date(-150, 5, 1), CenturyBlock("     -1")},
        {"unset year", Date(unset, 5, 1), CenturyBlock("*******")},
        {"year beyond the day numbers", Date(5879600, 1, 1), CenturyBlock("  58796")},
        {"day under 1", Date(2000, 1, 0.5f), {"GregorianDay; ModuleComputeTime. ERR01."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StopLines([&] { DayNumber(c.date); }), c.lines);
    }
}

TEST(DateGregDay, DayNumbersOutOfRangeStop) {
    struct Case {
        std::int64_t day;
        std::string field;
    };
    // Day numbers below 1 or above MaxDayNumber stop, and those too wide for seven characters
    // print as stars.
    const Case cases[] = {
        {0, "      0"},
        {-5, "     -5"},
        {MaxDayNumber + 1, "*******"},
        {std::numeric_limits<std::int64_t>::min(), "*******"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(StopLines([&] {
                      T_Time t;
                      Date_GregDay(c.day, t);
                  }),
                  InvalidDay(c.field));
    }
}

// One sum of the Addition tests: start + seconds is sum.
struct SumCase {
    const char* name;
    T_Time start;
    float seconds;
    T_Time sum;
};

// Checks every sum; a stop fails its case instead of ending the tests.
void ExpectSums(std::span<const SumCase> cases) {
    FatalStopScope scope;
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            EXPECT_TIME_EQ(c.start + c.seconds, c.sum);
        } catch (const FatalStop& stop) {
            // what() supplies the stop's text for the failure message.
            ADD_FAILURE() << "stopped: " << stop.what();
        }
    }
}

TEST(Addition, AddsSecondsWithCarries) {
    const SumCase cases[] = {
        {"a day and a half second", Date(2000, 1, 1), 86400.5f, Date(2000, 1, 2, 0, 0, 0.5f)},
        {"nothing to an unnormalised instant", Date(2000, 1, 1, 0, 0, 75), 0, Date(2000, 1, 1, 0, 1, 15)},
        {"over midnight", Date(2000, 2, 28, 23, 59, 30), 45, Date(2000, 2, 29, 0, 0, 15)},
        {"29 December of a leap year and a day", Date(2000, 12, 29, 6), 86400, Date(2000, 12, 30, 6)},
        {"30 December of a leap year and a day", Date(2000, 12, 30, 6), 86400, Date(2000, 12, 31, 6)},
        {"a common year", Date(2001, 3, 1, 12), 365 * 86400.0f, Date(2002, 3, 1, 12)},
        {"back one second", Date(2000, 1, 1), -1, Date(1999, 12, 31, 23, 59, 59)},
        {"back a day and a bit", Date(2000, 3, 1, 0, 0, 10), -86400 - 20, Date(2000, 2, 28, 23, 59, 50)},
        // More than a month back moves whole days through the day number,
        // so the sum is normalised like every other.
        {"back forty days", Date(2000, 3, 10, 8), -40 * 86400.0f, Date(2000, 1, 30, 8)},
        {"back a year and an hour", Date(2001, 3, 1, 0, 30), -366 * 86400.0f - 3600,
         Date(2000, 2, 28, 23, 30)},
        {"seventy years, past 32-bit seconds", Date(2000, 1, 1), 25600 * 86400.0f, Date(2070, 2, 2)},
    };
    ExpectSums(cases);
}

TEST(Addition, IntegerAndDoubleSecondsAreTakenInSinglePrecision) {
    const T_Time start = Date(2000, 1, 1);
    // 90061 s is 1 day, 1 h, 1 min and 1 s.
    EXPECT_TIME_EQ(start + std::int32_t{90061}, Date(2000, 1, 2, 1, 1, 1));
    EXPECT_TIME_EQ(start + 86400.25, Date(2000, 1, 2, 0, 0, 0.25f));
    // 16777217 seconds is not a single-precision value: it becomes 16777216.
    EXPECT_TIME_EQ(start + std::int32_t{16777217}, start + 16777216.0f);
}

// Taking a day or more normalises the instant first, so the sum is the one
// that adding the seconds and one Calendario would give.
TEST(Addition, TakesWholeDaysFromUnnormalisedInstants) {
    const SumCase cases[] = {
        {"seconds over the minute, back a day", Date(2000, 1, 1, 0, 0, 75), -86400,
         Date(1999, 12, 31, 0, 1, 15)},
        {"hour 25, back two days", Date(2000, 3, 1, 25), -172800, Date(2000, 2, 29, 1)},
        {"and half a second more", Date(2000, 1, 1, 0, 0, 75), -86400.5f, Date(1999, 12, 31, 0, 1, 14.5f)},
        {"hour -1, back a day", Date(2001, 3, 1, -1), -86400, Date(2001, 2, 27, 23)},
        {"day 0 of March, back two days", Date(2004, 3, 0, 12), -172800, Date(2004, 2, 27, 12)},
        {"31 April, back forty days", Date(2001, 4, 31, 6), -40 * 86400.0f, Date(2001, 3, 22, 6)},
        {"a second into the new year, back a year", Date(1999, 12, 31, 23, 59, 60.5f), -365 * 86400.0f,
         Date(1999, 1, 1, 0, 0, 0.5f)},
        {"minutes under zero, back a day and an hour", Date(2000, 1, 1, 0, -30), -90000,
         Date(1999, 12, 30, 22, 30)},
    };
    ExpectSums(cases);
}

TEST(Addition, StopsOnInstantsWithoutADayNumber) {
    const std::vector<std::string> notNormalised{"GregorianDay; ModuleComputeTime. ERR01."};
    // Adding a day or more does not normalise first.
    EXPECT_EQ(StopLines([] { Date(2000, 1, 1, 0, 0, 75) + 86400.0f; }), notNormalised);
    // Taking one does, once: an instant that one Calendario leaves
    // unnormalised has no day number.
    EXPECT_EQ(StopLines([] { Date(2001, 1, 70) + -86400.0f; }), notNormalised);
    EXPECT_EQ(StopLines([] { Date(2000, 1, 1, 0, 0, std::numeric_limits<float>::quiet_NaN()) + -86400.0f; }),
              notNormalised);
    // An unset instant stops at Calendario's month check even for a one-second sum.
    EXPECT_EQ(StopLines([] { T_Time{} + 1.0f; }), MonthOutOfBounds("-9899999475269632"));
    // Sums beyond the day numbers stop in Date_GregDay, however large.
    EXPECT_EQ(StopLines([] { Date(2000, 1, 1) + 1e30f; }), InvalidDay("*******"));
    EXPECT_EQ(StopLines([] { Date(2000, 1, 1) + std::numeric_limits<float>::infinity(); }),
              InvalidDay("*******"));
    EXPECT_EQ(StopLines([] { Date(2000, 1, 1) + -1e30f; }), InvalidDay("*******"));
    // 1 January 100 is day 36526, and 4e9 s is 46296.3 days, which leaves -9770. That fits seven
    // characters, so it is printed rather than starred.
    EXPECT_EQ(StopLines([] { Date(100, 1, 1) + -4e9f; }), InvalidDay("  -9770"));
}

TEST(Difference, SecondsBetweenInstants) {
    struct Case {
        T_Time a, b;
        float seconds;
    };
    const Case cases[] = {
        {Date(2000, 3, 1), Date(2000, 2, 28), 172800},
        {Date(2000, 2, 28), Date(2000, 3, 1), -172800},
        {Date(2001, 3, 1), Date(2001, 2, 28), 86400},
        {Date(2000, 1, 1, 1, 2, 3.5f), Date(1999, 12, 31, 23, 59, 59), 3724.5f},
        {Date(2070, 1, 1), Date(2000, 1, 1), 25568 * 86400.0f},  // beyond 32-bit seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " - " + Text(c.b));
        EXPECT_EQ(TimeDifference(c.a, c.b), c.seconds);
        EXPECT_EQ(c.a - c.b, c.seconds);
    }
}

TEST(Comparisons, FieldsAsStoredYearFirst) {
    struct Case {
        const char* name;
        T_Time a, b;
        bool less, greater, equal;
    };
    // Fields are compared as stored, year first, with no normalising. The unset value, being
    // negative, sorts before any real date.
    const Case cases[] = {
        {"equal", Date(2000, 1, 2, 3, 4, 5), Date(2000, 1, 2, 3, 4, 5), false, false, true},
        {"later year wins over earlier month", Date(2001, 1, 1), Date(2000, 12, 31), false, true, false},
        {"second decides", Date(2000, 1, 1, 0, 0, 1), Date(2000, 1, 1, 0, 0, 2), true, false, false},
        // Normalised, the first would be 2 January 01:00 and the later one.
        {"unnormalised hour compares as stored", Date(2000, 1, 1, 25), Date(2000, 1, 2, 0), true, false,
         false},
        {"unset is earliest", T_Time{}, Date(1, 1, 1), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeLess(c.a, c.b), c.less);
        EXPECT_EQ(TimeGreater(c.a, c.b), c.greater);
        EXPECT_EQ(TimeEqual(c.a, c.b), c.equal);
        EXPECT_EQ(TimeNotEqual(c.a, c.b), !c.equal);
        EXPECT_EQ(TimeLessEqual(c.a, c.b), c.less || c.equal);
        EXPECT_EQ(TimeGreaterEqual(c.a, c.b), c.greater || c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a >= c.b, c.greater || c.equal);
        EXPECT_EQ(c.a <= c.b, c.less || c.equal);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Accessors, BuildAndTakeApartInstants) {
    T_Time t;
    EXPECT_TIME_EQ(t, Date(UnsetTimeValue, UnsetTimeValue, UnsetTimeValue, UnsetTimeValue, UnsetTimeValue,
                           UnsetTimeValue));

    SetDateFromIntegers(t, 2001, 1, 15, 12, 30, 7);
    EXPECT_TIME_EQ(t, Date(2001, 1, 15, 12, 30, 7));

    float year = 0, day = 0, second = 0;
    // Only the non-null pointers are filled, so unwanted fields can be skipped.
    ExtractDate(t, &year, nullptr, &day, nullptr, nullptr, &second);
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(day, 15);
    EXPECT_EQ(second, 7);

    T_Time copy;
    CopyTime(copy, t);
    EXPECT_TIME_EQ(copy, t);

    // NullTime writes -9999999 into every field, a value different from the unset one of a default
    // T_Time.
    NullTime(copy);
    EXPECT_TIME_EQ(copy, Date(-9999999, -9999999, -9999999, -9999999, -9999999, -9999999));
}

TEST(Accessors, HourOfDay) {
    struct Case {
        T_Time t;
        float hours;
    };
    // Minutes and seconds become fractions of an hour: 12:30 gives 12.5, and 36 s gives 0.01.
    const Case cases[] = {
        {Date(2000, 1, 1, 12, 30), 12.5f},
        {Date(2000, 1, 1, 0, 0, 36), 0.01f},
        {Date(2000, 1, 1, 24), 24},
        {Date(2000, 1, 1, 24, 0, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.t));
        EXPECT_FLOAT_EQ(HourOfDay(c.t), c.hours);
    }
}

}  // namespace
