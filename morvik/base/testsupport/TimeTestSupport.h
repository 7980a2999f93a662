#pragma once
// Test helpers for the time module: instants written as dates, shown as
// their six fields, and the console lines of a fatal stop.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/RunTime.h"
#include "base/TimeValue.h"

namespace morvik::test {

inline T_Time Date(float year, float month, float day, float hour = 0, float minute = 0, float second = 0) {
    T_Time t;
    SetDate(t, year, month, day, hour, minute, second);
    return t;
}

// The six fields, for comparisons that show both sides.
inline std::string Text(const T_Time& t) {
    return testing::PrintToString(std::vector<float>{t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second});
}

// Runs action inside a stop scope and returns the console lines of its stop,
// the stop text last; fails the test when it does not stop.
inline std::vector<std::string> StopLines(const std::function<void()>& action) {
    FatalStopScope scope;
    try {
        action();
    } catch (const FatalStop& stop) {
        return stop.ConsoleLines();
    }
    ADD_FAILURE() << "no stop";
    return {};
}

}  // namespace morvik::test

#define EXPECT_TIME_EQ(actual, expected) \
    EXPECT_EQ(::morvik::test::Text(actual), ::morvik::test::Text(expected))
