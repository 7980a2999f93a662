/*
 * Tests how the data file is read into the module's image and how values are looked up in it. Each
 * DataFileTest writes a file into its own temporary folder, points the module state at it and
 * reads it with readUntilClean. That helper calls OpenWaterPropertiesFile again while a read
 * reports not ok, which happens after an invalid block has been erased. Lookups go through GetData
 * with a scope (global lines, or the block of a given name) and one or more targets. The tests
 * then check the image, the found flag, the rewritten bytes, the erase log and the messages
 * captured by MessageRecorder. Files built past the line-count and size limits check the refusals.
 */
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFile.h"

#include <filesystem>
#include <fstream>

#include <sys/resource.h>

using namespace selvane;
using selvane::test::DataFileTest;
using selvane::test::readUntilClean;

namespace {

// Expected once for each block that is erased for lacking a valid name.
const std::string invalidBlockMessage =
    "A property block was found on file but has no valid name. It will be erased. Please see Log "
    "file.";

// Global lines, then two blocks: names, the keyword-belongs rule and scopes.
const std::string lookupFile =
    "DT_OUTPUT_TIME           : 3600\n"
    "OUTPUT_TIME              : 0 60\n"
    "REFERENCE_DENSITY        : 1027\n"
    "OUTPUT_TIME              : 99\n"
    "\n"
    "<beginproperty>\n"
    "FILENAME                 : a.dat\n"
    "  NAME   :  temperature  \n"
    "KL1                      : 0.1\n"
    "KL                       : .006\n"
    "M                        : 2\n"
    "SINKS_SOURCES            : PARTITION\n"
    "INTEGER                  : 2.7\n"
    "NEGATIVE                 : -0.5\n"
    "UNITS                    : \xBA"
    "C\n"
    "BOX_TIME_SERIE           : 1\n"
    "<endproperty>\n"
    "\n"
    "<beginproperty>\n"
    "NAME                     : oxygen\n"
    "TIME_SERIE               : 0\n"
    "<endproperty>\n"
    "TRAILING_GLOBAL          : 5\n";

class DataFileLookup : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        load(lookupFile);
    }
    // Returns a found value as it is and a not-found value in angle brackets, so "<default>" tells
    // a fallback apart from a found value spelled the same. value starts as "unset" and found as
    // -1, so a call that writes neither one shows up.
    std::string text(const std::string& keyword, std::int16_t scope, const std::string& name = "") {
        std::string value = "unset";
        std::int16_t found = -1;
        GetData(nullptr, nullptr, &value, keyword, "default", scope, name, found);
        return found ? value : "<" + value + ">";
    }
};

TEST_F(DataFileLookup, ImageHoldsLinesBlocksAndGlobalLines) {
    const DataFileImage& image = ModuleDataHandler_Image();
    EXPECT_EQ(image.FileLines.size(), 23u);
    ASSERT_EQ(ModuleDataHandler_GetPropertyCount(), 2);
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"temperature", "oxygen"}));
    EXPECT_EQ(image.Blocks[0].BeginLine, 5);
    EXPECT_EQ(image.Blocks[0].EndLine, 16);
    EXPECT_TRUE(image.IsGlobal(0));
    EXPECT_TRUE(image.IsGlobal(4));
    EXPECT_FALSE(image.IsGlobal(5));   // begin line
    EXPECT_FALSE(image.IsGlobal(16));  // end line
    EXPECT_TRUE(image.IsGlobal(17));
    EXPECT_TRUE(image.IsGlobal(22));
    EXPECT_EQ(image.FileLines[22], "TRAILING_GLOBAL          : 5");
}

