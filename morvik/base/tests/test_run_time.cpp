/*
 * Tests the console writers and the fatal-stop machinery. Free-format lines gain one leading
 * blank, and records are written as given. StopProgram writes its stop text and ends the process
 * with a failure status. Inside a FatalStopScope it instead throws FatalStop, carrying the console
 * lines written since the scope opened or since the previous stop, plus an optional library reason
 * that never reaches the console. Death tests check what the ending process writes. They include a
 * function registered with SetBeforeFatalExit, which runs once after the stop text, even when a
 * stop is raised inside it or on another thread.
 */
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/RunTime.h"
#include "base/testsupport/MorvikTestSupport.h"

namespace {

using morvik::FatalStop;
using morvik::FatalStopScope;

// ConsoleWriteLine adds one leading blank, ConsoleEmptyLine writes a bare newline and
// ConsoleWriteRecord writes its text unchanged.
TEST(Console, FreeFormatLinesBeginWithOneBlank) {
    testing::internal::CaptureStdout();
    morvik::ConsoleWriteLine("Fatal error. Number of writers.");
    morvik::ConsoleEmptyLine();
    morvik::ConsoleWriteRecord("Subroutine Write_Lock; module ModuleTime. ERR02.");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " Fatal error. Number of writers.\n\nSubroutine Write_Lock; module ModuleTime. ERR02.\n");
}

// The stop text is written as a record, without the leading blank that free-format lines get.
TEST(FatalStopDeathTest, EndsTheProcessWithFailureStatusAfterTheStopText) {
    EXPECT_MORVIK_STOP(morvik::StopProgram("Subroutine KillEnterData1; module ModuleEnterData. ERR01."),
                       "Subroutine KillEnterData1; module ModuleEnterData. ERR01.\n");
}

// An empty stop text adds no line, not even an empty one, so only the earlier output appears.
TEST(FatalStopDeathTest, EmptyStopTextWritesNothing) {
    EXPECT_MORVIK_STOP(
        {
            morvik::ConsoleWriteLine("before");
            morvik::StopProgram("");
        },
        " before\n");
}

// Destroying the scope turns throwing off again, so this stop ends the process.
TEST(FatalStopDeathTest, StopEndsTheProcessAgainOnceTheScopeIsGone) {
    EXPECT_MORVIK_STOP(
        {
            { FatalStopScope scope; }
            morvik::StopProgram("after the scope");
        },
        "after the scope\n");
}

// ConsoleLines keeps each line exactly as written. Message drops the empty line, the leading blank
// and the trailing blanks, then joins the rest with newlines, and what() returns that same text.
TEST(FatalStopScopeTest, StopThrowsWithTheConsoleLinesAndNeverReturns) {
    bool returnedIntoCaller = false;
    try {
        FatalStopScope scope;
        EXPECT_TRUE(morvik::FatalStopThrows());
        morvik::ConsoleEmptyLine();
        morvik::ConsoleWriteLine("Fatal error. Number of readers.  ");
        morvik::StopProgram("Subroutine Read_Unlock; ModuleHDFOutput. ERR02.");
        returnedIntoCaller = true;
        FAIL() << "the stop returned";
    } catch (const FatalStop& stop) {
        const std::vector<std::string> expected{"", " Fatal error. Number of readers.  ",
                                                "Subroutine Read_Unlock; ModuleHDFOutput. ERR02."};
        EXPECT_EQ(stop.ConsoleLines(), expected);
        EXPECT_EQ(stop.StopText(), "Subroutine Read_Unlock; ModuleHDFOutput. ERR02.");
        EXPECT_EQ(stop.Message(),
                  "Fatal error. Number of readers.\nSubroutine Read_Unlock; ModuleHDFOutput. ERR02.");
        EXPECT_STREQ(stop.what(), stop.Message().c_str());
    }
    EXPECT_FALSE(returnedIntoCaller);
    // Once the scope is gone, stops no longer throw.
    EXPECT_FALSE(morvik::FatalStopThrows());
}

// Lines written before the scope opened, or before the first stop, are not carried by the second
// stop. Scopes nest, and the outer one stays in force after the inner one ends.
TEST(FatalStopScopeTest, LinesBeforeTheScopeOrBeforeAnEarlierStopAreNotCarried) {
    morvik::ConsoleWriteLine("outside any scope");
    FatalStopScope outer;
    morvik::ConsoleWriteLine("first");
    EXPECT_THROW(morvik::StopProgram("first stop"), FatalStop);
    try {
        FatalStopScope inner;  // scopes nest
        morvik::ConsoleWriteLine("second");
        morvik::StopProgram("second stop");
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.ConsoleLines(), (std::vector<std::string>{" second", "second stop"}));
    }
    EXPECT_TRUE(morvik::FatalStopThrows());
}

