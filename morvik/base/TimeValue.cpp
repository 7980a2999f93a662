#include "base/TimeValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/RunTime.h"
#include "base/RunTimeFormat.h"
#include "base/RunTimeFreeFormat.h"

namespace morvik {

namespace {

// Days before each month in a common year, January to December.
constexpr std::array<std::int32_t, 12> DaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Last day of each month as a day of a common year, January to December.
constexpr std::array<std::int32_t, 12> LastDayOfMonth{31,  59,  90,  120, 151, 181,
                                                      212, 243, 273, 304, 334, 365};

constexpr float SecondsPerDay = 86400.0f;

// Indentation of the texts of the calendar's console blocks (they start in
// column 11).
constexpr std::string_view BlockIndent = "          ";

std::array<float, 6> Fields(const T_Time& t) { return {t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second}; }

// Length of month m (1 to 12) with February as given.
std::int32_t MonthLength(std::int64_t m, std::int32_t february) {
    static constexpr std::array<std::int32_t, 12> Length{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 ? february : Length[m - 1];
}

// Carries whole units of `unit` from low into high, with the result of the
// loops "while low >= unit: low - unit, high + 1" and "while low < 0:
// low + unit, high - 1" wherever those loops are exact in single precision,
// and the exact carry where they are not (on huge values they would never
// end, since -9.9E+15 + 60 is -9.9E+15). A NaN carries nothing, as the
// loops do; an infinite low makes high infinite and low NaN.
void Carry(float& low, float& high, float unit) {
    if (!(low >= unit || low < 0.0f)) return;
    double units = std::floor(static_cast<double>(low) / unit);
    double rest = std::fmod(static_cast<double>(low), unit);  // exact
    if (rest < 0.0) rest += unit;
    if (rest == 0.0) rest = 0.0;  // -60 carries to +0, as -60 + 60 does
    float newLow = static_cast<float>(rest);
    if (newLow == unit) {  // a tiny negative rest rounds up to a whole unit
        newLow = 0.0f;
        units += 1.0;
    }
    low = newLow;
    high = static_cast<float>(static_cast<double>(high) + units);
}

[[noreturn]] void StopInGregorianDay(std::string_view message, std::int64_t value, bool centuryHint,
                                     std::string_view stopText) {
    ConsoleEmptyLine();
    ConsoleEmptyLine();
    ConsoleWriteRecord(std::string(BlockIndent) + "A T T E N T I O N !!!");
    ConsoleEmptyLine();
    ConsoleWriteRecord(std::string(BlockIndent).append(message) + FormatI(value, 7));
    if (centuryHint)
        ConsoleWriteRecord(std::string(BlockIndent) + "The Year must be defined with 4 digits ...");
    ConsoleEmptyLine();
    ConsoleEmptyLine();
    ConsoleEmptyLine();
    StopProgram(stopText);
}

}  // namespace

bool TimeLess(const T_Time& a, const T_Time& b) {
    const auto fa = Fields(a);
    const auto fb = Fields(b);
    for (std::size_t i = 0; i < fa.size(); ++i) {
        if (fa[i] != fb[i]) return fa[i] < fb[i];
    }
    return false;
}

bool TimeGreater(const T_Time& a, const T_Time& b) {
    const auto fa = Fields(a);
    const auto fb = Fields(b);
    for (std::size_t i = 0; i < fa.size(); ++i) {
        if (fa[i] != fb[i]) return fa[i] > fb[i];
    }
    return false;
}

bool TimeEqual(const T_Time& a, const T_Time& b) { return Fields(a) == Fields(b); }

bool TimeNotEqual(const T_Time& a, const T_Time& b) { return !TimeEqual(a, b); }

bool TimeGreaterEqual(const T_Time& a, const T_Time& b) { return TimeGreater(a, b) || TimeEqual(a, b); }

bool TimeLessEqual(const T_Time& a, const T_Time& b) { return TimeLess(a, b) || TimeEqual(a, b); }

void CopyTime(T_Time& dst, const T_Time& src) { dst = src; }

T_Time operator+(const T_Time& t, float seconds) {
    T_Time w = t;
    double rest = seconds;
    if (seconds >= SecondsPerDay || seconds <= -SecondsPerDay) {
        // Whole days through the day number. Beyond the day numbers' span the
        // count is cut to a value that still lands outside it, so that
        // Date_GregDay stops on it.
        constexpr double Beyond = 2.0 * MaxDayNumber;
        const double days = std::clamp(std::trunc(rest / SecondsPerDay), -Beyond, Beyond);
        // Taking days from an instant whose fields run over (00:00:75, hour
        // 25) gives what adding the seconds and normalising would: it is
        // normalised first. Once only, so an instant that one Calendario
        // leaves unnormalised still has no day number.
        if (days < 0.0) Calendario(w);
        std::int32_t day = 0;
        GregorianDay(w, day);
        Date_GregDay(day + static_cast<std::int64_t>(days), w);
        rest -= days * SecondsPerDay;
    }
    w.Second += static_cast<float>(rest);
    Calendario(w);
    return w;
}

float TimeDifference(const T_Time& a, const T_Time& b) {
    std::int32_t dayA = 0;
    std::int32_t dayB = 0;
    GregorianDay(a, dayA);
    GregorianDay(b, dayB);
    float seconds = static_cast<float>(static_cast<std::int64_t>(dayA) - dayB) * SecondsPerDay +
                    (a.Hour - b.Hour) * 3600.0f;
    seconds += (a.Minute - b.Minute) * 60.0f;
    seconds += a.Second - b.Second;
    return seconds;
}

void GregorianDay(const T_Time& t, std::int32_t& day) {
    T_Time normalised = t;
    Calendario(normalised);
    if (Fields(normalised) != Fields(t)) StopProgram("GregorianDay; ModuleComputeTime. ERR01.");

    const std::int64_t d = TruncateToInteger(t.Day);
    const std::int64_t month = TruncateToInteger(t.Month);
    const std::int64_t c = TruncateToInteger(static_cast<double>(t.Year) / 100.0);
    const std::int64_t y = TruncateToInteger(static_cast<double>(t.Year) - 100.0 * static_cast<double>(c));

    if (c < 1 || c > MaxCentury) {
        StopInGregorianDay("Date Input Error. Century = ", c, true,
                           "GregorianDay; ModuleComputeTime. ERR02.");
    }
    if (y < 0)
        StopInGregorianDay("Date Input Error. Year = ", y, false, "GregorianDay; ModuleComputeTime. ERR03.");
    if (month < 1 || month > 12) {
        StopInGregorianDay("Date Input Error. Month = ", month, false,
                           "GregorianDay; ModuleComputeTime. ERR04.");
    }
    if (d < 1 || d > MonthLength(month, 29)) {
        StopInGregorianDay("Date Input Error. Day = ", d, false, "GregorianDay; ModuleComputeTime. ERR05.");
    }

    std::int64_t n = 36524 * c + (c + 3) / 4 + 365 * y + (y + 3) / 4;
    if (y > 0 && c % 4 != 0) n -= 1;
    n += DaysBeforeMonth[month - 1];
    if (y % 4 == 0 && month > 2 && (y != 0 || c % 4 == 0)) n += 1;
    n += d;
    day = static_cast<std::int32_t>(n);
}

void DayOfYear(const T_Time& t, std::int32_t& day) {
    T_Time firstOfYear;
    SetDate(firstOfYear, t.Year, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    std::int32_t dayOfT = 0;
    std::int32_t dayOfFirst = 0;
    GregorianDay(t, dayOfT);
    GregorianDay(firstOfYear, dayOfFirst);
    day = dayOfT - dayOfFirst;
}

void Date_GregDay(std::int64_t dayNumber, T_Time& t) {
    if (dayNumber < 1 || dayNumber > MaxDayNumber) {
        ConsoleEmptyLine();
        ConsoleEmptyLine();
        ConsoleWriteRecord(std::string(BlockIndent) + " GregDay = " + FormatI(dayNumber, 7) +
                           "Invalid DAY Input. Date_GregDay STOP.");
        StopProgram("Date_GregDay; ModuleComputeTime. ERR01.");
    }

    const std::int64_t q = dayNumber / 146097;
    std::int64_t r = dayNumber % 146097;
    std::int64_t k = 0;
    if (r >= 36525) {
        k = (r - 36525) / 36524 + 1;
        r = r - 36525 - (k - 1) * 36524;
    }
    const std::int64_t century = 4 * q + k;
    auto setDate = [&t](std::int64_t year, std::int64_t month, std::int64_t day) {
        t.Year = static_cast<float>(year);
        t.Month = static_cast<float>(month);
        t.Day = static_cast<float>(day);
    };
    if (r == 0) return setDate(100 * (century - 1) + 99, 12, 31);

    // Four-year groups; the first of a century not divisible by 400 has
    // 1460 days.
    std::int64_t a = 0;
    if (k != 0 && r > 1459) {
        r -= 1460;
        a = 1;
    }
    a += r / 1461;
    r %= 1461;

    // Years within the group; its first year is a leap year when the group
    // is not the first of a century or the century is divisible by 400.
    const bool firstYearLeap = a != 0 || k == 0;
    std::int64_t y = 4 * a;
    if (firstYearLeap && r == 365) {
        // 30 December of the leap year: the day is r of year y as it stands.
    } else {
        std::int64_t b = 0;
        if (r > 365 && firstYearLeap) {
            r -= 366;
            b = 1;
        }
        y += b + r / 365;
        r %= 365;
        if (r == 0) return setDate(y + 100 * century - 1, 12, 31);
    }

    const bool leap = y % 4 == 0 && (y != 0 || century % 4 == 0);
    const std::int64_t year = y + 100 * century;
    if (r < 32) return setDate(year, 1, r);
    if (r < 60) return setDate(year, 2, r - 31);
    if (leap && r == 60) return setDate(year, 2, 29);
    if (leap) r -= 1;
    for (std::int64_t month = 3; month <= 12; ++month) {
        if (LastDayOfMonth[month - 1] >= r) return setDate(year, month, r - LastDayOfMonth[month - 2]);
    }
    ConsoleEmptyLine();
    ConsoleEmptyLine();
    ConsoleEmptyLine();
    ConsoleWriteRecord(std::string(BlockIndent) + "A T T E N T I O N !!!");
    ConsoleEmptyLine();
    ConsoleWriteRecord(std::string(BlockIndent) + "An ERROR was found in routine Date_GregDay.");
    StopProgram("Date_GregDay; ModuleComputeTime. ERR02.");
}

void Calendario(T_Time& t) {
    const float year = t.Year;
    const bool leap =
        std::fmod(year, 400.0f) == 0.0f || (std::fmod(year, 4.0f) == 0.0f && std::fmod(year, 100.0f) != 0.0f);
    const std::int32_t february = leap ? 29 : 28;

    Carry(t.Second, t.Minute, 60.0f);
    Carry(t.Minute, t.Hour, 60.0f);
    Carry(t.Hour, t.Day, 24.0f);

    const float m = std::trunc(t.Month);
    if (!(m >= 1.0f && m <= 12.0f)) {
        ConsoleEmptyLine();
        ConsoleWriteRecord(FreeFormatLine()
                               .Text("Date out of bounds. Month = ")
                               .Integer(TruncateToInteger(m))
                               .Text(".")
                               .Record());
        StopProgram("Subroutine Calendario; Module moduleTime. ERR01.");
    }
    const std::int32_t length = MonthLength(static_cast<std::int32_t>(m), february);
    if (std::floor(t.Day) > static_cast<float>(length)) {
        t.Day -= static_cast<float>(length);
        t.Month += 1.0f;
    }
    if (t.Day < 1.0f) {
        std::int32_t previous = static_cast<std::int32_t>(std::floor(t.Month)) - 1;
        if (previous == 0) previous = 12;
        t.Day += static_cast<float>(MonthLength(previous, february));
        t.Month -= 1.0f;
    }
    if (t.Month > 12.0f) {
        t.Month -= 12.0f;
        t.Year += 1.0f;
    }
    if (t.Month < 1.0f) {
        t.Month += 12.0f;
        t.Year -= 1.0f;
    }
}

void ExtractDate(const T_Time& t, float* Year, float* Month, float* Day, float* Hour, float* Minute,
                 float* Second) {
    if (Year) *Year = t.Year;
    if (Month) *Month = t.Month;
    if (Day) *Day = t.Day;
    if (Hour) *Hour = t.Hour;
    if (Minute) *Minute = t.Minute;
    if (Second) *Second = t.Second;
}

void SetDate(T_Time& result, float Year, float Month, float Day, float Hour, float Minute, float Second) {
    result = T_Time{Year, Month, Day, Hour, Minute, Second};
}

void SetDateFromIntegers(T_Time& result, std::int32_t Year, std::int32_t Month, std::int32_t Day,
                         std::int32_t Hour, std::int32_t Minute, std::int32_t Second) {
    SetDate(result, static_cast<float>(Year), static_cast<float>(Month), static_cast<float>(Day),
            static_cast<float>(Hour), static_cast<float>(Minute), static_cast<float>(Second));
}

void NullTime(T_Time& result) {
    SetDate(result, NullTimeValue, NullTimeValue, NullTimeValue, NullTimeValue, NullTimeValue, NullTimeValue);
}

float HourOfDay(const T_Time& t) {
    const float hours = t.Hour + t.Minute / 60.0f + t.Second / 3600.0f;
    return hours > 24.0f ? 0.0f : hours;
}

}  // namespace morvik