// Keywords match only whole: DT_OUTPUT_TIME does not answer OUTPUT_TIME, KL1 does not answer KL,
// and a value such as PARTITION is no keyword. Block names are compared with case, so
// "Temperature" finds nothing. Blanks around the NAME value are trimmed. A block-scope lookup
// never sees global lines. None of these lookups shows a message, since each gives a default.
TEST_F(DataFileLookup, KeywordRulesAndScopes) {
    test::MessageRecorder recorder;
    EXPECT_EQ(text("OUTPUT_TIME", ScopeGlobal), "0 60");  // first line wins, not DT_OUTPUT_TIME
    EXPECT_EQ(text("DT_OUTPUT_TIME", ScopeGlobal), "3600");
    EXPECT_EQ(text("TRAILING_GLOBAL", ScopeGlobal), "5");  // global lines after blocks count
    EXPECT_EQ(text("NAME", ScopeGlobal), "<default>");     // block lines are not global
    EXPECT_EQ(text("M", ScopeBlock, "temperature"), "2");  // the NAME line does not belong to M
    EXPECT_EQ(text("KL", ScopeBlock, "temperature"), ".006");
    EXPECT_EQ(text("PARTITION", ScopeBlock, "temperature"), "<default>");
    EXPECT_EQ(text("UNITS", ScopeBlock, "temperature"),
              "\xBA"
              "C");
    EXPECT_EQ(text("M", ScopeBlock, "oxygen"), "<default>");
    EXPECT_EQ(text("M", ScopeBlock, "Temperature"), "<default>");
    EXPECT_EQ(text("REFERENCE_DENSITY", ScopeBlock, "temperature"), "<default>");
    EXPECT_EQ(text("REFERENCE_DENSITY", 3), "<default>");  // unknown scope finds nothing
    EXPECT_TRUE(recorder.messages.empty());
}

