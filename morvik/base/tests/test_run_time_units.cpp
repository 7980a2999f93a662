/*
 * Exercises the numbered-unit file layer. OpenUnit connects a unit number to a path with a status
 * and an action. WriteRecord, WriteFreeFormat and ReadRecord each move one line per record, while
 * FlushUnit, RewindUnit and CloseUnit push out, restart or end the transfer. Every call returns an
 * IoStat code, and the tests check those codes, the bytes that reach the file, and the unit table
 * seen through IsUnitConnected, UnitOfFile and FileOfUnit. The unit table is shared by the whole
 * process, so each test closes what it opens. FreeFormatRecords, a block buffer over a unit, must
 * give exactly the bytes of WriteFreeFormat.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "base/RunTime.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/ScratchDirectory.h"

namespace {

namespace IoStat = morvik::IoStat;
using morvik::FreeFormatRecords;
using morvik::OpenAction;
using morvik::OpenStatus;
using morvik::test::ScratchDirectory;

// Reads in binary so that CR bytes and a missing final line end survive the comparison.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes in binary so that CR and NUL bytes reach the file unchanged; the temporary stream flushes
// and closes at the end of the statement.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Stops at the first status other than Ok, so end of file and errors both end the loop; lastStatus
// lets the caller tell EndOfFile from a failure.
std::vector<std::string> ReadAll(std::int32_t unit, int* lastStatus = nullptr) {
    std::vector<std::string> records;
    std::string record;
    int status = IoStat::Ok;
    while ((status = morvik::ReadRecord(unit, record)) == IoStat::Ok) records.push_back(record);
    if (lastStatus) *lastStatus = status;
    return records;
}

TEST(RunTimeUnits, WritesRecordsAndReadsThemBack) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("records.txt");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::Write), IoStat::Ok);
    EXPECT_TRUE(morvik::IsUnitConnected(8));
    EXPECT_EQ(morvik::WriteRecord(8, "<BeginData>"), IoStat::Ok);
    // WriteFreeFormatRecord puts one blank before the text, while WriteRecord writes it as given,
    // as the expected file shows.
    EXPECT_EQ(morvik::WriteFreeFormatRecord(8, "RANK : 3"), IoStat::Ok);
    // Free-format numbers take their shortest form after the leading blank: 1.5f gives " 1.5" and
    // the double 0.1 gives " 0.1".
    EXPECT_EQ(morvik::WriteFreeFormat(8, 1.5f), IoStat::Ok);
    EXPECT_EQ(morvik::WriteFreeFormat(8, std::int64_t{-7}), IoStat::Ok);
    EXPECT_EQ(morvik::WriteFreeFormat(8, 0.1), IoStat::Ok);
    // An empty record still writes its line end, which is the last blank line of the file.
    EXPECT_EQ(morvik::WriteRecord(8, ""), IoStat::Ok);
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
    EXPECT_FALSE(morvik::IsUnitConnected(8));
    // Closing has emptied the buffer, so the whole file can be compared: six records, each ended
    // by a newline.
    EXPECT_EQ(FileText(path), "<BeginData>\n RANK : 3\n 1.5\n -7\n 0.1\n\n");

    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
    int last = 0;
    // The last empty line is read as one empty record, and then reading ends with EndOfFile rather
    // than producing an extra record.
    EXPECT_EQ(ReadAll(8, &last),
              (std::vector<std::string>{"<BeginData>", " RANK : 3", " 1.5", " -7", " 0.1", ""}));
    EXPECT_EQ(last, IoStat::EndOfFile);
    std::string record = "untouched";
    EXPECT_EQ(morvik::ReadRecord(8, record), IoStat::EndOfFile);  // and again at the end
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
}

TEST(RunTimeUnits, OneRecordWrittenIsOneRecordRead) {
    // A name taken from a results file may hold a line end; written as it
    // is, it would add a line of its own making (here a keyword line).
    ScratchDirectory scratch;
    const std::string path = scratch.File("export.dat");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::ReadWrite), IoStat::Ok);
    // Line ends inside a record become blanks. The two newlines here come back as two blanks, the
    // last one trailing, in a single record.
    EXPECT_EQ(morvik::WriteRecord(8, "ITEM_NAME : x\nSIZE_I : 999\n"), IoStat::Ok);
    EXPECT_EQ(morvik::WriteFreeFormatRecord(8, "a\nb"), IoStat::Ok);
    // With ReadWrite the same unit reads back, after a rewind, what it has just written.
    EXPECT_EQ(morvik::RewindUnit(8), IoStat::Ok);
    EXPECT_EQ(ReadAll(8), (std::vector<std::string>{"ITEM_NAME : x SIZE_I : 999 ", " a b"}));
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
}

TEST(RunTimeUnits, RecordsAreLinesWithoutCrCutAtTheLongestRecord) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("lines.txt");
    const std::string longLine(1500, 'x');
    const std::string exact(1024, 'y');
    // The file mixes CRLF and LF endings. It has a 1500-byte line, lines of exactly 1024 and 1023
    // bytes, a lone CR inside a line, and a last line with no line end.
    WriteFile(path, "first\r\n" + longLine + "\r\nnext\n\n" + exact + "\r\n" + std::string(1023, 'z') +
                        "\r\ninner\rcr\nlast without end");
    ASSERT_EQ(morvik::OpenUnit(9, path, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
    const std::vector<std::string> records = ReadAll(9);
    // There are eight records. A CR is dropped only when it comes just before LF. A line over 1024
    // bytes is cut to 1024 and the rest of it is discarded. The 1024-byte line followed by CRLF
    // comes back whole, so the CR does not count towards the limit.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0], "first");
    EXPECT_EQ(records[1], std::string(1024, 'x'));  // the rest of the line is skipped
    EXPECT_EQ(records[2], "next");
    EXPECT_EQ(records[3], "");
    EXPECT_EQ(records[4], exact);
    EXPECT_EQ(records[5], std::string(1023, 'z'));
    EXPECT_EQ(records[6], "inner\rcr");
    EXPECT_EQ(records[7], "last without end");
    EXPECT_EQ(morvik::CloseUnit(9), IoStat::Ok);
}

TEST(RunTimeUnits, AnEmptyFileHasNoRecord) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("empty.txt");
    WriteFile(path, "");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
    std::string record;
    // A zero-byte file gives EndOfFile at once, not one empty record.
    EXPECT_EQ(morvik::ReadRecord(8, record), IoStat::EndOfFile);
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
}

TEST(RunTimeUnits, WritingReplacesTheFileFromTheWrittenRecordOn) {
    ScratchDirectory scratch;
    const std::string old = "a long first line of the old file\nsecond old line\nthird old line\n";
    struct Case {
        const char* name;
        OpenStatus status;
        OpenAction action;
        int recordsReadFirst;
        const char* expected;
    };
    // Each case opens the same three-line file. With no read first, the write leaves only the new
    // record. After one read, the record already read is kept and everything after it is replaced.
    const Case cases[] = {
        {"unknown, write", OpenStatus::Unknown, OpenAction::Write, 0, "new\n"},
        {"replace, write", OpenStatus::Replace, OpenAction::Write, 0, "new\n"},
        {"old, read and write", OpenStatus::Old, OpenAction::ReadWrite, 0, "new\n"},
        {"write after one read", OpenStatus::Old, OpenAction::ReadWrite, 1,
         "a long first line of the old file\nnew\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path serves every case and is refilled with the old text first, so no case sees
        // another case's result.
        const std::string path = scratch.File("replace.txt");
        WriteFile(path, old);
        ASSERT_EQ(morvik::OpenUnit(8, path, c.status, c.action), IoStat::Ok);
        std::string record;
        for (int i = 0; i < c.recordsReadFirst; ++i) ASSERT_EQ(morvik::ReadRecord(8, record), IoStat::Ok);
        EXPECT_EQ(morvik::WriteRecord(8, "new"), IoStat::Ok);
        EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
        EXPECT_EQ(FileText(path), c.expected);
    }
    // Opened for writing and closed without a write, the file stays as it was.
    const std::string path = scratch.File("kept.txt");
    WriteFile(path, old);
    // Truncation therefore belongs to the first write, not to OpenUnit with Old and Write.
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::Old, OpenAction::Write), IoStat::Ok);
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
    EXPECT_EQ(FileText(path), old);
}

TEST(RunTimeUnits, RewindReadsAgainFromTheFirstRecord) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("rewind.txt");
    ASSERT_EQ(morvik::OpenUnit(10, path, OpenStatus::Replace, OpenAction::ReadWrite), IoStat::Ok);
    for (const char* text : {"one", "two", "three"}) EXPECT_EQ(morvik::WriteRecord(10, text), IoStat::Ok);
    EXPECT_EQ(morvik::RewindUnit(10), IoStat::Ok);
    EXPECT_EQ(ReadAll(10), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(morvik::RewindUnit(10), IoStat::Ok);
    // A second rewind after end of file starts reading again, so EndOfFile does not stay set
    // across a rewind.
    EXPECT_EQ(ReadAll(10).size(), 3u);
    EXPECT_EQ(morvik::CloseUnit(10), IoStat::Ok);
}

TEST(RunTimeUnits, OutputIsBufferedUntilFlushOrClose) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("buffered.txt");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::Write), IoStat::Ok);
    EXPECT_EQ(morvik::WriteRecord(8, "pending"), IoStat::Ok);
    // Before a flush the record sits in the unit's buffer and the file is still empty.
    EXPECT_EQ(FileText(path), "");
    EXPECT_EQ(morvik::FlushUnit(8), IoStat::Ok);
    EXPECT_EQ(FileText(path), "pending\n");
    // Many records: every one arrives, in order, past several buffer fills.
    std::string expected = "pending\n";
    // The 200000 records hold 1088890 digits plus a blank and a newline each, 1488890 bytes in
    // all, so the buffer is written out many times before the close.
    for (int i = 0; i < 200000; ++i) {
        ASSERT_EQ(morvik::WriteFreeFormat(8, std::int64_t{i}), IoStat::Ok);
        expected += " " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
    EXPECT_EQ(FileText(path), expected);
}

TEST(RunTimeUnitsDeathTest, BufferedRecordsReachTheFileAtProcessExit) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("exit.txt");
    // The block runs in a child process that exits without CloseUnit; the parent then finds the
    // record in the file, so buffered output is written during normal exit. Unit 8 in this process
    // is never connected.
    EXPECT_EXIT(
        {
            morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::Write);
            morvik::WriteRecord(8, "written before exit");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(FileText(path), "written before exit\n");
}

TEST(RunTimeUnits, AFailedWriteIsReportedAtCloseNeverAsSuccess) {
    // /dev/full accepts the open but fails every write for lack of space, so the failure appears
    // only when close writes out the buffer.
    ASSERT_EQ(morvik::OpenUnit(8, "/dev/full", OpenStatus::Old, OpenAction::Write), IoStat::Ok);
    EXPECT_EQ(morvik::WriteRecord(8, "lost"), IoStat::Ok);  // still in the buffer
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::SystemError);
    // The unit is disconnected even after a failed close, so no second close is needed.
    EXPECT_FALSE(morvik::IsUnitConnected(8));
    // IoStatText takes only the code, yet its text for SystemError names the lack of space, so
    // that text reflects the last system failure.
    EXPECT_NE(morvik::IoStatText(IoStat::SystemError).find("space"), std::string::npos);
}

TEST(RunTimeUnits, RefusesWhatItCannotDoWithAReason) {
    ScratchDirectory scratch;
    const std::string existing = scratch.File("existing.txt");
    WriteFile(existing, "x\n");
    const std::string taken = scratch.File("taken.txt");
    WriteFile(taken, "kept\n");
    // sub exists only so that ./sub/../existing.txt is a real path to the file already on unit 8.
    std::filesystem::create_directory(scratch.Path() / "sub");
    ASSERT_EQ(morvik::OpenUnit(8, existing, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
    ASSERT_EQ(morvik::OpenUnit(9, scratch.File("out.txt"), OpenStatus::New, OpenAction::Write), IoStat::Ok);
    struct Case {
        const char* name;
        int result;
        int expected;
    };
    std::string record;
    // Each call runs as the array is built, in order, before any check. Several of them use unit
    // 10, so each must fail or a later case would find unit 10 connected.
    const Case cases[] = {
        {"old and missing",
         morvik::OpenUnit(10, scratch.File("missing.txt"), OpenStatus::Old, OpenAction::Read),
         IoStat::FileMissing},
        {"new and taken", morvik::OpenUnit(10, taken, OpenStatus::New), IoStat::FileExists},
        {"unit connected", morvik::OpenUnit(8, scratch.File("other.txt")), IoStat::UnitInUse},
        {"file on another unit", morvik::OpenUnit(10, existing, OpenStatus::Old, OpenAction::Read),
         IoStat::FileInUse},
        {"same file by another path",
         morvik::OpenUnit(10, scratch.File("./sub/../existing.txt"), OpenStatus::Replace), IoStat::FileInUse},
        {"negative unit", morvik::OpenUnit(-1, scratch.File("a.txt")), IoStat::BadUnit},
        {"standard input", morvik::OpenUnit(5, scratch.File("a.txt")), IoStat::StandardUnit},
        {"standard output", morvik::OpenUnit(6, scratch.File("a.txt")), IoStat::StandardUnit},
        {"a folder", morvik::OpenUnit(10, scratch.Path().string(), OpenStatus::Old, OpenAction::Read),
         IoStat::NotAFile},
        {"blank name", morvik::OpenUnit(10, "   "), IoStat::BadArgument},
        {"replace for reading",
         morvik::OpenUnit(10, scratch.File("r.txt"), OpenStatus::Replace, OpenAction::Read),
         IoStat::BadArgument},
        {"write to a read unit", morvik::WriteRecord(8, "x"), IoStat::NotWritable},
        {"read from a write unit", morvik::ReadRecord(9, record), IoStat::NotReadable},
        {"read an unconnected unit", morvik::ReadRecord(11, record), IoStat::NotConnected},
        {"write an unconnected unit", morvik::WriteRecord(11, "x"), IoStat::NotConnected},
        {"close an unconnected unit", morvik::CloseUnit(11), IoStat::NotConnected},
        {"close standard output", morvik::CloseUnit(6), IoStat::StandardUnit},
        {"close standard input", morvik::CloseUnit(5), IoStat::StandardUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On a mismatch, the text of the returned code is printed with the failure.
        EXPECT_EQ(c.result, c.expected) << morvik::IoStatText(c.result);
    }
    // None of the refused opens left unit 10 connected, and neither the New nor the Replace
    // attempt changed the existing files.
    EXPECT_FALSE(morvik::IsUnitConnected(10));
    EXPECT_FALSE(morvik::FileExists(scratch.File("r.txt")));
    EXPECT_EQ(FileText(existing), "x\n");
    EXPECT_EQ(FileText(taken), "kept\n");
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
    EXPECT_EQ(morvik::CloseUnit(9), IoStat::Ok);
}

// A pipe or a device never ends the way a file does: opened for reading it
// is refused, and a pipe without a reader refuses to be written, both at once.
// (A child process runs each open, so that one that blocks ends in SIGALRM.)
TEST(RunTimeUnitsDeathTest, PipesAndDevicesNeverHangAnOpen) {
    ScratchDirectory scratch;
    const std::string pipe = scratch.File("pipe");
    // mkfifo makes a named pipe with no process on its other end, so a plain open of it for
    // reading would wait for a writer.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        OpenAction action;
        int expected;
    };
    const Case cases[] = {
        {"pipe for reading", pipe, OpenAction::Read, IoStat::NotAFile},
        {"pipe for reading and writing", pipe, OpenAction::ReadWrite, IoStat::NotAFile},
        {"pipe without a reader, for writing", pipe, OpenAction::Write, IoStat::SystemError},
        {"endless device for reading", "/dev/zero", OpenAction::Read, IoStat::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each open runs in a child with a five-second alarm. An open that hangs dies by the
        // signal instead of exiting with 0, and exit code 10 plus the result reports which code
        // was returned instead.
        EXPECT_EXIT(
            {
                ::alarm(5);
                const int result = morvik::OpenUnit(12, c.path, OpenStatus::Old, c.action);
                std::exit(result == c.expected ? 0 : 10 + result);
            },
            testing::ExitedWithCode(0), "");
    }
    // Writing to a device still works.
    ASSERT_EQ(morvik::OpenUnit(12, "/dev/null", OpenStatus::Old, OpenAction::Write), IoStat::Ok);
    EXPECT_EQ(morvik::WriteRecord(12, "gone"), IoStat::Ok);
    EXPECT_EQ(morvik::CloseUnit(12), IoStat::Ok);
}

TEST(RunTimeUnits, FindsTheUnitOfAFileByWhateverNameItIsGiven) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("keywords.dat");
    WriteFile(path, "A : 1\n");
    EXPECT_TRUE(morvik::FileExists(path + "   "));  // trailing blanks are not part of the name
    EXPECT_FALSE(morvik::FileExists(scratch.File("nothing.dat")));
    // No unit holds the file yet, so UnitOfFile answers empty.
    EXPECT_FALSE(morvik::UnitOfFile(path).has_value());
    // Unit numbers are not limited to small values; 4321 is accepted.
    ASSERT_EQ(morvik::OpenUnit(4321, path, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
    EXPECT_EQ(morvik::UnitOfFile(path), 4321);
    // A spelling with /./ and trailing blanks still finds unit 4321.
    EXPECT_EQ(morvik::UnitOfFile(scratch.Path().string() + "/./keywords.dat  "), 4321);
    EXPECT_EQ(morvik::FileOfUnit(4321), path);
    std::string record;
    EXPECT_EQ(morvik::ReadRecord(4321, record), IoStat::Ok);
    EXPECT_EQ(record, "A : 1");
    EXPECT_EQ(morvik::CloseUnit(4321), IoStat::Ok);
    EXPECT_FALSE(morvik::UnitOfFile(path).has_value());
}

TEST(RunTimeUnits, ANameWithATerminatorInsideNamesNoFile) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("keywords.dat");
    WriteFile(path, "A : 1\n");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
    // The system would see only the part before the terminator.
    const std::string hidden = path + std::string(1, '\0') + ".other";
    EXPECT_FALSE(morvik::FileExists(hidden));
    EXPECT_FALSE(morvik::UnitOfFile(hidden).has_value());
    // A NUL inside the name is a BadArgument, not an open of the shorter path in front of it.
    EXPECT_EQ(morvik::OpenUnit(9, hidden, OpenStatus::Old, OpenAction::Read), IoStat::BadArgument);
    EXPECT_EQ(morvik::OpenUnit(9, scratch.File("new.dat") + std::string(1, '\0') + "x", OpenStatus::New),
              IoStat::BadArgument);
    // The part before the NUL was not created by the refused New open.
    EXPECT_FALSE(morvik::FileExists(scratch.File("new.dat")));
    EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
}

TEST(RunTimeUnits, CloseWithDeleteRemovesTheFile) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("scratch.txt");
    ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::Write), IoStat::Ok);
    EXPECT_EQ(morvik::WriteRecord(8, "gone"), IoStat::Ok);
    // Delete removes the file as the unit is closed.
    EXPECT_EQ(morvik::CloseUnit(8, morvik::CloseStatus::Delete), IoStat::Ok);
    EXPECT_FALSE(morvik::FileExists(path));
}

TEST(RunTimeUnits, StandardUnitsAreConnectedAndUnitSixIsTheConsole) {
    EXPECT_TRUE(morvik::IsUnitConnected(5));
    EXPECT_TRUE(morvik::IsUnitConnected(6));
    try {
        // Inside a FatalStopScope, StopProgram throws FatalStop instead of ending the process. The
        // exception carries the lines unit 6 wrote to the console, ending with the stop text.
        morvik::FatalStopScope scope;
        EXPECT_EQ(morvik::WriteRecord(6, "record as given"), IoStat::Ok);
        EXPECT_EQ(morvik::WriteFreeFormatRecord(6, "free format"), IoStat::Ok);
        EXPECT_EQ(morvik::WriteFreeFormat(6, 2.5f), IoStat::Ok);
        morvik::StopProgram("stop");
    } catch (const morvik::FatalStop& stop) {
        // The console follows the same record rules as a file: WriteRecord writes its text as
        // given, and the free-format forms put a blank first.
        EXPECT_EQ(stop.ConsoleLines(),
                  (std::vector<std::string>{"record as given", " free format", " 2.5", "stop"}));
    }
    std::string record;
    // Unit 6 refuses reads and unit 5 refuses writes.
    EXPECT_EQ(morvik::ReadRecord(6, record), IoStat::NotReadable);
    EXPECT_EQ(morvik::WriteRecord(5, "x"), IoStat::NotWritable);
}

// Values whose records take every form and length: fixed point and the
// exponent form, either sign, zeros, both ends of the fixed range, the float
// range's ends and subnormals, NaN and the infinities; then a spread of
// magnitudes.
std::vector<float> RecordFormValues() {
    const float infinity = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    std::vector<float> values = {0.0f,        -0.0f,         1.5f,
                                 -1.5f,       3600.0f,       -1.0f,
                                 0.001f,      -0.001f,       std::nextafter(0.001f, 0.0f),
                                 9999999.0f,  1e7f,          -1e7f,
                                 0.1f,        1e-5f,         -1.2345678e-38f,
                                 FLT_MIN,     tiny,          -tiny,
                                 FLT_MAX,     -FLT_MAX,      123456.78f,
                                 -0.3333333f, std::nanf(""), infinity,
                                 -infinity};
    // The fixed seed gives the same 3000 values on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> exponent(-40.0f, 39.0f);
    for (int i = 0; i < 3000; ++i) {
        // Exponents from -40 to 39 reach below FLT_MIN into subnormals and above FLT_MAX, where
        // the float becomes infinity. Every third value is negated.
        const float value = std::pow(10.0f, exponent(random)) * (i % 3 == 0 ? -1.0f : 1.0f);
        // Even i are rounded to three decimals, which gives many short fixed-point values and
        // signed zeros; odd i keep all their digits.
        values.push_back(i % 2 ? value : std::round(value * 1000.0f) / 1000.0f);
    }
    return values;
}

TEST(FreeFormatRecords, WriteTheBytesOfWriteFreeFormatAcrossBlockEnds) {
    ScratchDirectory scratch;
    const std::vector<float> values = RecordFormValues();
    // One record at a time, with a record buffered before and one after.
    const std::string onePath = scratch.File("one.txt");
    ASSERT_EQ(morvik::OpenUnit(8, onePath, OpenStatus::New, OpenAction::Write), IoStat::Ok);
    ASSERT_EQ(morvik::WriteRecord(8, "<BeginData>"), IoStat::Ok);
    for (const float value : values) ASSERT_EQ(morvik::WriteFreeFormat(8, value), IoStat::Ok);
    ASSERT_EQ(morvik::WriteRecord(8, "<EndData>"), IoStat::Ok);
    ASSERT_EQ(morvik::CloseUnit(8), IoStat::Ok);
    // The file written one record at a time is the reference that every block size must reproduce
    // byte for byte.
    const std::string expected = FileText(onePath);
    // Proves the special values came through, in order, as NaN, Infinity and -Infinity.
    ASSERT_NE(expected.find("\n NaN\n Infinity\n -Infinity\n"), std::string::npos);

    // Blocks of one record (the smallest), of a few records ending at every
    // place in a record, and of the export's size; the last one left for the
    // destructor to write.
    struct Case {
        std::size_t blockSize;
        bool flush;
    };
    for (const Case c :
         {Case{0, true}, Case{100, true}, Case{1000, true}, Case{morvik::FreeFormatBlockSize, false}}) {
        SCOPED_TRACE(c.blockSize);
        const std::string path = scratch.File("bulk.txt");
        ASSERT_EQ(morvik::OpenUnit(9, path, OpenStatus::Replace, OpenAction::Write), IoStat::Ok);
        ASSERT_EQ(morvik::WriteRecord(9, "<BeginData>"), IoStat::Ok);
        {
            // The buffer writes into unit 9 between two WriteRecord calls, so its records must
            // land after <BeginData> and, once flushed or destroyed, before <EndData>.
            FreeFormatRecords records(9, c.blockSize);
            for (const float value : values) ASSERT_TRUE(records.Write(value));
            if (c.flush) {
                EXPECT_EQ(records.Flush(), IoStat::Ok);
            }
        }
        ASSERT_EQ(morvik::WriteRecord(9, "<EndData>"), IoStat::Ok);
        ASSERT_EQ(morvik::CloseUnit(9), IoStat::Ok);
        EXPECT_EQ(FileText(path), expected);
    }

    // On the console, one line per record.
    try {
        morvik::FatalStopScope scope;
        // A whole value keeps one decimal, as " -2.0" shows.
        FreeFormatRecords records(6, 0);
        EXPECT_TRUE(records.Write(1.5f) && records.Write(-2.0f));
        EXPECT_EQ(records.Flush(), IoStat::Ok);
        morvik::StopProgram("stop");
    } catch (const morvik::FatalStop& stop) {
        EXPECT_EQ(stop.ConsoleLines(), (std::vector<std::string>{" 1.5", " -2.0", "stop"}));
    }
}

TEST(FreeFormatRecords, StopAtTheFirstFailedWrite) {
    constexpr std::size_t BlockSize = 256;
    // " 1.5" and its line end: about 45 records to a block.
    constexpr std::size_t RecordsInBlock = BlockSize / 5;

    // A full device: the first block fails, and everything after it.
    {
        ASSERT_EQ(morvik::OpenUnit(8, "/dev/full", OpenStatus::Old, OpenAction::Write), IoStat::Ok);
        FreeFormatRecords records(8, BlockSize);
        std::size_t accepted = 0;
        while (accepted < 10 * RecordsInBlock && records.Write(1.5f)) ++accepted;
        // Write fails once the first block reaches /dev/full, so at most one block's records are
        // accepted.
        EXPECT_LE(accepted, RecordsInBlock);
        EXPECT_FALSE(records.Write(1.5f));
        // The failure stays with the unit: Flush and CloseUnit both report SystemError.
        EXPECT_EQ(records.Flush(), IoStat::SystemError);
        EXPECT_EQ(morvik::CloseUnit(8), IoStat::SystemError);
        EXPECT_NE(morvik::IoStatText(IoStat::SystemError).find("space"), std::string::npos);
    }

    // A file size limit that a block crosses: the file ends at the limit, and
    // the bulk writes nothing more, even once it could.
    {
        ScratchDirectory scratch;
        const std::string path = scratch.File("limited.txt");
        // 1002 is not a multiple of the 5-byte record, so the file ends inside a record.
        constexpr std::size_t Limit = 1002;
        ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::New, OpenAction::Write), IoStat::Ok);
        // optional lets reset destroy the buffer before CloseUnit, so its destructor runs while
        // unit 8 is still open.
        std::optional<FreeFormatRecords> records(std::in_place, 8, BlockSize);
        std::size_t accepted = 0;
        {
            // The size limit holds only inside this scope.
            tavro::test::FileSizeLimit limit(Limit);
            while (accepted < 100 * RecordsInBlock && records->Write(1.5f)) ++accepted;
        }
        // More records are accepted than fit under the limit, because Write succeeds while a block
        // is only buffered. At most one more block is accepted before a block write fails.
        EXPECT_GT(accepted * 5, Limit);
        EXPECT_LE(accepted * 5, Limit + BlockSize);
        bool wroteAgain = false;
        // Every write is tried, and wroteAgain records whether any of them succeeded.
        for (std::size_t i = 0; i < 10 * RecordsInBlock; ++i) wroteAgain = records->Write(1.5f) || wroteAgain;
        EXPECT_FALSE(wroteAgain);
        EXPECT_EQ(records->Flush(), IoStat::SystemError);
        records.reset();
        EXPECT_EQ(morvik::CloseUnit(8), IoStat::SystemError);
        std::string expected;
        while (expected.size() < Limit) expected += " 1.5\n";
        expected.resize(Limit);
        EXPECT_EQ(FileText(path), expected);
    }

    // A unit that cannot be written: the first value fails.
    {
        ScratchDirectory scratch;
        const std::string path = scratch.File("read.txt");
        WriteFile(path, "old\n");
        ASSERT_EQ(morvik::OpenUnit(8, path, OpenStatus::Old, OpenAction::Read), IoStat::Ok);
        // Unit 8 is read-only and unit 77 is not connected. Write fails on the first value, and
        // Flush reports the unit's own code.
        for (const auto& [unit, status] :
             {std::pair{8, IoStat::NotWritable}, std::pair{77, IoStat::NotConnected}}) {
            FreeFormatRecords records(unit, BlockSize);
            EXPECT_FALSE(records.Write(1.5f));
            EXPECT_EQ(records.Flush(), status);
        }
        EXPECT_EQ(morvik::CloseUnit(8), IoStat::Ok);
        EXPECT_EQ(FileText(path), "old\n");
    }
}

}  // namespace
