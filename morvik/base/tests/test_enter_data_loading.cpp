/*
 * Tests how ConstructEnterData1 reads a keyword file into an instance's buffer of lines. It also
 * covers how a second construct on a live instance joins it or reports it, how the name, unit,
 * size and line queries answer, and which misuse stops. Load and BufferLines from KeywordFileTest
 * write keywords.dat, build data_ and read back the stored lines. KillEnterData drops a user and
 * sets the given pointer to null, which lets a loop load again. The cases fix the record rules: CR
 * before LF drops, each line is cut to 1024 characters and only then has its leading and trailing
 * blanks removed, and tabs stay.
 */
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnterData.h"
#include "base/EnterDataLookups.h"
#include "base/ErrorFile.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/AddressSpaceLimit.h"
#include "base/testsupport/KeywordFileSupport.h"
#include "base/testsupport/MorvikTestSupport.h"

namespace {

using morvik::T_EnterData;
using morvik::test::KeywordFileTest;
using morvik::test::Lines;
using morvik::test::WriteFile;

using EnterDataLoading = KeywordFileTest;
using EnterDataLoadingDeathTest = KeywordFileTest;

// Returns the code ReadyEnterData writes; the tests expect 9 for a live instance.
std::int32_t Ready(const T_EnterData* data) {
    std::int32_t code = 0;
    morvik::ReadyEnterData(data, code);
    return code;
}

TEST_F(EnterDataLoading, StoresEachRecordCutThenLeftAdjusted) {
    const std::string long1500(1500, 'x');
    struct Case {
        const char* name;
        std::string contents;
        std::vector<std::string> lines;
    };
    // The 1500-character line keeps its first 1024 characters. Three blanks and 1500 x's are cut
    // to three blanks and 1021 x's, and then left-adjusted to 1021 x's. A CR after 1024 characters
    // is part of the line end, not a 1025th character. The binary case builds its string with an
    // explicit length of 13, so the embedded NUL bytes count; they are stored as 12 bytes.
    const std::vector<Case> cases = {
        {"keyword lines", "DT : 5\nNAME   : water\n", {"DT : 5", "NAME   : water"}},
        {"CR before LF is not part of a line", "A : 1\r\nB : 2\r\n", {"A : 1", "B : 2"}},
        {"a CR elsewhere is", "A\rB\n\r\n", {"A\rB", ""}},
        {"last line without its line end", "A : 1\nB : 2", {"A : 1", "B : 2"}},
        {"empty and blank lines count", "\n\n   \nX\n", {"", "", "", "X"}},
        {"indent and trailing blanks go, tabs stay",
         "   DT : 5   \n\tTAB : 1\t\n",
         {"DT : 5", "\tTAB : 1\t"}},
        {"a 1500-character line keeps 1024", long1500 + "\nNEXT\n", {std::string(1024, 'x'), "NEXT"}},
        {"cut at 1024 before the indent goes", "   " + long1500 + "\n", {std::string(1021, 'x')}},
        {"1024 characters and a CR", std::string(1024, 'y') + "\r\n", {std::string(1024, 'y')}},
        {"bytes that are not text",
         std::string("\0\xff\xfe KEY\0 : \x80\n", 13) + "\x01\n",
         {std::string("\0\xff\xfe KEY\0 : \x80", 12), "\x01"}},
        {"an empty file", "", {}},
        {"only a line end", "\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.contents);
        EXPECT_EQ(BufferLines(), c.lines);
        // BufferSize counts the stored lines, so an empty file gives 0 and a lone line end gives
        // 1.
        EXPECT_EQ(data_->BufferSize, static_cast<std::int32_t>(c.lines.size()));
        std::int32_t status = -1;
        // A kill of the only user gives status 0 and nulls data_, so the next Load starts fresh.
        morvik::KillEnterData(data_, &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(data_, nullptr);
    }
}

TEST_F(EnterDataLoading, AnEmptyFileHasNoBufferAndFindsNothing) {
    Load("");
    EXPECT_TRUE(data_->BufferLines.empty());
    std::int32_t value = 0, flag = -1, status = -1;
    // An empty buffer is not an error: the look-up returns NullInteger, flag 0 and status 0.
    morvik::GetData(value, data_, flag, {.Keyword = "DT", .STAT = &status});
    EXPECT_EQ(value, morvik::NullInteger);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(EnterDataLoading, MissingFileGivesThreeAndNoInstanceButTheLogs) {
    T_EnterData stale;
    // Second points at a local object, to show that a failed construct nulls it as well.
    T_EnterData* second = &stale;  // what the second pointer held before is gone too
    std::int32_t status = -1;
    // Blanks around the name are ignored, and the trimmed missing name gives status 3.
    morvik::ConstructEnterData1("  missing.dat  ", data_, &second, {}, &status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(data_, nullptr);
    EXPECT_EQ(second, nullptr);
    std::int32_t logs = 0;
    // The error and message logs were opened before the file failed, so they report ready (9) and
    // their file exists.
    morvik::ReadyErrorFile(logs);
    EXPECT_EQ(logs, 9);  // the logs come first
    EXPECT_TRUE(std::filesystem::exists("Error_and_Messages_1.log"));
}

TEST_F(EnterDataLoading, AnExistingInstanceIsJoinedOrReportedAndNothingIsLoaded) {
    Load("A : 1\n");
    WriteFile("other.dat", "B : 2\nC : 3\n");
    std::int32_t status = -1;
    // data_ already holds keywords.dat. Without a second pointer, the call only reports the live
    // instance, with its ready code 9, and adds no user.
    morvik::ConstructEnterData1("other.dat", data_, nullptr, {}, &status);
    EXPECT_EQ(status, 9);  // the ready code: no second pointer asked for
    EXPECT_EQ(data_->Users, 1);

    T_EnterData* second = nullptr;
    // With a second pointer, the caller joins the live instance. Users rises to 2, and the buffer
    // and file name stay those of keywords.dat: other.dat is never read.
    morvik::ConstructEnterData1("other.dat", data_, &second, {}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(second, data_);
    EXPECT_EQ(data_->Users, 2);
    EXPECT_EQ(data_->BufferSize, 1);
    EXPECT_EQ(data_->FileName, "keywords.dat");

    // One user of two leaves, so the instance stays ready for data_.
    morvik::KillEnterData(second, &status);  // one user leaves; the instance stays
    EXPECT_EQ(status, 0);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Ready(data_), 9);
}

TEST_F(EnterDataLoading, BothPointersOfANewInstanceCountOneUser) {
    WriteFile("keywords.dat", "A : 1\n");
    T_EnterData* second = nullptr;
    std::int32_t status = -1;
    // On a fresh construct, both pointers get the same instance, which counts a single user.
    morvik::ConstructEnterData1(" keywords.dat ", data_, &second, {}, &status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(data_, nullptr);
    EXPECT_EQ(second, data_);
    EXPECT_EQ(data_->Users, 1);
    EXPECT_EQ(Ready(data_), 9);
}

TEST_F(EnterDataLoading, TheQueriesGiveNameUnitSizeAndLines) {
    Load("   DT : 5\nNAME : water\n");
    std::string name;
    std::int32_t status = -1;
    morvik::GetEnterDataString(data_, name, &status);
    EXPECT_EQ(name, "keywords.dat");
    EXPECT_EQ(status, 0);
    // The 40 '#' characters show that GetBufferLine replaces the text whole and does not fill a
    // fixed width.
    std::string line(40, '#');  // replaced whole, whatever it held
    morvik::GetBufferLine(data_, 1, line, &status);
    EXPECT_EQ(line, "DT : 5");
    morvik::GetBufferLine(data_, 2, line, &status);
    EXPECT_EQ(line, "NAME : water");

    std::int32_t unit = 0, size = 0;
    morvik::GetEnterDataValue(data_, unit, &status);
    // The unit the file was read through is at least 8 and is released once loading ends.
    EXPECT_GE(unit, 8);
    EXPECT_FALSE(morvik::IsUnitConnected(unit));  // given back after loading
    morvik::GetBufferSize(data_, size, &status);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(status, 0);

    std::int32_t code1 = 0, code3 = 0;
    // A null pointer skips that code, and the others come back as 1 and 3.
    morvik::GetEnterDataCodes(&code1, nullptr, &code3);
    EXPECT_EQ(code1, 1);
    EXPECT_EQ(code3, 3);
}

TEST_F(EnterDataLoading, QueriesOnAMissingOrWriteLockedInstanceReportItsState) {
    Load("A : 1\n");
    T_EnterData* none = nullptr;
    // Each query on a null instance gives 1, and on a write-locked one 8; neither text nor value
    // changes.
    for (T_EnterData* data : {none, data_}) {
        if (data) data->WriteLockFlag = morvik::LogicalTrue;
        const std::int32_t expected = data ? 8 : 1;
        std::string text = "unchanged";
        std::int32_t value = 42, status = 0;
        morvik::GetEnterDataString(data, text, &status);
        EXPECT_EQ(status, expected);
        morvik::GetEnterDataValue(data, value, &status);
        EXPECT_EQ(status, expected);
        morvik::GetBufferSize(data, value, &status);
        EXPECT_EQ(status, expected);
        morvik::GetBufferLine(data, 1, text, &status);
        EXPECT_EQ(status, expected);
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(value, 42);
        // The flag is cleared so that the fixture can kill the instance.
        if (data) data->WriteLockFlag = morvik::LogicalFalse;
    }
    // A read-locked instance answers, and the read lock nests.
    morvik::Read_Lock_EnterData(data_);
    std::int32_t size = 0, status = -1;
    // The query takes and releases its own read lock inside the caller's, so Readers is back to 1
    // afterwards.
    morvik::GetBufferSize(data_, size, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(data_->Readers, 1);
    morvik::Read_Unlock_EnterData(data_);
}

TEST_F(EnterDataLoading, EveryFormReadsTheSameLines) {
    WriteFile("keywords.dat", "A : 1\r\nB : 2");
    // The file has a CRLF and no final line end; each form must still give the same two lines.
    for (std::int32_t form : {1, 2, 3}) {
        SCOPED_TRACE(form);
        std::int32_t status = -1;
        morvik::ConstructEnterData1("keywords.dat", data_, nullptr, form, &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(BufferLines(), (std::vector<std::string>{"A : 1", "B : 2"}));
        // Killed before the next form, because a second construct on a live instance loads
        // nothing.
        morvik::KillEnterData(data_, &status);
    }
}

TEST_F(EnterDataLoading, AMillionLinesLoadAndTheLastIsFound) {
    constexpr std::int32_t Count = 1'000'000;
    std::string contents;
    // 26 bytes per line is above the longest line, "KEY_1000000 : 1000000" plus LF, which is 22.
    contents.reserve(static_cast<std::size_t>(Count) * 26);
    char line[64];
    for (std::int32_t i = 1; i <= Count; ++i) {
        const int n = std::snprintf(line, sizeof line, "KEY_%07d : %d\n", i, i);
        contents.append(line, static_cast<std::size_t>(n));
    }
    Load(contents);
    EXPECT_EQ(data_->BufferSize, Count);
    std::string text;
    morvik::GetBufferLine(data_, Count, text);
    EXPECT_EQ(text, "KEY_1000000 : 1000000");
    std::int32_t value = 0, flag = 0;
    morvik::GetData(value, data_, flag, {.Keyword = "KEY_0999999"});
    EXPECT_EQ(value, 999999);
    EXPECT_EQ(flag, 1);
}

TEST_F(EnterDataLoading, VeryLongLinesAreCutWithoutLosingTheNext) {
    const std::string huge(3'000'000, 'z');
    // Each 3,000,000-character line is cut to 1024. The rest of it, up to its line end or the end
    // of the file, is skipped, so "DT : 5" stays a line of its own.
    Load(huge + "\r\nDT : 5\n" + huge);
    EXPECT_EQ(BufferLines(),
              (std::vector<std::string>{std::string(1024, 'z'), "DT : 5", std::string(1024, 'z')}));
}

TEST_F(EnterDataLoadingDeathTest, LoaderAndBufferLineStops) {
    Load(Lines({"A : 1", "B : 2", "C : 3"}));
    // A folder named like a keyword file cannot be read as a file.
    std::filesystem::create_directory("folder.dat");
    WriteFile("open.dat", "A : 1\n");
    // Connecting open.dat to unit 50 beforehand makes a construct from it stop with ERR02.
    ASSERT_EQ(morvik::OpenUnit(50, "open.dat", morvik::OpenStatus::Old, morvik::OpenAction::Read),
              morvik::IoStat::Ok);
    std::string line;
    T_EnterData* other = nullptr;
    morvik::test::ExpectStops({
        {"a file already connected to a unit", [&] { morvik::ConstructEnterData1("open.dat", other); },
         "SUBROUTINE ConstructEnterData1; Module ModuleEnterData. ERR02.\n"},
        {"a FORM other than 1, 2, 3", [&] { morvik::ConstructEnterData1("keywords.dat", other, nullptr, 4); },
         "Subroutine ConstructEnterData1; module ModuleEnterData. ERR04a.\n"},
        {"a folder", [&] { morvik::ConstructEnterData1("folder.dat", other); },
         "\n Keyword file folder.dat cannot be opened: the name is a folder, or a pipe or device that cannot "
         "be read as a file.\n"
         "Subroutine ConstructEnterData1; module ModuleEnterData. ERR06.\n"},
        {"line 0", [&] { morvik::GetBufferLine(data_, 0, line); },
         "\n Buffer line 0 is not in the buffer of keywords.dat, which holds lines 1 to 3.\n"
         "Subroutine GetBufferLine; module ModuleEnterData. ERR01.\n"},
        {"a line past the end", [&] { morvik::GetBufferLine(data_, 4, line); },
         "\n Buffer line 4 is not in the buffer of keywords.dat, which holds lines 1 to 3.\n"
         "Subroutine GetBufferLine; module ModuleEnterData. ERR01.\n"},
        {"a negative line", [&] { morvik::GetBufferLine(data_, -999999, line); },
         "\n Buffer line -999999 is not in the buffer of keywords.dat, which holds lines 1 to 3.\n"
         "Subroutine GetBufferLine; module ModuleEnterData. ERR01.\n"},
    });
    // Unit 50 is freed after the stops.
    morvik::CloseUnit(50);
}

TEST_F(EnterDataLoadingDeathTest, AFileTooLargeForMemoryStopsWithItsReason) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's allocator ends the process when the address space
    // runs out, instead of throwing std::bad_alloc.
    GTEST_SKIP() << "an address-space limit does not work under AddressSanitizer";
#endif
    // Eight million empty lines take 8 MB on disk and far more as buffer lines.
    WriteFile("lines.dat", std::string(8'000'000, '\n'));
    // The 48 MiB address-space limit (48 << 20 bytes) is set inside the statement under test.
    // Growing the buffer therefore fails there, and the loader must stop with ERR07 and the
    // too-large text.
    EXPECT_MORVIK_STOP(
        {
            ASSERT_TRUE(morvik::test::LimitAddressSpace(48u << 20));
            morvik::ConstructEnterData1("lines.dat", data_);
        },
        "\n Keyword file lines.dat is not loaded: it is too large to hold in memory.\n"
        "Subroutine ConstructEnterData1; module ModuleEnterData. ERR07.\n");
}

}  // namespace