// The int16 target gets the value rounded down: INTEGER 2.7 gives 2, and NEGATIVE -0.5 gives -1.
TEST_F(DataFileLookup, TargetsAndFound) {
    std::int16_t integer = 99;
    float single = 99;
    std::int16_t found = -1;
    GetData(&integer, nullptr, nullptr, "INTEGER", 0, ScopeBlock, "temperature", found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(integer, 2);
    GetData(&integer, nullptr, nullptr, "NEGATIVE", 0, ScopeBlock, "temperature", found);
    EXPECT_EQ(integer, -1);
    GetData(nullptr, &single, nullptr, "KL", 0, ScopeBlock, "temperature", found);
    EXPECT_FLOAT_EQ(single, 0.006f);
    GetData(nullptr, &single, nullptr, "OUTPUT_TIME", 0, ScopeGlobal, "", found);
    EXPECT_FLOAT_EQ(single, 60);  // blanks inside the number are skipped: "0 60"

    // Two targets: found, but nothing stored.
    integer = 7;
    single = 7;
    // With two targets given, found is still set to 1, but both targets keep their 7.
    GetData(&integer, &single, nullptr, "M", 0, ScopeBlock, "temperature", found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(single, 7);
}

// When the keyword is absent, the default goes only to the first non-null target, in the order
// integer, float, string. A numeric default for a string target is written as text ("1027"). A
// text default for an integer target is converted ("2.9" gives 2). 1e9 is clamped to 32767, the
// int16 maximum.
TEST_F(DataFileLookup, DefaultGoesToTheFirstTargetGiven) {
    std::int16_t integer = 99;
    float single = 99;
    std::string value = "x";
    std::int16_t found = -1;
    GetData(&integer, &single, &value, "ABSENT", 5, ScopeGlobal, "", found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(single, 99);
    GetData(nullptr, &single, &value, "ABSENT", NotSetValue, ScopeGlobal, "", found);
    EXPECT_EQ(single, NotSetValue);
    EXPECT_EQ(value, "x");
    GetData(nullptr, nullptr, &value, "ABSENT", 1027, ScopeGlobal, "", found);
    EXPECT_EQ(value, "1027");
    GetData(&integer, nullptr, nullptr, "ABSENT", "2.9", ScopeGlobal, "", found);
    EXPECT_EQ(integer, 2);
    GetData(&integer, nullptr, nullptr, "ABSENT", 1e9, ScopeGlobal, "", found);
    EXPECT_EQ(integer, 32767);
}

// std::nullopt means there is no fallback: the target keeps 42, found is 0, and one critical
// message names the keyword.
TEST_F(DataFileLookup, MissingKeywordWithoutDefaultShowsItsMessage) {
    test::MessageRecorder recorder;
    float single = 42;
    std::int16_t found = -1;
    GetData(nullptr, &single, nullptr, "ABSENT", std::nullopt, ScopeGlobal, "", found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(single, 42);
    ASSERT_EQ(recorder.texts(), std::vector<std::string>{"ERROR Reading Keyword ABSENT Sub GetData"});
    EXPECT_EQ(recorder.messages[0].icon, MessageIcon::Critical);
}

// The 1 on BOX_TIME_SERIE makes that keyword true. TIME_SERIE stays false, since its own line
// holds 0 and the BOX_TIME_SERIE line does not count for it.
TEST_F(DataFileLookup, KeywordOnAnywhere) {
    EXPECT_FALSE(ModuleDataHandler_IsKeywordOnAnywhere("TIME_SERIE"));
    EXPECT_TRUE(ModuleDataHandler_IsKeywordOnAnywhere("BOX_TIME_SERIE"));
    EXPECT_FALSE(ModuleDataHandler_IsKeywordOnAnywhere("ABSENT"));
}

// A value is written only when exactly one pointer is given: the first gets ScopeGlobal, the
// second ScopeBlock. With both given or both null, both stay 7.
TEST(SearchScope, OnlyTheGivenArgumentIsSet) {
    std::int16_t first = 0;
    std::int16_t second = 0;
    ModuleDataHandler_SetSearchScope(&first);
    EXPECT_EQ(first, ScopeGlobal);
    ModuleDataHandler_SetSearchScope(nullptr, &second);
    EXPECT_EQ(second, ScopeBlock);
    first = 7;
    second = 7;
    ModuleDataHandler_SetSearchScope(&first, &second);
    ModuleDataHandler_SetSearchScope(nullptr, nullptr);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 7);
}

// Names are listed once per block even when they repeat. The keyword-on check looks at every
// block, so the 1 in the second block counts even though the first block's line holds 0.
TEST_F(DataFileTest, SameNameTwiceLaterBlockWinsAndKeywordOnIsTrueAfterAZeroLine) {
    load(
        "<beginproperty>\nNAME : oxygen\nM : 1\nTIME_SERIE : 0\n<endproperty>\n"
        "<beginproperty>\nNAME : oxygen\nM : 3\nTIME_SERIE : 1\n<endproperty>\n"
        "<beginproperty>\nNAME : oxygen\nKL : 3\n<endproperty>\n");
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>(3, "oxygen")));
    float m = 0;
    std::int16_t found = 0;
    GetData(nullptr, &m, nullptr, "M", 0, ScopeBlock, "oxygen", found);
    EXPECT_EQ(m, 3);  // the third block has no M: the second block's value stays
    EXPECT_TRUE(ModuleDataHandler_IsKeywordOnAnywhere("TIME_SERIE"));
}

TEST_F(DataFileTest, OneLineBlockAndEmptyFile) {
    load("<beginproperty> NAME : oxygen <endproperty>\n");
    // A one-line block has no inner line, so no name: it is erased.
    EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 0);
    EXPECT_EQ(fileBytes(), "");

    // The recorder starts only after the first load, so that load's erase message is not counted.
    // An empty file reads ok in one call and gives no lines, no blocks and no message.
    test::MessageRecorder recorder;
    load("");
    bool ok = false;
    OpenWaterPropertiesFile(ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ModuleDataHandler_Image().FileLines.empty());
    EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

// Here each read erases one nameless block and reports not ok, so two invalid blocks
// ("Temperature" with a capital is refused, and one block has no NAME line) take three calls. The
// first line, the valid block and the trailing empty line are kept.
TEST_F(DataFileTest, TwoInvalidBlocksNeedThreeReads) {
    test::MessageRecorder recorder;
    test::writeBytes(path,
                     "A : 1\n"
                     "<beginproperty>\nNAME : Temperature\n<endproperty>\n"
                     "<beginproperty>\nNAME : oxygen\n<endproperty>\n"
                     "<beginproperty>\n<endproperty>\n"
                     "\n");
    bool ok = true;
    OpenWaterPropertiesFile(ok);
    EXPECT_FALSE(ok);
    OpenWaterPropertiesFile(ok);
    EXPECT_FALSE(ok);
    OpenWaterPropertiesFile(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(recorder.texts(), std::vector<std::string>(2, invalidBlockMessage));
    EXPECT_EQ(fileBytes(), "A : 1\n<beginproperty>\nNAME : oxygen\n<endproperty>\n\n");
    EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 1);
}

// Each body lacks a valid name in its own way: no NAME line, a lowercase keyword, no colon, a name
// not accepted as written, or a first NAME line with an unaccepted value even though a later one
// is valid. Each is erased with exactly one message, and only the global line is left.
TEST_F(DataFileTest, BlocksWithoutAValidName) {
    const char* bodies[] = {
        "<beginproperty>\n<endproperty>\n",
        "<beginproperty>\nname : oxygen\n<endproperty>\n",
        "<beginproperty>\nNAME oxygen\n<endproperty>\n",
        "<beginproperty>\nNAME : Temperature\n<endproperty>\n",
        "<beginproperty>\nNAME : nonsense\nNAME : oxygen\n<endproperty>\n",
    };
    for (const char* body : bodies) {
        test::MessageRecorder recorder;
        load(std::string("G : 1\n") + body);
        EXPECT_EQ(recorder.texts(), std::vector<std::string>{invalidBlockMessage}) << body;
        EXPECT_EQ(fileBytes(), "G : 1\n") << body;
    }
}

// A begin line without an end line takes every line from itself to the end of the file. Its line
// number in the message counts from one (here 6), and the empty line before it stays. The erased
// lines go to the log, with a line end added after "last line".
TEST_F(DataFileTest, BeginLineWithoutEndLineIsErasedWithItsOwnMessage) {
    test::MessageRecorder recorder;
    const std::string valid = "<beginproperty>\nNAME : oxygen\n<endproperty>\n";
    load("G : 1\n" + valid + "\n<beginproperty>\nNAME : salinity\nM : 2\n\nlast line");
    ASSERT_EQ(recorder.texts().size(), 1u);
    EXPECT_EQ(recorder.texts()[0],
              "The property block that begins on line 6 has no \"<endproperty>\" line. Its lines "
              "up to the end of the file will be erased. Please see Log file.");
    EXPECT_EQ(recorder.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fileBytes(), "G : 1\n" + valid + "\n");
    const std::string log = test::readBytes(logPath());
    EXPECT_NE(log.find("\n\n<beginproperty>\nNAME : salinity\nM : 2\n\nlast line\n\n"), std::string::npos)
        << log;
    EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 1);
}

