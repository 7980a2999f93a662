/*
 * Tests for the error-log module. IniErrorFile opens two logs, an error and message log and a
 * used-keyword log, each under the first numbered name not already held by a file, a folder or an
 * open unit. KillErrorFile closes them again. The tests check the status codes these calls give
 * and the exact text written by WriteKeywordNotFound, WriteUsedKeyword and ReportError. They also
 * check that a fatal report, or a failed close, frees both logs before FatalStop is thrown. Each
 * fixture test runs inside its own scratch folder, and TearDown closes whatever logs are still
 * open.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ErrorFile.h"
#include "base/RunTime.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/ScratchDirectory.h"

namespace {

using morvik::test::ScratchDirectory;
namespace fs = std::filesystem;

// Reads in binary mode so no line-end translation happens, letting the tests compare the exact
// bytes the module wrote.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the action with stdout captured by googletest and returns everything it printed, so tests
// can assert on console text, including when it is empty.
template <class Action>
std::string ConsoleOf(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// Reads the module's readiness code through its out parameter: the tests see 9 while the logs are
// open and 1 once they are closed.
std::int32_t Ready() {
    std::int32_t code = 0;
    morvik::ReadyErrorFile(code);
    return code;
}

// Each test runs in a folder of its own and leaves no logs behind.
class ErrorFileLogs : public testing::Test {
protected:
    // The status is ignored because many tests have already closed the logs, and a second close
    // only reports 1.
    void TearDown() override {
        std::int32_t stat = 0;
        morvik::KillErrorFile(&stat);
    }
    // ChangeInto makes the scratch folder the working directory, so the bare log names the module
    // creates land in it and start numbering afresh.
    ScratchDirectory scratch_{ScratchDirectory::Mode::ChangeInto};
};

TEST_F(ErrorFileLogs, CreatesBothLogsEmptyUnderTheFirstFreeNames) {
    // Starting at -1 shows that IniErrorFile really writes 0 on success.
    std::int32_t stat = -1;
    morvik::IniErrorFile(&stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(Ready(), 9);
    EXPECT_EQ(morvik::ErrorLogInstance()->FileName, "Error_and_Messages_1.log");
    EXPECT_EQ(morvik::UsedKeywordsLogInstance()->FileName, "UsedKeyWords_1.dat");
    // UnitOfFile maps an open file name back to its unit, which shows that each log is held open
    // on the unit its instance records.
    EXPECT_EQ(morvik::UnitOfFile("Error_and_Messages_1.log"), morvik::ErrorLogInstance()->Unit);
    EXPECT_EQ(morvik::UnitOfFile("UsedKeyWords_1.dat"), morvik::UsedKeywordsLogInstance()->Unit);

    morvik::IniErrorFile(&stat);  // the logs exist: nothing new
    // The status 9 matches the ready code of logs that are open.
    EXPECT_EQ(stat, 9);
    morvik::KillErrorFile(&stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(Ready(), 1);
    // Nothing was written, so both logs are left empty on disk.
    EXPECT_EQ(FileText("Error_and_Messages_1.log"), "");
    EXPECT_EQ(FileText("UsedKeyWords_1.dat"), "");
    // Closing logs that are already closed reports 1 instead of 0.
    morvik::KillErrorFile(&stat);
    EXPECT_EQ(stat, 1);

    // A new pair never reopens the old files.
    morvik::IniErrorFile(&stat);
    // The _1 files now exist on disk, so the numbering passes over them to 2.
    EXPECT_EQ(morvik::ErrorLogInstance()->FileName, "Error_and_Messages_2.log");
    EXPECT_EQ(morvik::UsedKeywordsLogInstance()->FileName, "UsedKeyWords_2.dat");
}

TEST_F(ErrorFileLogs, NumbersOfTheTwoLogsAreIndependentAndTakenNamesAreSkipped) {
    std::ofstream("Error_and_Messages_1.log") << "earlier run\n";
    std::ofstream("Error_and_Messages_2.log") << "earlier run\n";
    fs::create_directory("Error_and_Messages_3.log");  // taken by a folder
    std::int32_t stat = -1;
    morvik::IniErrorFile(&stat);
    // Files 1 and 2 and folder 3 are all passed over, while the keyword log, whose names are all
    // free, still takes 1.
    EXPECT_EQ(morvik::ErrorLogInstance()->FileName, "Error_and_Messages_4.log");
    EXPECT_EQ(morvik::UsedKeywordsLogInstance()->FileName, "UsedKeyWords_1.dat");
    // A taken file is left as it was, never overwritten.
    EXPECT_EQ(FileText("Error_and_Messages_1.log"), "earlier run\n");
}

TEST_F(ErrorFileLogs, ANameThatAnotherUnitHoldsIsTakenToo) {
    // Opened on a unit of its own (an export, say) and so far empty.
    ASSERT_EQ(
        morvik::OpenUnit(20, "Error_and_Messages_1.log", morvik::OpenStatus::New, morvik::OpenAction::Write),
        morvik::IoStat::Ok);
    std::int32_t stat = -1;
    // No warning is printed: a name held by another unit is simply passed over like a file that
    // exists.
    EXPECT_EQ(ConsoleOf([&] { morvik::IniErrorFile(&stat); }), "");
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(morvik::ErrorLogInstance()->FileName, "Error_and_Messages_2.log");
    EXPECT_EQ(morvik::UnitOfFile("Error_and_Messages_2.log"), morvik::ErrorLogInstance()->Unit);
    // Unit 20 belongs to the test, so the test closes it itself.
    EXPECT_EQ(morvik::CloseUnit(20), morvik::IoStat::Ok);
}

TEST_F(ErrorFileLogs, NamesHaveNoDigitLimit) {
    // With 10000 names taken, the next free number needs five digits.
    for (int n = 1; n <= 10000; ++n) std::ofstream("UsedKeyWords_" + std::to_string(n) + ".dat");
    std::int32_t stat = -1;
    morvik::IniErrorFile(&stat);
    EXPECT_EQ(stat, 0);
    // The number simply grows a digit; no fixed width limits it.
    EXPECT_EQ(morvik::UsedKeywordsLogInstance()->FileName, "UsedKeyWords_10001.dat");
    EXPECT_TRUE(fs::exists("UsedKeyWords_10001.dat"));
}

TEST_F(ErrorFileLogs, WritesTheMissingKeywordBlock) {
    morvik::IniErrorFile();
    std::int32_t stat = -1;
    // The client name keeps its trailing blanks in the block written.
    morvik::WriteKeywordNotFound("TIME_SERIE", "ModuleInterface   ", &stat);
    EXPECT_EQ(stat, 0);
    // While the log is locked it is not idle, so the next call writes nothing and reports 8.
    morvik::Write_Lock_ErrorFile();
    morvik::WriteKeywordNotFound("NOT_WRITTEN", "Client", &stat);  // not idle: nothing written
    EXPECT_EQ(stat, 8);
    morvik::Write_Unlock_ErrorFile();
    morvik::KillErrorFile(&stat);
    // The block is two blank lines, the client name, the keyword line, and one more blank line.
    EXPECT_EQ(FileText("Error_and_Messages_1.log"),
              "\n\nModuleInterface   \nKeyword: TIME_SERIE not found\n\n");
    // Once the logs are closed the call reports 1.
    morvik::WriteKeywordNotFound("TIME_SERIE", "Client", &stat);
    EXPECT_EQ(stat, 1);
}

TEST_F(ErrorFileLogs, UsedKeywordLinesHaveFixedColumns) {
    morvik::IniErrorFile();
    const std::string longValue(70, 'v');
    // Leading blanks are trimmed from the keyword and the value, source 1 writes "From File", and
    // true writes "YES".
    morvik::WriteUsedKeyword("  TIMESTEP", 1, "ModuleHydrodynamic", "Do not have", morvik::ToLogical(true),
                             " 10");
    morvik::WriteUsedKeyword("A_KEYWORD_OF_MORE_THAN_25_CHARACTERS", 2, "Unknown Client", "0.5",
                             morvik::ToLogical(false), longValue);
    morvik::WriteUsedKeyword("K", 3, "c", "d", 2, "v");  // bit 0 clear: "NO "
    // Source 9 has no word of its own, so that column stays blank.
    morvik::WriteUsedKeyword("K", 9, "c", "d", 1, "v");
    // A list of numbers longer than its column loses whole numbers.
    morvik::WriteUsedKeyword("LIST", 1, "c", "1.5 2.5", 1,
                             "1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5 11.5 12.5 13.5 1.2345678E+12 5.0");
    std::int32_t stat = 0;
    morvik::KillErrorFile(&stat);

    std::istringstream lines(FileText("UsedKeyWords_1.dat"));
    std::vector<std::string> written;
    for (std::string line; std::getline(lines, line);) written.push_back(line);
    ASSERT_EQ(written.size(), 5u);
    // Every line has the same width: 1+25+1+25+1+25+1+25+1+60 = 165 characters, then " YES" or "
    // NO " brings it to 169.
    for (const std::string& line : written) EXPECT_EQ(line.size(), 169u) << line;
    auto pad = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    EXPECT_EQ(written[0], " " + pad("TIMESTEP", 25) + " " + pad("ModuleHydrodynamic", 25) + " " +
                              pad("Do not have", 25) + " " + pad("From File", 25) + " " + pad("10", 60) +
                              " YES");
    // The keyword is cut at 25 characters and the 70-character value at 60.
    EXPECT_EQ(written[1], " " + pad("A_KEYWORD_OF_MORE_THAN_25", 25) + " " + pad("Unknown Client", 25) + " " +
                              pad("0.5", 25) + " " + pad("From Block", 25) + " " + std::string(60, 'v') +
                              " NO ");
    // The source column starts at offset 79; source 3 writes "From Block In Block".
    EXPECT_EQ(written[2].substr(79, 25), pad("From Block In Block", 25));
    EXPECT_EQ(written[2].substr(166), "NO ");
    EXPECT_EQ(written[3].substr(79, 25), std::string(25, ' '));
    // "1.5" through "13.5" fill 35+20 = 55 characters; adding " 1.2345678E+12" would reach 69,
    // past 60, so that number and every one after it are dropped.
    EXPECT_EQ(written[4].substr(105, 60), pad("1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5 11.5 12.5 13.5", 60));
}

TEST_F(ErrorFileLogs, ReportsWithTheLevelAndKindWords) {
    struct Case {
        std::int32_t level;
        std::int32_t kind;
        const char* logLine;
        const char* consoleLine;
    };
    // Level 2 writes WARNING and kind 3 writes KEYWORD. Kinds 2, 1 and 0 write OUT_OF_MEM,
    // INTERNAL and UNKNOW, and any other level shown writes UNKNOW. In the log each word is padded
    // to ten characters plus a space.
    const Case cases[] = {
        {2, 3, "WARNING    KEYWORD    Keyword not given.", "WARNING; KEYWORD; Keyword not given."},
        {3, 2, "UNKNOW     OUT_OF_MEM Keyword not given.", "UNKNOW; OUT_OF_MEM; Keyword not given."},
        {7, 0, "UNKNOW     UNKNOW     Keyword not given.", "UNKNOW; UNKNOW; Keyword not given."},
        {0, 1, "UNKNOW     INTERNAL   Keyword not given.", "UNKNOW; INTERNAL; Keyword not given."},
    };
    std::string expectedLog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // Created on the first report; the text is left-adjusted and trimmed.
        EXPECT_EQ(ConsoleOf([&] { morvik::ReportError(c.level, c.kind, "  Keyword not given   "); }),
                  "\n" + std::string(c.consoleLine) + "\n\n");
        // The log line repeats the console text without the separators, and a period is added at
        // the end of the text.
        expectedLog += std::string(c.logLine) + "\n";
    }
    // Passing false keeps the report off the console, but it still goes to the log.
    EXPECT_EQ(ConsoleOf([] { morvik::ReportError(2, 3, "quiet", false); }), "");
    expectedLog += "WARNING    KEYWORD    quiet.\n";
    morvik::KillErrorFile();
    EXPECT_EQ(FileText("Error_and_Messages_1.log"), expectedLog);
}

TEST_F(ErrorFileLogs, AFatalReportClosesBothLogsBeforeTheStop) {
    morvik::IniErrorFile();
    morvik::WriteUsedKeyword("K", 1, "c", "d", 1, "v");
    try {
        // Inside a FatalStopScope the fatal stop is thrown as a FatalStop, so the test can examine
        // the files afterwards.
        morvik::FatalStopScope scope;
        morvik::ReportError(1, 1, "OutPutTimeInternal - EnterData - ERR03", false);
        FAIL() << "returned from a fatal report";
    } catch (const morvik::FatalStop& stop) {
        EXPECT_EQ(stop.StopText(), "Program stop anormaly. See Log file.");
    }
    // Both logs are closed by the time the exception arrives.
    EXPECT_EQ(Ready(), 1);
    EXPECT_FALSE(morvik::UnitOfFile("Error_and_Messages_1.log").has_value());
    EXPECT_EQ(FileText("Error_and_Messages_1.log"),
              "FATAL      INTERNAL   OutPutTimeInternal - EnterData - ERR03.\n");
    // The file holds one 169-character line plus its newline, so the line was written out by the
    // close.
    EXPECT_EQ(FileText("UsedKeyWords_1.dat").size(), 170u);
}

TEST_F(ErrorFileLogs, AFailedCloseStillClosesTheOtherLogAndFreesBothBeforeTheStop) {
    morvik::IniErrorFile();
    morvik::WriteUsedKeyword("K", 1, "c", "d", 1, "v");
    // The error log's unit is gone behind the module's back: its close fails.
    ASSERT_EQ(morvik::CloseUnit(morvik::ErrorLogInstance()->Unit), morvik::IoStat::Ok);
    try {
        morvik::FatalStopScope scope;
        morvik::KillErrorFile();
        FAIL() << "a failed close returned";
    } catch (const morvik::FatalStop& stop) {
        EXPECT_EQ(stop.StopText(), "");
        // The last console line is the warning for the failed close.
        EXPECT_EQ(stop.ConsoleLines().back(), " SUBROUTINE UnitsManager; module ModuleEnterData. WRN03.");
    }
    EXPECT_EQ(Ready(), 1);
    // The keyword log is still closed and its instance freed, even though only the error log's
    // close failed.
    EXPECT_EQ(morvik::UsedKeywordsLogInstance(), nullptr);
    EXPECT_FALSE(morvik::UnitOfFile("UsedKeyWords_1.dat").has_value());
    EXPECT_EQ(FileText("UsedKeyWords_1.dat").size(), 170u);
    // The next logs are a new pair.
    std::int32_t stat = -1;
    morvik::IniErrorFile(&stat);
    EXPECT_EQ(stat, 0);
    // The _1 log still exists on disk, so the new pair starts at 2.
    EXPECT_EQ(morvik::ErrorLogInstance()->FileName, "Error_and_Messages_2.log");
}

TEST_F(ErrorFileLogs, AFatalReportEndsTheProcess) {
    // Outside a FatalStopScope the console shows the report block followed by the stop text.
    EXPECT_MORVIK_STOP(morvik::ReportError(1, 3, "Bad keyword"),
                       "\nFATAL; KEYWORD; Bad keyword.\n\nProgram stop anormaly. See Log file.\n");
    EXPECT_EQ(FileText("Error_and_Messages_1.log"), "FATAL      KEYWORD    Bad keyword.\n");
}

TEST(ErrorFileLogsUnwritable, ALogThatCannotBeCreatedIsWarnedAboutOnceAndLeftOut) {
    ScratchDirectory scratch{ScratchDirectory::Mode::ChangeInto};
    // The process is still inside the removed folder, so nothing can be created relative to it.
    fs::remove(scratch.Path());  // nothing can be created in the current folder any more
    std::int32_t stat = -1;
    const std::string console = ConsoleOf([&] { morvik::IniErrorFile(&stat); });
    EXPECT_EQ(stat, 0);
    // Each log that cannot be created gets its own three-line warning with the system's error
    // text, and IniErrorFile still reports 0.
    EXPECT_EQ(console,
              "\n Log file Error_and_Messages_1.log cannot be created: No such file or directory.\n"
              " Its messages are not kept.\n"
              " SUBROUTINE IniErrorFile; module ModuleEnterData. WRN01.\n"
              "\n Log file UsedKeyWords_1.dat cannot be created: No such file or directory.\n"
              " Its messages are not kept.\n"
              " SUBROUTINE IniErrorFile; module ModuleEnterData. WRN01.\n");
    // The ready code is 9 even though neither log is open.
    EXPECT_EQ(Ready(), 9);
    // Writes meant for a missing log are dropped without a word and report 0.
    EXPECT_EQ(ConsoleOf([&] {
                  morvik::WriteKeywordNotFound("K", "Client", &stat);
                  morvik::WriteUsedKeyword("K", 1, "c", "d", 1, "v");
              }),
              "");
    EXPECT_EQ(stat, 0);
    // The report has no log to go to, so it goes to the console even when
    // asked not to.
    EXPECT_EQ(ConsoleOf([] { morvik::ReportError(2, 3, "kept on the console", false); }),
              "\nWARNING; KEYWORD; kept on the console.\n\n");
    // Closing logs that were never created prints nothing and reports 0.
    EXPECT_EQ(ConsoleOf([&] { morvik::KillErrorFile(&stat); }), "");
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(Ready(), 1);
}

}  // namespace
