#pragma once
// ModuleTime's date-time value T_Time: six single-precision reals (year,
// month, day, hour, minute, second), kept as given and normalised only on
// demand by Calendario. Comparisons look at the fields as stored; the
// arithmetic and the day numbers work on normalised instants.
//
// Day numbers count days from 1 January of the year 0 (day 1) of the
// proleptic Gregorian calendar, so 1 January 2000 is day 730486. They are
// 32-bit: the years that have them run from 100 to 5879599.
//
// An invalid instant (an unset one, a month out of range, a date that does
// not normalise to itself) stops the program with its console lines.

#include <cstdint>

namespace morvik {

// Every field of an instant that was never set.
inline constexpr float UnsetTimeValue = -9.9E+15f;
// Every field of a null instant (NullTime).
inline constexpr float NullTimeValue = -9999999.0f;

// The last century that has day numbers, and the day number of its last day
// (31 December 5879599); GregorianDay and Date_GregDay stop beyond them.
inline constexpr std::int64_t MaxCentury = 58795;
inline constexpr std::int64_t MaxDayNumber = 36524 * (MaxCentury + 1) + (MaxCentury + 4) / 4;
static_assert(MaxDayNumber <= INT32_MAX);

struct T_Time {
    float Year = UnsetTimeValue;
    float Month = UnsetTimeValue;
    float Day = UnsetTimeValue;
    float Hour = UnsetTimeValue;
    float Minute = UnsetTimeValue;
    float Second = UnsetTimeValue;
};

// Lexicographic comparisons of the six fields as stored, year first; no
// normalisation, so 2000-01-01 25:00:00 is earlier than 2000-01-02 00:00:00.
bool TimeLess(const T_Time& a, const T_Time& b);
bool TimeGreater(const T_Time& a, const T_Time& b);
bool TimeGreaterEqual(const T_Time& a, const T_Time& b);  // greater, or all six equal
bool TimeLessEqual(const T_Time& a, const T_Time& b);     // less, or all six equal
bool TimeEqual(const T_Time& a, const T_Time& b);
bool TimeNotEqual(const T_Time& a, const T_Time& b);

inline bool operator<(const T_Time& a, const T_Time& b) { return TimeLess(a, b); }
inline bool operator>(const T_Time& a, const T_Time& b) { return TimeGreater(a, b); }
inline bool operator>=(const T_Time& a, const T_Time& b) { return TimeGreaterEqual(a, b); }
inline bool operator<=(const T_Time& a, const T_Time& b) { return TimeLessEqual(a, b); }
inline bool operator==(const T_Time& a, const T_Time& b) { return TimeEqual(a, b); }
inline bool operator!=(const T_Time& a, const T_Time& b) { return TimeNotEqual(a, b); }

// dst := src (dst is unset first, then the six fields are copied).
void CopyTime(T_Time& dst, const T_Time& src);

// t + seconds, normalised by Calendario. The seconds are taken in single
// precision whatever their type. Whole days (a day or more either way) move
// through the day number; the rest is added to the seconds and carried by
// Calendario. Adding a day or more needs a normalised t (otherwise the
// program stops in GregorianDay); taking a day or more normalises t first
// with one Calendario, so 2000-01-01 00:00:75 - 86400 s is
// 1999-12-31 00:01:15, and stops only when that leaves t unnormalised.
T_Time operator+(const T_Time& t, float seconds);
inline T_Time operator+(const T_Time& t, std::int32_t seconds) { return t + static_cast<float>(seconds); }
inline T_Time operator+(const T_Time& t, double seconds) { return t + static_cast<float>(seconds); }

// a - b in seconds, single precision. Both must have a day number.
float TimeDifference(const T_Time& a, const T_Time& b);
inline float operator-(const T_Time& a, const T_Time& b) { return TimeDifference(a, b); }

// The day number of t's date; t must be normalised, its year from 100 to
// 5879599.
void GregorianDay(const T_Time& t, std::int32_t& day);
// Days since 1 January of t's year: 0 for 1 January.
void DayOfYear(const T_Time& t, std::int32_t& day);
// Sets t's year, month and day from a day number from 1 to MaxDayNumber;
// hour, minute and second are left as they are.
void Date_GregDay(std::int64_t dayNumber, T_Time& t);
// Normalises t in place: seconds, minutes and hours carried into the day,
// the day and month corrected by at most one month.
void Calendario(T_Time& t);

// Copies each requested field.
void ExtractDate(const T_Time& t, float* Year = nullptr, float* Month = nullptr, float* Day = nullptr,
                 float* Hour = nullptr, float* Minute = nullptr, float* Second = nullptr);
void SetDate(T_Time& result, float Year, float Month, float Day, float Hour, float Minute, float Second);
void SetDateFromIntegers(T_Time& result, std::int32_t Year, std::int32_t Month, std::int32_t Day,
                         std::int32_t Hour, std::int32_t Minute, std::int32_t Second);
// Every field NullTimeValue.
void NullTime(T_Time& result);
// hour + minute / 60 + second / 3600; 0 when that exceeds 24.
float HourOfDay(const T_Time& t);

}  // namespace morvik