// The console lines are still written while stops throw. The library reason is kept apart: it is
// absent from the lines, the message and the console.
TEST(FatalStopScopeTest, ALibrarysReasonTravelsWithTheStopButNotToTheConsole) {
    testing::internal::CaptureStdout();
    try {
        FatalStopScope scope;
        morvik::ConsoleWriteLine("Error opening HDF File x.hdf");
        morvik::StopProgram("istat error - HDFOpenFile - ModuleHDFOutPut - Error 1", "Unable to open file");
        FAIL() << "the stop returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.LibraryReason(), "Unable to open file");
        EXPECT_EQ(stop.ConsoleLines(),
                  (std::vector<std::string>{" Error opening HDF File x.hdf",
                                            "istat error - HDFOpenFile - ModuleHDFOutPut - Error 1"}));
        EXPECT_EQ(stop.Message(),
                  "Error opening HDF File x.hdf\nistat error - HDFOpenFile - ModuleHDFOutPut - Error 1");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " Error opening HDF File x.hdf\nistat error - HDFOpenFile - ModuleHDFOutPut - Error 1\n");

    // A stop without a second argument carries an empty reason.
    try {
        FatalStopScope scope;
        morvik::StopProgram("no reason given");
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.LibraryReason(), "");
    }
}

// When the process ends, only the stop text is written, and the reason is dropped.
TEST(FatalStopDeathTest, ALibrarysReasonIsNotWrittenWhenTheProcessEnds) {
    EXPECT_MORVIK_STOP(
        morvik::StopProgram("istat error - HDFCloseFile - ModuleHDFOutPut - Error 3", "Invalid file id"),
        "istat error - HDFCloseFile - ModuleHDFOutPut - Error 3\n");
}

// Whether the thread of this process with the id given is asleep (waiting).
bool ThreadAsleep(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    const std::size_t nameEnd = text.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < text.size() && text[nameEnd + 2] == 'S';
}

// The thread that stops while the function runs on another one.
std::atomic<pid_t> secondStopper{0};

// The function set with SetBeforeFatalExit runs after the stop text, once,
// and the process then ends as before. Each case sets it in the death test's
// child only.
TEST(FatalStopDeathTest, TheFunctionSetToRunBeforeTheEndRunsOnceAfterTheStopText) {
    // The expected console text has the stop text first, then the function's output. In "a stop
    // after a scope", the caught stop still writes "inside" before the uncaught one ends the
    // process. In "a stop while it runs", the nested stop writes its text and ends the process
    // without running the function a second time.
    struct Case {
        const char* name;
        morvik::BeforeFatalExit before;
        void (*stop)();
        std::string console;
    };
    const std::vector<Case> cases{
        {"a stop", [] { morvik::ConsoleWriteLine("closing"); },
         [] { morvik::StopProgram("Subroutine ScanLine; Module ModuleEnterData. ERR01."); },
         "Subroutine ScanLine; Module ModuleEnterData. ERR01.\n closing\n"},
        {"a stop without a text", [] { morvik::ConsoleWriteLine("closing"); },
         [] { morvik::StopProgram(""); }, " closing\n"},
        {"a stop after a scope", [] { morvik::ConsoleWriteLine("closing"); },
         [] {
             try {
                 FatalStopScope scope;
                 morvik::StopProgram("inside");
             } catch (const FatalStop&) {}
             morvik::StopProgram("outside");
         },
         "inside\noutside\n closing\n"},
        // A stop raised by the function itself ends the process at once.
        {"a stop while it runs",
         [] {
             morvik::ConsoleWriteLine("closing");
             morvik::StopProgram("istat error - HDFCloseFile - ModuleHDFOutPut - Error 3");
         },
         [] { morvik::StopProgram("Sub. GetComputeTimeLimits - ModuleTime -  Error01"); },
         "Sub. GetComputeTimeLimits - ModuleTime -  Error01\n closing\n"
         "istat error - HDFCloseFile - ModuleHDFOutPut - Error 3\n"},
        // A stop on another thread while it runs waits for the end that the
        // first stop makes: it neither ends the process early nor runs it again.
        {"a stop on another thread while it runs",
         [] {
             std::thread([] {
                 secondStopper = gettid();
                 morvik::StopProgram("Subroutine ScanLine; Module ModuleEnterData. ERR01.");
             }).detach();
             while (secondStopper == 0 || !ThreadAsleep(secondStopper)) std::this_thread::yield();
             morvik::ConsoleWriteLine("closing");
         },
         [] { morvik::StopProgram("Sub. GetComputeTimeLimits - ModuleTime -  Error01"); },
         "Sub. GetComputeTimeLimits - ModuleTime -  Error01\n"
         "Subroutine ScanLine; Module ModuleEnterData. ERR01.\n closing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_MORVIK_STOP(
            {
                morvik::SetBeforeFatalExit(c.before);
                c.stop();
            },
            c.console);
    }
}

bool ranBeforeExit = false;

TEST(FatalStopScopeTest, AStopInsideAScopeDoesNotRunTheFunctionSetToRunBeforeTheEnd) {
    ranBeforeExit = false;
    // The function is cleared again at the end so that it cannot run in any later test of this
    // process.
    morvik::SetBeforeFatalExit([] { ranBeforeExit = true; });
    try {
        FatalStopScope scope;
        morvik::StopProgram("Subroutine Write_Lock; module ModuleHDFOutput. ERR02.");
    } catch (const FatalStop&) {}
    morvik::SetBeforeFatalExit(nullptr);
    // The stop was caught inside a scope, so the process did not end and the function did not run.
    EXPECT_FALSE(ranBeforeExit);
}

}  // namespace