// Each of the four paths gives one message in a single call. Nothing can be erased, so ok comes at
// once, the image stays empty and no block is listed. Every message ends with the same
// could-not-be-read sentence.
TEST_F(DataFileTest, UnreadableFilesGiveAMessageAndAnEmptyImage) {
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"", "No file was given: the file path is empty."},
        {folder + "none.dat", "The file \"" + folder + "none.dat\" does not exist."},
        {folder + "no/a.dat", "The folder of the file \"" + folder + "no/a.dat\" does not exist."},
        {folder, "\"" + folder + "\" is not a file."},
    };
    for (const Case& c : cases) {
        test::MessageRecorder recorder;
        ModuleProperty_SetDataFilePath(c.path);
        EXPECT_EQ(readUntilClean(), 1) << c.path;
        ASSERT_EQ(recorder.texts().size(), 1u) << c.path;
        EXPECT_EQ(recorder.texts()[0], c.message + " The water properties data file could not be read.");
        EXPECT_TRUE(ModuleDataHandler_Image().FileLines.empty());
        EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 0);
    }
}

TEST_F(DataFileTest, TooManyLinesIsRefusedAndNeverRewritten) {
    std::string bytes;
    for (int i = 0; i < MaxDataFileLines + 1; ++i) bytes += "G : 1\n";
    load(bytes);
    // load has already read the file once. Starting the recorder afterwards shows that the
    // refusal, with its message, comes again on the next read.
    test::MessageRecorder recorder;
    EXPECT_EQ(readUntilClean(), 1);
    ASSERT_EQ(recorder.texts().size(), 1u);
    // MaxDataFileLines + 1 lines is reported as 32768. The empty, non-writable image is what keeps
    // later rewrites from touching the file.
    EXPECT_NE(recorder.texts()[0].find("has 32768 lines, more than the 32767"), std::string::npos);
    EXPECT_TRUE(ModuleDataHandler_Image().FileLines.empty());
    EXPECT_FALSE(ModuleDataHandler_Image().Writable);
}

