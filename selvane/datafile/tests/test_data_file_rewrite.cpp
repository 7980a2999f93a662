/*
 * Tests the calls that change the data file: setting or removing a global keyword, replacing or
 * removing a property block, and writing one keyword line. Most changes rewrite the whole file in
 * a normalised form and then read the image again, and the tests compare the exact bytes written.
 * A global rewrite puts global lines first, then an empty line, then each block followed by an
 * empty line. Other tests check that line endings and high bytes survive, that a failed write
 * leaves the original, that permissions are kept and that a file refused on reading is never
 * written. The EraseLog fixture checks the log of erased blocks.
 */
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFileRewrite.h"

#include <QDir>

#include <sys/stat.h>
#include <regex>

using namespace selvane;
using selvane::test::DataFileTest;

namespace {

// Builds lines exactly as the writer does, so expected bytes follow its padding.
std::string kw(const std::string& keyword, const std::string& value) {
    return ModuleDataHandler_BuildKeywordLine(keyword, value);
}

const std::string blockT =
    "<beginproperty>\nNAME : temperature\nUNITS : \xBA"
    "C\n<endproperty>\n";
const std::string blockS = "<beginproperty>\nNAME : salinity\n<endproperty>\n";
const std::string blockO = "<beginproperty>\nNAME : oxygen\n<endproperty>\n";

// Keywords shorter than 25 characters are padded with blanks to 25 before ": ". A longer keyword
// gets no padding, so 27 K's are followed straight by ": ".
TEST(KeywordLineAsWritten, PadsTheKeywordToTwentyFiveCharacters) {
    EXPECT_EQ(kw("REFERENCE_DENSITY", "1027"), "REFERENCE_DENSITY        : 1027");
    EXPECT_EQ(kw("NAME", "temperature"), "NAME                     : temperature");
    EXPECT_EQ(kw("", ""), std::string(25, ' ') + ": ");
    EXPECT_EQ(kw(std::string(27, 'K'), "1"), std::string(27, 'K') + ": 1");
}

// The DENSITY_METHOD line is replaced where it stands among the global lines. Globals found after
// a block (DENSITY_METHOD, B) move up above the blocks, and empty global lines are dropped. A
// keyword not yet present then goes in as the very first line.
TEST_F(DataFileTest, SetGlobalKeywordReplacesInPlaceAndMovesGlobalsAboveTheBlocks) {
    load("A : 1\n" + blockT + "\nDENSITY_METHOD : 3\n\n" + blockS + "B : 2\n");
    ModuleDataHandler_SetGlobalKeyword("DENSITY_METHOD", "2");
    EXPECT_EQ(fileBytes(),
              "A : 1\n" + kw("DENSITY_METHOD", "2") + "\nB : 2\n\n" + blockT + "\n" + blockS + "\n");
    EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 2);  // the image was read again

    ModuleDataHandler_SetGlobalKeyword("REFERENCE_DENSITY", "1027");
    EXPECT_EQ(fileBytes(), "REFERENCE_DENSITY        : 1027\nA : 1\n" + kw("DENSITY_METHOD", "2") +
                               "\nB : 2\n\n" + blockT + "\n" + blockS + "\n");
}

// On an empty file the first setting comes out after an empty line. The next rewrite puts the new
// keyword first, then the earlier one, then the empty separator.
TEST_F(DataFileTest, TwoSettingsOnAnEmptyFile) {
    load("");
    ModuleDataHandler_SetGlobalKeyword("FIRST", "1");
    EXPECT_EQ(fileBytes(), "\n" + kw("FIRST", "1") + "\n");
    ModuleDataHandler_SetGlobalKeyword("SECOND", "2");
    EXPECT_EQ(fileBytes(), kw("SECOND", "2") + "\n" + kw("FIRST", "1") + "\n\n");
}

// With only blocks in the file, the first setting is appended at the end after an empty line. The
// next setting normalises, so both globals end up above the blocks, newest first.
TEST_F(DataFileTest, SettingInAFileOfBlocksOnlyAppendsThenMovesUpOnTheNextRewrite) {
    load(blockT + "\n" + blockO);
    ModuleDataHandler_SetGlobalKeyword("FIRST", "1");
    EXPECT_EQ(fileBytes(), blockT + "\n" + blockO + "\n" + kw("FIRST", "1") + "\n");
    ModuleDataHandler_SetGlobalKeyword("SECOND", "2");
    EXPECT_EQ(fileBytes(),
              kw("SECOND", "2") + "\n" + kw("FIRST", "1") + "\n\n" + blockT + "\n" + blockO + "\n");
}

