/*
 * Checks UnitsManager's two requests. With 1, it writes into unit the lowest unconnected unit
 * number from 8 up, without connecting that unit. With 0, it closes the unit. A close that cannot
 * happen writes a warning naming the unit and leaves STAT at 14. A missing STAT adds its own
 * warning to every call, and any other request stops the process. Console text is captured and
 * compared whole, so wording and line breaks matter.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "base/RunTimeUnits.h"
#include "base/UnitsManager.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/ScratchDirectory.h"

namespace {

using morvik::OpenAction;
using morvik::OpenStatus;
using morvik::UnitsManager;
using morvik::test::ScratchDirectory;
namespace IoStat = morvik::IoStat;

// The console text that action writes.
template <class Action>
std::string ConsoleOf(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

TEST(UnitsManager, HandsOutTheFirstUnconnectedUnitFromEight) {
    ScratchDirectory scratch;
    std::int32_t unit = -1;
    std::int32_t stat = -1;
    UnitsManager(unit, 1, &stat);
    EXPECT_EQ(unit, 8);
    EXPECT_EQ(stat, 0);
    std::int32_t again = -1;
    UnitsManager(again, 1, &stat);
    EXPECT_EQ(again, 8);  // nothing is reserved before the open

    ASSERT_EQ(morvik::OpenUnit(8, scratch.File("a"), OpenStatus::New), IoStat::Ok);
    ASSERT_EQ(morvik::OpenUnit(9, scratch.File("b"), OpenStatus::New), IoStat::Ok);
    // Unit 10 is left free between connected units, so the next request shows the search takes the
    // lowest gap rather than one past the highest connected unit.
    ASSERT_EQ(morvik::OpenUnit(11, scratch.File("c"), OpenStatus::New), IoStat::Ok);
    UnitsManager(unit, 1, &stat);
    EXPECT_EQ(unit, 10);
    ASSERT_EQ(morvik::OpenUnit(10, scratch.File("d"), OpenStatus::New), IoStat::Ok);
    UnitsManager(unit, 1, &stat);
    // With 8 to 11 all connected, the search moves on to 12.
    EXPECT_EQ(unit, 12);
    // Closing 8 to 11 leaves them unconnected for the tests that follow, which open unit 8
    // themselves.
    for (std::int32_t open : {8, 9, 10, 11}) {
        UnitsManager(open, 0, &stat);
        EXPECT_EQ(stat, 0);
    }
}

TEST(UnitsManager, ClosesAConnectedUnitSilentlyAndKeepsTheFile) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("kept.txt");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::Write), IoStat::Ok);
    ASSERT_EQ(morvik::WriteRecord(8, "kept"), IoStat::Ok);
    std::int32_t unit = 8;
    std::int32_t stat = -1;
    // A successful close writes nothing to the console.
    EXPECT_EQ(ConsoleOf([&] { UnitsManager(unit, 0, &stat); }), "");
    EXPECT_EQ(stat, 0);
    EXPECT_FALSE(morvik::IsUnitConnected(8));
    // Closing disconnects the unit but does not delete its file.
    EXPECT_TRUE(morvik::FileExists(path));
}

TEST(UnitsManager, WarnsWhenAUnitCannotBeClosed) {
    struct Case {
        const char* name;
        std::int32_t unit;
        std::string console;
    };
    // Writes to /dev/full are accepted into the buffer but fail with no space when flushed, which
    // makes the later close of unit 20 fail.
    ASSERT_EQ(morvik::OpenUnit(20, "/dev/full", OpenStatus::Old, OpenAction::Write), IoStat::Ok);
    ASSERT_EQ(morvik::WriteRecord(20, "does not reach the disk"), IoStat::Ok);
    const Case cases[] = {
        {"not connected", 12,
         "\n Error closing file unit 12\n The unit is already closed.\n"
         " SUBROUTINE UnitsManager; module ModuleEnterData. WRN03.\n"},
        {"close failed", 20,
         "\n Error closing file unit 20\n SUBROUTINE UnitsManager; module ModuleEnterData. WRN04.\n"},
        {"standard output", 6,
         "\n Error closing file unit 6\n Standard input and output are never closed.\n"
         " SUBROUTINE UnitsManager; module ModuleEnterData. WRN04.\n"},
        {"standard input", 5,
         "\n Error closing file unit 5\n Standard input and output are never closed.\n"
         " SUBROUTINE UnitsManager; module ModuleEnterData. WRN04.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t unit = c.unit;
        std::int32_t stat = -1;
        EXPECT_EQ(ConsoleOf([&] { UnitsManager(unit, 0, &stat); }), c.console);
        // Every kind of failure, including the refused standard units, gives STAT 14 and leaves
        // the unit number as passed.
        EXPECT_EQ(stat, 14);
        EXPECT_EQ(unit, c.unit);
    }
    // Units 5 and 6 stay connected after the refusal, while unit 20 ends up disconnected even
    // though its close reported an error.
    EXPECT_TRUE(morvik::IsUnitConnected(5));
    EXPECT_TRUE(morvik::IsUnitConnected(6));
    EXPECT_FALSE(morvik::IsUnitConnected(20));
}

TEST(UnitsManager, WithoutStatItWarnsAndStillDoesTheWork) {
    ScratchDirectory scratch;
    const std::string warning =
        "\n Method UnitsManager called without optional integer STAT.\n"
        " This is important to implement exception handling.\n"
        " SUBROUTINE UnitsManager; module ModuleEnterData. WRN01.\n\n";
    std::int32_t unit = -1;
    // Without STAT, each call writes the warning first and then still does its work, here handing
    // out unit 8.
    EXPECT_EQ(ConsoleOf([&] { UnitsManager(unit, 1); }), warning);
    EXPECT_EQ(unit, 8);
    ASSERT_EQ(morvik::OpenUnit(unit, scratch.File("x"), OpenStatus::New), IoStat::Ok);
    EXPECT_EQ(ConsoleOf([&] { UnitsManager(unit, 0); }), warning);
    EXPECT_FALSE(morvik::IsUnitConnected(8));
}

TEST(UnitsManagerDeathTest, AnyOtherRequestStopsTheProgram) {
    std::int32_t unit = 8;
    std::int32_t stat = 0;
    // Each statement runs in its own child process, so the first stop does not keep the second
    // from being checked. Unlike the warnings, the stop text's last line has no leading space.
    EXPECT_MORVIK_STOP(UnitsManager(unit, 2, &stat),
                       "\n OPENCLOSE must be 0 or 1.\n OPENCLOSE is 2\n"
                       "SUBROUTINE UnitsManager; module ModuleEnterData. ERR01.\n");
    EXPECT_MORVIK_STOP(UnitsManager(unit, -1, &stat),
                       "\n OPENCLOSE must be 0 or 1.\n OPENCLOSE is -1\n"
                       "SUBROUTINE UnitsManager; module ModuleEnterData. ERR01.\n");
}

}  // namespace
