#pragma once
// Test helpers for Morvik's instance records and fatal stops.
//
// A fatal stop writes its lines to standard output and ends the process. A
// death test looks only at standard error, so the statement runs with
// standard output sent there, and the whole text must match exactly.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/InstanceProtocol.h"
#include "base/RunTime.h"

namespace morvik::test {

// A POSIX extended regular expression that matches exactly text.
inline std::string ExactRegex(std::string_view text) {
    std::string regex = "^";
    for (char c : text) {
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) regex.push_back('\\');
        regex.push_back(c);
    }
    regex.push_back('$');
    return regex;
}

// Sends standard output to standard error from here on (in a death test's
// child process).
inline void RouteStdoutToStderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

// A new instance record (any type with the lock fields) in the given lock
// state. Tests that stop the process never free it.
template <class Record>
Record* MakeRecord(Logical32 readFlag, Logical32 writeFlag, std::int32_t readers = 0,
                   std::int32_t users = 1) {
    auto* record = new Record();
    record->ReadLockFlag = readFlag;
    record->WriteLockFlag = writeFlag;
    record->Readers = readers;
    record->Users = users;
    return record;
}

}  // namespace morvik::test

// Expects statement to stop the process with a failure exit status after
// writing exactly consoleText to the console.
#define EXPECT_MORVIK_STOP(statement, consoleText) \
    EXPECT_EXIT(                                   \
        {                                          \
            ::morvik::test::RouteStdoutToStderr(); \
            statement;                             \
        },                                         \
        ::testing::ExitedWithCode(::morvik::FatalStopExitStatus), ::morvik::test::ExactRegex(consoleText))

namespace morvik::test {

// A misuse that stops the process, and the exact text it writes.
struct StopCase {
    const char* name;
    std::function<void()> action;
    std::string console;
};

inline void ExpectStops(const std::vector<StopCase>& cases) {
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_MORVIK_STOP(c.action(), c.console);
    }
}

}  // namespace morvik::test