// The last line has no line end. The append still gives it one and adds the empty separator before
// the new keyword.
TEST_F(DataFileTest, AppendAfterALastLineWithoutLineEndKeepsTheEmptyLine) {
    load(blockO.substr(0, blockO.size() - 1));
    ModuleDataHandler_SetGlobalKeyword("FIRST", "1");
    EXPECT_EQ(fileBytes(), blockO + "\n" + kw("FIRST", "1") + "\n");
}

// Removing the only global line leaves the empty separator ahead of the blocks, each of which is
// then followed by an empty line.
TEST_F(DataFileTest, RemoveGlobalKeyword) {
    load("ONLY : 1\n" + blockT + blockS);
    ModuleDataHandler_RemoveGlobalKeyword("ONLY");
    EXPECT_EQ(fileBytes(), "\n" + blockT + "\n" + blockS + "\n");

    // A keyword that no global line holds (here only a block line) writes nothing.
    const std::string untidy = "A : 1\n\n\n" + blockT + "  \nNAME : x\n";
    load(untidy);
    ModuleDataHandler_RemoveGlobalKeyword("UNITS");
    ModuleDataHandler_RemoveGlobalKeyword("ABSENT");
    EXPECT_EQ(fileBytes(), untidy);

    // Only the first global line of the keyword goes.
    load("K : 1\nA : 2\nK : 3\n");
    // With K on two global lines, the first K goes and A and the later K are written back,
    // followed by the separator.
    ModuleDataHandler_RemoveGlobalKeyword("K");
    EXPECT_EQ(fileBytes(), "A : 2\nK : 3\n\n");
}

// The old temperature block is dropped where it stood and the new lines become the last block, so
// names come back as salinity, oxygen, temperature. Unlike a global rewrite, H stays between the
// blocks. The expected bytes show how empty lines are rebuilt around each part.
TEST_F(DataFileTest, ReplacingTheFirstOfThreeBlocksMovesItToTheEnd) {
    load("G : 1\n\n\n" + blockT + blockS + "\n\nH : 2\n" + blockO);
    const std::vector<std::string> newBlock = {"<beginproperty>", kw("NAME", "temperature"),
                                               kw("UNITS",
                                                  "\xBA"
                                                  "C"),
                                               "<endproperty>"};
    ModuleDataHandler_ReplacePropertyBlock("temperature", newBlock);
    EXPECT_EQ(fileBytes(), "G : 1\n\n" + blockS + "H : 2\n\n" + blockO + "\n<beginproperty>\n" +
                               kw("NAME", "temperature") + "\n" +
                               kw("UNITS",
                                  "\xBA"
                                  "C") +
                               "\n<endproperty>\n\n");
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"salinity", "oxygen", "temperature"}));
}

// An unknown name is appended as a new block after the existing ones. Its lines are written as
// given, unpadded.
TEST_F(DataFileTest, ReplacingANewNameAppendsIt) {
    load(blockS);
    ModuleDataHandler_ReplacePropertyBlock("oxygen", {"<beginproperty>", "NAME : oxygen", "<endproperty>"});
    EXPECT_EQ(fileBytes(), "\n" + blockS + "\n" + blockO + "\n");
}

// The global line comes first, then an empty line, then the remaining blocks, each followed by an
// empty line.
TEST_F(DataFileTest, RemovePropertyBlock) {
    load("G : 1\n" + blockT + blockS + blockT);
    ModuleDataHandler_RemovePropertyBlock("temperature");  // only the first one
    EXPECT_EQ(fileBytes(), "G : 1\n\n" + blockS + "\n" + blockT + "\n");

    // No block of that name: the file is still rewritten in normalised form.
    load("G : 1\n\n\n" + blockS + "   \n");
    ModuleDataHandler_RemovePropertyBlock("oxygen");
    // The blanks-only line after the block is kept as written: it is not treated as an empty line
    // and dropped.
    EXPECT_EQ(fileBytes(), "G : 1\n\n" + blockS + "   \n\n");
}

// A global rewrite copies block lines as they stand, inner empty line included. A block rewrite
// drops empty lines inside blocks, even when the named block (salinity) is absent.
TEST_F(DataFileTest, EmptyLineInsideABlockSurvivesAGlobalRewriteButNotABlockRewrite) {
    const std::string handEdited = "<beginproperty>\nNAME : oxygen\n\nM : 2\n<endproperty>\n";
    load("G : 1\n" + handEdited);
    ModuleDataHandler_SetGlobalKeyword("G", "2");
    EXPECT_EQ(fileBytes(), kw("G", "2") + "\n\n" + handEdited + "\n");
    ModuleDataHandler_RemovePropertyBlock("salinity");
    EXPECT_EQ(fileBytes(), kw("G", "2") + "\n\n<beginproperty>\nNAME : oxygen\nM : 2\n<endproperty>\n\n");
}