// While it lives, the process may take at most Extra bytes of address space
// beyond what it holds now: allocations past that fail.
class AddressSpaceLimit {
public:
    // Changes only the soft limit, to the present size plus extra. The hard limit stays as it was,
    // so the destructor can restore the earlier soft limit.
    explicit AddressSpaceLimit(rlim_t extra) {
        getrlimit(RLIMIT_AS, &previous);
        rlimit limited = previous;
        limited.rlim_cur = currentSize() + extra;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &previous); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    // VmSize in /proc/self/status is given in kilobytes and is converted to bytes here. If the
    // entry is not found this returns 0, and the limit becomes extra alone.
    static rlim_t currentSize() {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word)
            if (word == "VmSize:") {
                rlim_t kilobytes = 0;
                status >> kilobytes;
                return kilobytes * 1024;
            }
        return 0;
    }
    rlimit previous{};
};

TEST_F(DataFileTest, FileOfMillionsOfLinesIsRefusedWithoutTakingItsLinesApart) {
    // 20 MB of line ends: taking them apart would need well over a gigabyte.
    test::writeBytes(path, std::string(20'000'000, '\n'));
    test::MessageRecorder recorder;
    {
        // 512u << 20 is 512 MiB beyond the present size. The limit ends at the closing brace,
        // before the asserts run.
        AddressSpaceLimit limit(512u << 20);
        EXPECT_EQ(readUntilClean(), 1);
    }
    ASSERT_EQ(recorder.texts().size(), 1u);
    // The count in the message is the number of line ends, 20000000, so the file was counted
    // rather than refused for its size.
    EXPECT_NE(recorder.texts()[0].find("has 20000000 lines, more than the 32767"), std::string::npos)
        << recorder.texts()[0];
    EXPECT_TRUE(ModuleDataHandler_Image().FileLines.empty());
    EXPECT_FALSE(ModuleDataHandler_Image().Writable);
}

// A file one byte over MaxTextFileBytes is refused by its size alone, with its own message. The
// final size check shows it was not rewritten either.
TEST_F(DataFileTest, HugeFileIsRefusedWithoutBeingReadOrRewritten) {
    test::writeBytes(path, "G : 1\n");
    std::filesystem::resize_file(path, MaxTextFileBytes + 1);  // sparse: no real disk use
    test::MessageRecorder recorder;
    EXPECT_EQ(readUntilClean(), 1);
    ASSERT_EQ(recorder.texts().size(), 1u);
    EXPECT_EQ(recorder.texts()[0], "The file \"" + path +
                                       "\" is too large to be read. The water properties data "
                                       "file could not be read.");
    EXPECT_FALSE(ModuleDataHandler_Image().Writable);
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(MaxTextFileBytes + 1));
}

// Carriage returns are stripped from each line, so M reads back as "2". The image records CRLF as
// the file's line ending.
TEST_F(DataFileTest, CrlfFileReadsWithoutCarriageReturns) {
    load("G : 1\r\n<beginproperty>\r\nNAME : oxygen\r\nM : 2\r\n<endproperty>\r\n");
    EXPECT_EQ(ModuleDataHandler_Image().Ending, LineEnd::CRLF);
    std::string value;
    std::int16_t found = 0;
    GetData(nullptr, nullptr, &value, "M", "", ScopeBlock, "oxygen", found);
    EXPECT_EQ(value, "2");
}

}  // namespace
