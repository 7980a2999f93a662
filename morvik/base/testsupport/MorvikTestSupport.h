#pragma once
// Test helpers for Morvik's fatal stops.
//
// A fatal stop writes its lines to standard output and ends the process. A
// death test looks only at standard error, so the statement runs with
// standard output sent there, and the whole text must match exactly.

#include <cstdio>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/RunTime.h"

namespace morvik::test {

// A POSIX extended regular expression that matches exactly text.
inline std::string ExactRegex(std::string_view text)
{
    std::string regex = "^";
    for (char c : text) {
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos)
            regex.push_back('\\');
        regex.push_back(c);
    }
    regex.push_back('$');
    return regex;
}

// Sends standard output to standard error from here on (in a death test's
// child process).
inline void RouteStdoutToStderr()
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

} // namespace morvik::test

// Expects statement to stop the process with a failure exit status after
// writing exactly consoleText to the console.
#define EXPECT_MORVIK_STOP(statement, consoleText)                                                       \
    EXPECT_EXIT(                                                                                         \
        {                                                                                                \
            ::morvik::test::RouteStdoutToStderr();                                                       \
            statement;                                                                                   \
        },                                                                                               \
        ::testing::ExitedWithCode(::morvik::kFatalStopExitStatus), ::morvik::test::ExactRegex(consoleText))