// A CRLF file stays CRLF through both kinds of rewrite, the new keyword line included. Bytes above
// 0x7F in values are written back unchanged.
TEST_F(DataFileTest, CrlfAndLatin1SurviveEveryRewrite) {
    load(
        "G : \xE9t\xE9\r\n<beginproperty>\r\nNAME : temperature\r\nUNITS : \xBA"
        "C\r\n<endproperty>\r\n");
    ModuleDataHandler_SetGlobalKeyword("H", "\xFF");
    EXPECT_EQ(fileBytes(), kw("H", "\xFF") +
                               "\r\nG : \xE9t\xE9\r\n\r\n<beginproperty>\r\nNAME : "
                               "temperature\r\nUNITS : \xBA"
                               "C\r\n<endproperty>\r\n\r\n");
    ModuleDataHandler_RemovePropertyBlock("oxygen");
    EXPECT_EQ(fileBytes(), kw("H", "\xFF") +
                               "\r\nG : \xE9t\xE9\r\n\r\n<beginproperty>\r\nNAME : "
                               "temperature\r\nUNITS : \xBA"
                               "C\r\n<endproperty>\r\n\r\n");
}

// Reading the missing file gives the only message. Setting a keyword then writes the file as it
// would on an empty one, with a leading empty line.
TEST_F(DataFileTest, MissingFileIsCreatedByTheFirstGlobalKeyword) {
    test::MessageRecorder recorder;
    test::readUntilClean();
    ModuleDataHandler_SetGlobalKeyword("REFERENCE_DENSITY", "1027");
    EXPECT_EQ(fileBytes(), "\nREFERENCE_DENSITY        : 1027\n");
    EXPECT_EQ(recorder.messages.size(), 1u);  // the missing file, once
}

// With the file-size limit in force, the rewrite of this file of more than 512 bytes fails. The
// original bytes remain, one message says so, the image is read again from the unchanged file, and
// no other file is left in the folder.
TEST_F(DataFileTest, FailedRewriteLeavesTheFileIntactAndSaysSo) {
    std::string original = "G : 1\r\n";
    for (int i = 0; i < 50; ++i) original += "<beginproperty>\r\nNAME : oxygen\r\n<endproperty>\r\n";
    load(original);
    test::MessageRecorder recorder;
    {
        test::FileSizeLimit diskFull(512);
        ModuleDataHandler_ReplacePropertyBlock("salinity",
                                               {"<beginproperty>", "NAME : salinity", "<endproperty>"});
    }
    EXPECT_EQ(fileBytes(), original);
    ASSERT_EQ(recorder.texts().size(), 1u);
    EXPECT_EQ(recorder.texts()[0],
              "The file \"" + path + "\" could not be written. The file was left as it was.");
    EXPECT_EQ(ModuleDataHandler_GetPropertyCount(), 50);  // read again from the unchanged file
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"WaterProperties.dat"});
}

