/*
 * Checks how ModuleMain_ParseCommandLine turns an argument list into a data-file path, an
 * end-at-once flag and shown messages. Each table row gives the arguments with the expected path
 * and the exact message texts, and a MessageRecorder captures every message shown while the row
 * runs. Two further tests cover an empty argument list and an unknown switch when a path was
 * already set. The last table checks that the folder derived from the data-file path is the text
 * up to its last forward slash.
 */
#include "MessageRecorder.h"
#include "datafile/ModuleMain.h"
#include "datafile/PropertyRecords.h"

#include <gtest/gtest.h>

using namespace selvane;

namespace {

// One table row: the arguments, the path expected afterwards, and the message texts expected in
// order.
struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string path;
    std::vector<std::string> messages;
};

// Compared whole against the one message shown for an empty argument list, so any change to its
// wording must be made here too.
const std::string notFromMainInterface =
    "You have tried to run this executable without using the main Tavro graphical user "
    "interface. The WaterProperties input data file editing can only be done from the main "
    "interface.";

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesThePathAndTheMessages) {
    const CommandLineCase& c = GetParam();
    test::MessageRecorder recorder;
    std::string path;
    // Starts true so that the later EXPECT_FALSE shows the parser clears the flag for a non-empty
    // list, not just that it left it alone.
    bool endAtOnce = true;
    ModuleMain_ParseCommandLine(c.arguments, path, endAtOnce);
    EXPECT_EQ(path, c.path);
    EXPECT_FALSE(endAtOnce);
    EXPECT_EQ(recorder.texts(), c.messages);
    // Every message from a non-empty list must be a critical box with only an Ok button and the
    // fixed caption.
    for (const auto& m : recorder.messages) {
        EXPECT_EQ(m.icon, MessageIcon::Critical);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_EQ(m.caption, "Tavro Selvane");
    }
}

// Switches are taken with - or / in either case, and -d is accepted and ignored. A value after -f
// that is itself a switch, or a lone dash, gives "Invalid filename.". A later -f replaces an
// earlier path. An unknown token stops parsing and keeps the path found so far: in the "extra" row
// the second -f is never reached. Paths with blanks are kept whole.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(
        CommandLineCase{{"-f", "/home/user/WaterProperties.dat"}, "/home/user/WaterProperties.dat", {}},
        CommandLineCase{{"/F", "x.dat"}, "x.dat", {}},
        CommandLineCase{{"-F", "Data/Mixed.DAT"}, "Data/Mixed.DAT", {}},
        CommandLineCase{{"-d", "-f", "/a/b.dat"}, "/a/b.dat", {}},
        CommandLineCase{{"/D", "/f", "/a/b.dat", "-D"}, "/a/b.dat", {}},
        CommandLineCase{{"-f"}, "", {"Filename not specified."}},
        CommandLineCase{{"-f", "-d"}, "", {"Invalid filename."}},
        CommandLineCase{{"-f", "/D"}, "", {"Invalid filename."}},
        CommandLineCase{{"-f", "-"}, "", {"Invalid filename."}},
        CommandLineCase{{"-x"}, "", {"Invalid argument: -x"}},
        CommandLineCase{{"-f", "/a/b.dat", "extra", "-f", "/c.dat"}, "/a/b.dat", {"Invalid argument: extra"}},
        CommandLineCase{{"-f", "/a/b.dat", "-f", "/c/d.dat"}, "/c/d.dat", {}},
        CommandLineCase{{"-f", "/a/b.dat", "-f"}, "/a/b.dat", {"Filename not specified."}},
        // An empty argument after -f is taken as the path, like an empty token.
        CommandLineCase{{"-f", "", "/a/b.dat"}, "", {"Invalid argument: /a/b.dat"}},
        CommandLineCase{{"-f", "/my data/b.dat"}, "/my data/b.dat", {}}));

// With no arguments, the parser shows its single message, asks the caller to end at once and
// leaves the path untouched.
TEST(CommandLineEmpty, EndsAtOnceAfterItsMessage) {
    test::MessageRecorder recorder;
    std::string path = "unchanged";
    bool endAtOnce = false;
    ModuleMain_ParseCommandLine({}, path, endAtOnce);
    EXPECT_TRUE(endAtOnce);
    EXPECT_EQ(path, "unchanged");
    ASSERT_EQ(recorder.texts(), std::vector<std::string>{notFromMainInterface});
    EXPECT_EQ(recorder.messages[0].icon, MessageIcon::Critical);
}

// An unknown switch stops parsing without asking to end, and a path set before the call is not
// cleared.
TEST(CommandLineEmpty, AnEarlierPathIsKeptWhenParsingStops) {
    test::MessageRecorder recorder;
    std::string path = "/kept.dat";
    bool endAtOnce = false;
    ModuleMain_ParseCommandLine({"-q"}, path, endAtOnce);
    EXPECT_EQ(path, "/kept.dat");
    EXPECT_FALSE(endAtOnce);
}

struct FolderCase {
    std::string path;
    std::string folder;
};

class DataFolder : public ::testing::TestWithParam<FolderCase> {};

// Only / separates folders: a bare name, an empty path and a path written with backslashes all
// give an empty folder.
TEST_P(DataFolder, IsThePathUpToItsLastSlash) {
    ModuleProperty_SetDataFilePath(GetParam().path);
    EXPECT_EQ(ModuleProperty_GetDataFilePath(), GetParam().path);
    EXPECT_EQ(ModuleProperty_GetDataFolder(), GetParam().folder);
    // No fixture resets the module state here, so each row does it itself before the next row sets
    // its path.
    ModuleProperty_Reset();
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolder,
                         ::testing::Values(FolderCase{"/home/user/WaterProperties.dat", "/home/user/"},
                                           FolderCase{"file.dat", ""}, FolderCase{"/file.dat", "/"},
                                           FolderCase{"", ""}, FolderCase{"D:\\a\\b\\file.dat", ""}));

}  // namespace
