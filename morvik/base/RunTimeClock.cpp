/*
 * Processor time, local date and time, and uniform random numbers come from one set of sources,
 * created on first use, that each public function reads on every call. ScopedClockSources copies
 * that set, overwrites only the entries whose replacement is non-empty, and writes the copy back
 * on destruction, so nested scopes must end in reverse order. RandomWholeNumber turns the uniform
 * source into a whole number below its limit.
 */
#include "base/RunTimeClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <utility>

namespace morvik {

namespace {

double SystemProcessorTime() {
    timespec time{};
    // A failed call reports zero seconds used.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time) != 0) return 0.0;
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

DateTimeFields SystemClock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTimeFields fields;
    fields.Year = local.tm_year + 1900;
    fields.Month = local.tm_mon + 1;
    fields.Day = local.tm_mday;
    fields.Hour = local.tm_hour;
    fields.Minute = local.tm_min;
    fields.Second = local.tm_sec;
    // The millisecond field is taken from the epoch count, not from the tm fields.
    fields.Millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return fields;
}

double SystemRandom() {
    static std::mt19937_64 generator{std::random_device{}()};
    // The top 53 bits of the 64-bit draw, scaled by 2^-53, give a value in [0, 1).
    return static_cast<double>(generator() >> 11) * 0x1p-53;  // 53 random bits
}

ClockSources& Current() {
    static ClockSources sources{SystemProcessorTime, SystemClock, SystemRandom};
    return sources;
}

}  // namespace

double ProcessorTime() { return Current().ProcessorTime(); }

DateTimeFields SystemDateTime() { return Current().SystemDateTime(); }

double UniformRandom() { return Current().UniformRandom(); }

std::int32_t RandomWholeNumber(std::int32_t limit) {
    if (limit < 1) return 0;
    // Kept in range before the conversion, whatever a replaced source gives.
    const double number = std::floor(UniformRandom() * limit);
    if (!(number > 0)) return 0;  // NaN included
    // With limit 10, a draw of 0.95 gives floor(9.5) = 9. A replaced source returning 1.2 gives
    // 12, which is clamped to 9.
    return number >= limit - 1 ? limit - 1 : static_cast<std::int32_t>(number);
}

// previous_ copies the whole set before any entry changes, so the destructor also restores entries
// left unreplaced.
ScopedClockSources::ScopedClockSources(ClockSources replacements) : previous_(Current()) {
    ClockSources& current = Current();
    if (replacements.ProcessorTime) current.ProcessorTime = std::move(replacements.ProcessorTime);
    if (replacements.SystemDateTime) current.SystemDateTime = std::move(replacements.SystemDateTime);
    if (replacements.UniformRandom) current.UniformRandom = std::move(replacements.UniformRandom);
}

ScopedClockSources::~ScopedClockSources() { Current() = std::move(previous_); }

}  // namespace morvik