// After the rewrite the file keeps the permission bits that were set on it before.
TEST_F(DataFileTest, RewriteKeepsThePermissions) {
    load("G : 1\n" + blockO);
    ::chmod(path.c_str(), 0604);
    ModuleDataHandler_RemovePropertyBlock("oxygen");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

// MaxDataFileLines + 5 begin lines make the file unreadable. The reading message comes first, then
// each of the three changes gives the refusal checked at index 1, and the bytes stay the same.
TEST_F(DataFileTest, FileTooLongIsNeverRewritten) {
    std::string bytes;
    for (int i = 0; i < MaxDataFileLines + 5; ++i) bytes += "<beginproperty>\n";
    test::writeBytes(path, bytes);
    test::MessageRecorder recorder;
    test::readUntilClean();
    ModuleDataHandler_SetGlobalKeyword("G", "1");
    ModuleDataHandler_RemovePropertyBlock("oxygen");
    ModuleDataHandler_ReplacePropertyBlock("oxygen", {"<beginproperty>", "NAME : oxygen", "<endproperty>"});
    EXPECT_EQ(fileBytes(), bytes);
    ASSERT_EQ(recorder.texts().size(), 4u);
    EXPECT_EQ(recorder.texts()[1], "The data file \"" + path + "\" could not be read, so it is not changed.");
}

// Append adds the padded line at the end. Overwrite leaves only that line. Mode 5 matches neither,
// so the call returns false and writes nothing.
TEST_F(DataFileTest, WriteKeywordLineModes) {
    load("A : 1\n");
    EXPECT_TRUE(ModuleDataHandler_WriteKeywordLine("B", "2", WriteModeAppend, false));
    EXPECT_EQ(fileBytes(), "A : 1\n" + kw("B", "2") + "\n");
    EXPECT_TRUE(ModuleDataHandler_WriteKeywordLine("C", "3", WriteModeOverwrite, false));
    EXPECT_EQ(fileBytes(), kw("C", "3") + "\n");
    EXPECT_FALSE(ModuleDataHandler_WriteKeywordLine("D", "4", 5, true));
    EXPECT_EQ(fileBytes(), kw("C", "3") + "\n");
}

// The erase log: header once, then one entry per erased block.
class EraseLog : public DataFileTest {
protected:
    // Matches one log entry: the data-file path, a date and a time in any form, an empty line,
    // then the block's lines.
    static std::string entryPattern(const std::string& path, const std::string& lines) {
        return "\nThis property block has been erased from file " + path +
               "\nDate: [^\n]+  Time: [^\n]+\n\n" + lines + "\n";
    }
};

// The erased block is logged as it stood, with padding, its inner empty line and the text after
// "<endproperty>", plus a line end. The data file is not normalised: H stays after the blocks. One
// call erases and a second finds the file clean.
TEST_F(EraseLog, LogsTheBlockAsItStoodAndLeavesTheRestUnchanged) {
    const std::string bad = "<beginproperty>\nNAME  :  nonsense   \n\nM : 1\n<endproperty> trailing";
    test::writeBytes(path, "G : 1\n\n" + blockO + "\n" + bad + "\n\n\nH : 2\n");
    test::MessageRecorder recorder;
    EXPECT_EQ(test::readUntilClean(), 2);
    EXPECT_EQ(fileBytes(), "G : 1\n\n" + blockO + "\n\n\nH : 2\n");
    const std::string log = test::readBytes(logPath());
    EXPECT_TRUE(std::regex_match(log, std::regex("\nTavro Selvane LOG\n" + entryPattern(path, bad + "\n"))))
        << log;

    // A second erase appends, without a second header.
    test::writeBytes(path, "<beginproperty>\nNAME : x\n<endproperty>\n");
    // The only block here has the name x, which is not accepted, so it is erased and the file is
    // left empty.
    EXPECT_EQ(test::readUntilClean(), 2);
    const std::string log2 = test::readBytes(logPath());
    EXPECT_TRUE(
        std::regex_match(log2, std::regex("\nTavro Selvane LOG\n" + entryPattern(path, bad + "\n") +
                                          entryPattern(path, "<beginproperty>\nNAME : x\n<endproperty>\n"))))
        << log2;
    EXPECT_EQ(fileBytes(), "");
}

// The log follows the data file's line ending, so its header and entry lines end in CRLF.
TEST_F(EraseLog, CrlfDataFileGivesACrlfLog) {
    load("<beginproperty>\r\n<endproperty>\r\nG : 1\r\n");
    EXPECT_EQ(fileBytes(), "G : 1\r\n");
    const std::string log = test::readBytes(logPath());
    EXPECT_EQ(log.substr(0, 21), "\r\nTavro Selvane LOG\r\n");
    EXPECT_NE(log.find("\r\n<beginproperty>\r\n<endproperty>\r\n\r\n"), std::string::npos);
}

// A folder at the log path makes the log unwritable. The bad block is then kept in the file, the
// loop ends after one call and the second message names the log path. The kept block is left out
// of the listed names.
TEST_F(EraseLog, WhenTheLogCannotBeWrittenNothingIsErasedAndTheLoopEnds) {
    ASSERT_EQ(::mkdir(logPath().c_str(), 0755), 0);  // a folder where the log should be
    const std::string original = "G : 1\n" + blockO + "<beginproperty>\nNAME : bad\n<endproperty>\n" + blockS;
    test::writeBytes(path, original);
    test::MessageRecorder recorder;
    EXPECT_EQ(test::readUntilClean(), 1);
    EXPECT_EQ(fileBytes(), original);
    ASSERT_EQ(recorder.texts().size(), 2u);
    EXPECT_EQ(recorder.texts()[1], "\"" + logPath() +
                                       "\" is not a file. The property block was not erased from "
                                       "the data file.");
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"oxygen", "salinity"}));

    // A later rewrite carries the block that could not be erased along.
    recorder.messages.clear();
    // A later global rewrite writes the unerased block back in its place among the blocks.
    ModuleDataHandler_SetGlobalKeyword("G", "2");
    EXPECT_EQ(fileBytes(), kw("G", "2") + "\n\n" + blockO +
                               "\n<beginproperty>\nNAME : bad\n<endproperty>\n\n" + blockS + "\n");
}

}  // namespace
