#pragma once
// The run-time clock services: the processor time of the process, the
// system date and time, and a uniform random source.
//
// Each service can be replaced for a test with ScopedClockSources, so that a
// progress report or a block-client number is predictable:
//     morvik::ScopedClockSources fake({.ProcessorTime = [] { return 100.0; }});
// The replacement holds until the object is destroyed; scopes nest.

#include <cstdint>
#include <functional>

namespace morvik {

// A local date and time as the system clock gives it.
struct DateTimeFields {
    int Year = 0;
    int Month = 0;   // 1 to 12
    int Day = 0;     // 1 to 31
    int Hour = 0;    // 0 to 23
    int Minute = 0;  // 0 to 59
    int Second = 0;  // 0 to 60
    int Millisecond = 0;
};

// Processor time used by the process so far, in seconds.
double ProcessorTime();
// The current local date and time.
DateTimeFields SystemDateTime();
// A uniform random number in [0, 1).
double UniformRandom();
// A whole number from 0 to limit - 1: the whole part of UniformRandom()
// times limit (0 when limit is below 1).
std::int32_t RandomWholeNumber(std::int32_t limit);

// Replacements for the services; an empty function keeps the current one.
struct ClockSources {
    std::function<double()> ProcessorTime = {};
    std::function<DateTimeFields()> SystemDateTime = {};
    std::function<double()> UniformRandom = {};
};

// Installs the given replacements for its lifetime.
class ScopedClockSources {
public:
    explicit ScopedClockSources(ClockSources replacements);
    ~ScopedClockSources();
    ScopedClockSources(const ScopedClockSources&) = delete;
    ScopedClockSources& operator=(const ScopedClockSources&) = delete;

private:
    ClockSources previous_;
};

}  // namespace morvik
