/*
 * Tests the keyword look-ups. ScanLine finds where a line's keyword ends, and CompareKeyword
 * decides whether two keywords match. The GetData overloads read integer, real, double, logical,
 * string, time and vector values, either by keyword within a search scope or from a numbered
 * buffer line. Results come back through the value, a Flag and an optional STAT status. A default
 * is used only when the keyword is missing, and a null value otherwise. Each successful keyword
 * look-up adds one line to the used-keywords log, which is checked byte for byte; misuse and bad
 * values stop with exact texts.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnterData.h"
#include "base/EnterDataLookups.h"
#include "base/ErrorFile.h"
#include "base/FixedText.h"
#include "base/testsupport/KeywordFileSupport.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using morvik::GetData;
using morvik::NullInteger;
using morvik::NullReal;
using morvik::T_EnterData;
using morvik::T_Line;
using morvik::test::Lines;

const std::string Settings = Lines({
    "TIMESTEP : 10",
    "TIMESTEP : 20",
    "   lower : 7",
    "DT:5",
    "DX 6",
    "HALF : 5.5",
    "REAL : 2.5",
    "BIG : 1e40",
    "DBLE : 0.1",
    "WORD :    water    ",
    "FILE : D:\\data\\a.dat",
    "D:\\data\\b.dat",
    "ON : 1",
    "OFF : 0",
    "DATE : 2004 3 7 9 0 0",
    "BADDATE : 2004 3 x",
    "VEC3 : 1 2 3",
    "VEC4 : 1 2 3 4",
    "VEC2 : 1 2",
    "VECBAD : 1 x 3",
    "1.0 2.0 3.0",
    "FLAG2 : 2",
    "FLAGYES : yes",
});
// Line numbers of the file above.
constexpr std::int32_t RowLine = 21;

class EnterDataLookups : public morvik::test::KeywordFileTest {
protected:
    // Every lookup test starts from the loaded Settings text.
    void SetUp() override { Load(Settings); }
};
using EnterDataLookupsDeathTest = EnterDataLookups;

// A used-keywords log line, built column by column.
std::string LogLine(const std::string& keyword, const std::string& client, const std::string& deflt,
                    const std::string& scope, const std::string& value, const std::string& caseWord) {
    using morvik::FitText;
    // The keyword, client, default and scope columns go through FitText at width 25 and the value
    // at width 60. A single blank separates columns, one blank leads, and the case word ends the
    // line unpadded.
    return " " + FitText(keyword, 25) + " " + FitText(client, 25) + " " + FitText(deflt, 25) + " " +
           FitText(scope, 25) + " " + FitText(value, 60) + " " + caseWord + "\n";
}

TEST(ScanLine, FindsTheDelimiter) {
    struct Case {
        std::string text;
        std::int32_t position;
    };
    // DelimiterPosition is 1-based. A colon counts unless a backslash or slash follows it, and a
    // colon anywhere beats an earlier blank. With no colon, the first blank counts, and the end of
    // the text counts as a blank: "TAG" gives 4 and "" gives 1. In "FILE : D:\\data\\a.dat" the
    // first colon sits at 6. With neither colon nor blank in 1024 characters, the result is 0.
    const std::vector<Case> cases = {
        {"DT : 5", 4},
        {"DT:5", 3},
        {"DT 5", 3},                    // no colon: the first blank
        {"TAG", 4},                     // the padding's first blank
        {"<begin>", 8},                 // so a tag line has the tag as keyword
        {"A B:C", 4},                   // the colon, though a blank comes first
        {"FILE : D:\\data\\a.dat", 6},  // the first colon, followed by a blank
        {"D:\\data\\b.dat", 14},        // colon and backslash: the first blank
        {"D:/data/b.dat more", 14},     // colon and slash: the first blank
        {"http://host", 12},            // the padding's blank
        {"", 1},
        {std::string(1024, 'x'), 0},           // neither colon nor blank in 1024 characters
        {"C:\\" + std::string(1021, 'x'), 0},  // a drive path filling the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // The line is built from the text alone, and ScanLine sets DelimiterPosition on it.
        T_Line line{c.text};
        morvik::ScanLine(line);
        EXPECT_EQ(line.DelimiterPosition, c.position);
    }
}

TEST(CompareKeyword, FoldsCaseOnlyForEqualLengths) {
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        bool equal;
    };
    // Trailing blanks are ignored on either side, so "DT  " matches "DT". Case folds only when
    // asked and only when the lengths are equal, so "dt  " against "DT" fails. Only the letters A
    // to Z fold; other bytes compare as they are.
    const std::vector<Case> cases = {
        {"DT", "DT", true, true},
        {"dt", "DT", false, true},
        {"dt", "DT", true, false},
        {"DT  ", "DT", true, true},
        {"DT", "DT  ", false, true},   // the shorter is padded
        {"dt  ", "DT", false, false},  // lengths differ: no folding
        {"DT", "DTX", true, false},
        {"", "", false, true},
        {"", "  ", true, true},
        {"[a]", "[A]", false, true},
        {"\xc9t\xe9", "\xe9T\xe9", false, false},  // only A to Z fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        EXPECT_EQ(morvik::CompareKeyword(c.a, c.b, c.caseSensitive), c.equal);
    }
}

TEST_F(EnterDataLookups, IntegerAndRealLookUps) {
    struct Case {
        const char* keyword;
        std::optional<std::int32_t> deflt;
        bool caseSensitive;
        std::int32_t value;
        std::int32_t flag;
        std::int32_t status;
    };
    // Trailing blanks in the requested keyword are ignored. LOWER matches the left-adjusted
    // "lower" only when the match ignores case. HALF, BIG and WORD are found (flag 1) but do not
    // read as integers, so they give status 4 and NullInteger even with a default. A missing
    // keyword takes the default with flag 0.
    const std::vector<Case> integers = {
        {"TIMESTEP", {}, true, 10, 1, 0},  // the first matching line wins
        {"TIMESTEP  ", {}, true, 10, 1, 0},
        {"LOWER", {}, false, 7, 1, 0},
        {"LOWER", {}, true, NullInteger, 0, 0},
        {"DT", {}, true, 5, 1, 0},
        {"DX", {}, true, 6, 1, 0},
        {"HALF", {}, true, NullInteger, 1, 4},
        {"BIG", 3, true, NullInteger, 1, 4},
        {"WORD", {}, true, NullInteger, 1, 4},
        {"MISSING", 3, true, 3, 0, 0},
        {"MISSING", {}, true, NullInteger, 0, 0},
    };
    for (const Case& c : integers) {
        SCOPED_TRACE(c.keyword);
        // Outputs start at values no case expects, so an output left unwritten fails.
        std::int32_t value = 1, flag = -1, status = -1;
        GetData(
            value, data_, flag,
            {.Keyword = c.keyword, .Default = c.deflt, .CaseSensitive = c.caseSensitive, .STAT = &status});
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(status, c.status);
    }

    struct RealCase {
        const char* keyword;
        float real;
        std::int32_t realStatus;
        double dble;
        std::int32_t dbleStatus;
    };
    // Null results for double are compared against this value, which the comment describes.
    const double nullDble = -9899999475269632.0;  // the single-precision null, widened
    // 1e40 overflows single precision (status 4) but reads as a double. Text gives status 4 in
    // both, and a missing keyword gives the null with status 0.
    const std::vector<RealCase> reals = {
        {"REAL", 2.5f, 0, 2.5, 0},
        {"HALF", 5.5f, 0, 5.5, 0},
        {"DBLE", 0.1f, 0, 0.1, 0},
        {"BIG", NullReal, 4, 1e40, 0},  // too large for single precision only
        {"WORD", NullReal, 4, nullDble, 4},
        {"MISSING", NullReal, 0, nullDble, 0},
    };
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.keyword);
        float real = 1;
        double dble = 1;
        std::int32_t flag = 0, status = -1;
        GetData(real, data_, flag, {.Keyword = c.keyword, .STAT = &status});
        EXPECT_EQ(real, c.real);
        EXPECT_EQ(status, c.realStatus);
        GetData(dble, data_, flag, {.Keyword = c.keyword, .STAT = &status});
        EXPECT_EQ(dble, c.dble);
        EXPECT_EQ(status, c.dbleStatus);
    }
    // After every look-up, the read lock each one took has been given back.
    EXPECT_EQ(data_->Readers, 0);
    EXPECT_FALSE(morvik::IsTrue(data_->ReadLockFlag));
}

TEST_F(EnterDataLookups, LogicalStringAndTimeLookUps) {
    struct LogicalCase {
        const char* keyword;
        std::optional<bool> deflt;
        bool value;
        std::int32_t flag;
    };
    // OFF reads false even with a default of true, because a default applies only when the keyword
    // is missing (flag 0).
    for (const LogicalCase& c : std::vector<LogicalCase>{{"ON", {}, true, 1},
                                                         {"OFF", true, false, 1},
                                                         {"MISSING", true, true, 0},
                                                         {"MISSING", {}, false, 0}}) {
        SCOPED_TRACE(c.keyword);
        // The value starts opposite to the expected one, so an unwritten output fails.
        bool value = !c.value;
        std::int32_t flag = -1, status = -1;
        GetData(value, data_, flag, {.Keyword = c.keyword, .Default = c.deflt, .STAT = &status});
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(status, 0);
    }

    struct StringCase {
        const char* keyword;
        std::optional<std::string_view> deflt;
        std::optional<std::size_t> field;  // a fixed-length field of this length; none: a std::string
        std::string value;
        std::int32_t flag;
    };
    // A fixed field gets the text padded with blanks to its length, and a std::string gets it
    // trimmed. FILE keeps the drive colon after its first delimiter. The path line is all keyword,
    // so its value is blank or empty, with flag 1. A miss with no default gives asterisks filling
    // the field, or twelve of them.
    for (const StringCase& c : std::vector<StringCase>{
             {"WORD", {}, 10, "water     ", 1},
             {"WORD", {}, 5, "water", 1},
             {"WORD", {}, {}, "water", 1},
             {"FILE", {}, {}, "D:\\data\\a.dat", 1},
             {"D:\\data\\b.dat", {}, 4, "    ", 1},  // the whole line is the keyword
             {"D:\\data\\b.dat", {}, {}, "", 1},
             {"MISSING", {}, {}, "************", 0},
             {"MISSING", {}, 5, "*****", 0},
             {"MISSING", "none", 6, "none  ", 0},
             {"MISSING", "none", {}, "none", 0},
         }) {
        SCOPED_TRACE(c.keyword);
        // Pre-filled with '#' to the field length, or 20. A span over it is a fixed field, and the
        // string itself is replaced whole.
        std::string value(c.field.value_or(20), '#');  // a std::string is replaced whole
        std::int32_t flag = -1, status = -1;
        const morvik::GetDataArgs<std::string_view> args{
            .Keyword = c.keyword, .Default = c.deflt, .STAT = &status};
        if (c.field) {
            GetData(std::span<char>(value), data_, flag, args);
        } else {
            GetData(value, data_, flag, args);
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(status, 0);
    }

    // One std::string through several look-ups takes each text whole: what
    // it held before fixes no length.
    std::string name;
    std::int32_t nameFlag = -1;
    GetData(name, data_, nameFlag, {.Keyword = "MISSING"});
    EXPECT_EQ(name, "************");
    GetData(name, data_, nameFlag, {.Keyword = "FILE"});
    EXPECT_EQ(name, "D:\\data\\a.dat");
    GetData(name, data_, nameFlag, {.Keyword = "WORD"});
    EXPECT_EQ(name, "water");

    // A default-constructed T_Time is the unset value the failing cases expect.
    const morvik::T_Time unset;
    const morvik::T_Time given = morvik::test::Date(2001, 1, 1);
    struct TimeCase {
        const char* keyword;
        std::optional<morvik::T_Time> deflt;
        morvik::T_Time value;
        std::int32_t flag;
        std::int32_t status;
    };
    // BADDATE is found but unreadable, so it gives status 4 and the unset time even with a
    // default. A miss takes the default, or else the unset time overwrites the starting value.
    for (const TimeCase& c : std::vector<TimeCase>{
             {"DATE", {}, morvik::test::Date(2004, 3, 7, 9), 1, 0},
             {"BADDATE", given, unset, 1, 4},
             {"MISSING", given, given, 0, 0},
             {"MISSING", {}, unset, 0, 0},
         }) {
        SCOPED_TRACE(c.keyword);
        morvik::T_Time value = given;
        std::int32_t flag = -1, status = -1;
        GetData(value, data_, flag, {.Keyword = c.keyword, .Default = c.deflt, .STAT = &status});
        EXPECT_TIME_EQ(value, c.value);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(EnterDataLookups, VectorLookUpsCountTheWords) {
    struct Case {
        const char* keyword;
        std::optional<std::int32_t> deflt;
        std::array<std::int32_t, 3> values;
        std::int32_t flag;
        std::int32_t status;
    };
    // Flag counts the words read into the vector. A fourth word is dropped with status 4. Too few
    // words leave NullInteger in the rest, also with status 4. A bad word gives -99 and flag 0,
    // keeping the words before it. A miss with no default gives status 6, and a default fills
    // every element.
    const std::vector<Case> cases = {
        {"VEC3", {}, {1, 2, 3}, 3, 0},
        {"VEC4", {}, {1, 2, 3}, 3, 4},  // a fourth word is ignored
        {"VEC2", {}, {1, 2, NullInteger}, 2, 4},
        {"VECBAD", {}, {1, NullInteger, NullInteger}, 0, -99},
        {"MISSING", {}, {NullInteger, NullInteger, NullInteger}, 0, 6},
        {"MISSING", 7, {7, 7, 7}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        std::array<std::int32_t, 3> values{5, 5, 5};
        std::int32_t flag = -1, status = -1;
        GetData(std::span(values), data_, flag, {.Keyword = c.keyword, .Default = c.deflt, .STAT = &status});
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(status, c.status);
        // The read lock is checked after every case, successful, short or failing.
        EXPECT_FALSE(morvik::IsTrue(data_->ReadLockFlag));  // released on every road
    }

    // The real and double members report a missing keyword with 0.
    std::vector<float> reals(2, 5.0f);
    std::vector<double> dbles(4, 5.0);
    std::int32_t flag = -1, status = -1;
    // Unlike the integer vector, a missing keyword here gives status 0, with NullReal in each
    // element.
    GetData(std::span(reals), data_, flag, {.Keyword = "MISSING", .STAT = &status});
    EXPECT_EQ(reals, std::vector<float>(2, NullReal));
    EXPECT_EQ(status, 0);
    // A four-element double vector takes all four words of VEC4, so flag 4 and status 0.
    GetData(std::span(dbles), data_, flag, {.Keyword = "VEC4", .STAT = &status});
    EXPECT_EQ(dbles, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(flag, 4);
    EXPECT_EQ(status, 0);
}

TEST_F(EnterDataLookups, BufferLineReadsTakeTheWholeLineAndAreNotLogged) {
    std::vector<float> row(3);
    std::int32_t flag = 0, status = -1;
    GetData(std::span(row), data_, flag, {.BufferLine = RowLine, .STAT = &status});
    EXPECT_EQ(row, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(flag, 3);
    EXPECT_EQ(status, 0);

    std::int32_t integer = 0;
    // The whole line is "DX 6", which does not parse as one integer: status 4 with flag 1.
    GetData(integer, data_, flag, {.BufferLine = 5, .STAT = &status});  // "DX 6": not an integer
    EXPECT_EQ(integer, NullInteger);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(status, 4);
    std::string text;
    GetData(text, data_, flag, {.BufferLine = 3});
    EXPECT_EQ(text, "lower : 7");

    // Buffer-line reads add nothing to the used-keywords log.
    EXPECT_EQ(UsedKeywordsLog(), "");
}

TEST_F(EnterDataLookups, UsedKeywordsLogLinesByteForByte) {
    std::int32_t integer = 0, flag = 0;
    GetData(integer, data_, flag, {.Keyword = "TIMESTEP"});
    bool logical = false;
    GetData(logical, data_, flag,
            {.Keyword = "on", .Default = false, .ClientName = "ModuleHydro", .CaseSensitive = false});
    data_->BlockBegin = 17;  // a block of VEC3 and VEC4
    data_->BlockEnd = 18;
    std::vector<float> reals(2);
    // VEC2 lies outside the block, so the default 1.5 fills both elements and is logged as "1.5
    // 1.5" with the scope "From Block".
    GetData(std::span(reals), data_, flag, {.SearchType = 2, .Keyword = "VEC2", .Default = 1.5f});
    std::vector<std::int32_t> integers(2);
    GetData(std::span(integers), data_, flag, {.SearchType = 2, .Keyword = "VEC4"});
    GetData(std::span(integers), data_, flag, {.Keyword = "VECBAD"});  // a read error: no line
    std::string word;
    // No nested block is current, so scope 3 finds nothing and the default "none" is logged.
    GetData(word, data_, flag, {.SearchType = 3, .Keyword = "WORD", .Default = "none"});  // no such block

    // A missing client name logs "Unknown Client", no default logs "Do not have", and a look-up
    // that ignores case logs "NO ". VECBAD's read error leaves no line.
    EXPECT_EQ(UsedKeywordsLog(),
              LogLine("TIMESTEP", "Unknown Client", "Do not have", "From File", "10", "YES") +
                  LogLine("on", "ModuleHydro", "FALSE", "From File", "TRUE", "NO ") +
                  LogLine("VEC2", "Unknown Client", "1.5", "From Block", "1.5 1.5", "YES") +
                  LogLine("VEC4", "Unknown Client", "Do not have", "From Block", "1 2", "YES") +
                  LogLine("WORD", "Unknown Client", "none", "From Block In Block", "none", "YES"));
}

TEST_F(EnterDataLookups, AMissingKeywordIsReportedOnlyWithAClientModuleAndNoDefault) {
    std::int32_t value = 0, flag = 0;
    // Only the last call writes to the error log: it has a client module, no default and a missing
    // keyword. The first has no module, the second has a default, and the third finds TIMESTEP.
    // The module name keeps its trailing blank.
    GetData(value, data_, flag, {.Keyword = "NOPE"});
    GetData(value, data_, flag, {.ClientModule = "ModuleHydro", .Keyword = "WITHDEFAULT", .Default = 1});
    GetData(value, data_, flag, {.ClientModule = "ModuleHydro", .Keyword = "TIMESTEP"});
    std::vector<double> values(2);
    GetData(std::span(values), data_, flag, {.ClientModule = "ModuleWaves ", .Keyword = "HEIGHTS"});
    EXPECT_EQ(ErrorLog(), "\n\nModuleWaves \nKeyword: HEIGHTS not found\n\n");
}

TEST_F(EnterDataLookups, InstancesInOtherStatesAreReportedAndUntouched) {
    data_->WriteLockFlag = morvik::LogicalTrue;
    T_EnterData* none = nullptr;
    // A write-locked instance gives 8 and a null one 1. The integer member leaves its value and
    // Flag untouched; the logical member clears Flag and leaves its value; the time member clears
    // both.
    for (T_EnterData* data : {data_, none}) {
        const std::int32_t expected = data ? 8 : 1;
        std::int32_t integer = 3, flag = -1, status = 0;
        GetData(integer, data, flag, {.Keyword = "DT", .STAT = &status});
        EXPECT_EQ(status, expected);
        EXPECT_EQ(integer, 3);
        EXPECT_EQ(flag, -1);
        bool logical = true;
        GetData(logical, data, flag, {.Keyword = "ON", .STAT = &status});
        EXPECT_EQ(status, expected);
        EXPECT_EQ(flag, 0);  // the logical and time members clear Flag first
        EXPECT_TRUE(logical);
        morvik::T_Time time = morvik::test::Date(2001, 1, 1);
        flag = -1;
        GetData(time, data, flag, {.Keyword = "DATE", .STAT = &status});
        EXPECT_EQ(status, expected);
        EXPECT_EQ(flag, 0);
        EXPECT_TIME_EQ(time, morvik::T_Time());  // and the time member its null value
    }
    // The flag is cleared so that the read-lock check and the fixture's kill run normally.
    data_->WriteLockFlag = morvik::LogicalFalse;

    // A look-up inside a read lock nests.
    morvik::Read_Lock_EnterData(data_);
    std::int32_t integer = 0, flag = 0, status = -1;
    // The look-up nests inside the caller's read lock and leaves Readers at 1.
    GetData(integer, data_, flag, {.Keyword = "DT", .STAT = &status});
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(data_->Readers, 1);
    morvik::Read_Unlock_EnterData(data_);
    // The refused look-ups logged nothing; only this DT read appears.
    EXPECT_EQ(UsedKeywordsLog(), LogLine("DT", "Unknown Client", "Do not have", "From File", "5", "YES"));
}

TEST_F(EnterDataLookups, AColonAtTheEndStopsOnlyWhereALookUpScansIt) {
    std::int32_t status = 0;
    morvik::KillEnterData(data_, &status);
    // The line a vector writer writes for no values loads like any other.
    Load(Lines({"DT : 5", "EMPTYVECTOR             :", "DX : 6"}));
    std::int32_t value = 0, flag = 0;
    GetData(value, data_, flag, {.Keyword = "DT"});  // found before the colon line
    EXPECT_EQ(value, 5);
    // A buffer-line read is not scanned for a delimiter, so the colon line only fails to parse as
    // an integer.
    GetData(value, data_, flag, {.BufferLine = 2, .STAT = &status});  // a buffer line is not scanned
    EXPECT_EQ(status, 4);
    const auto lines = morvik::test::StopLines([&] { GetData(value, data_, flag, {.Keyword = "DX"}); });
    EXPECT_EQ(lines, (std::vector<std::string>{"", " Found : at the end of line.",
                                               "Subroutine ScanLine; Module ModuleEnterData. ERR01."}));
    EXPECT_EQ(data_->Readers, 0);  // the stop gave the read lock back
}

TEST_F(EnterDataLookupsDeathTest, MisuseAndBadValuesStop) {
    std::int32_t integer = 0, flag = 0;
    bool logical = false;
    // Three characters cannot hold "water", so the string case stops with ERR04.
    char field[3];
    std::vector<float> reals(2);
    std::vector<std::int32_t> integers(2);
    morvik::T_Time time;
    const std::string logicalStop = "\n Value in front of a logical keyword must be 0 or 1.\n Keyword: ";
    const std::string logicalStopText =
        "Subroutine GetData (ReadLogical_New); module ModuleEnterData. ERR03.\n";
    morvik::test::ExpectStops({
        {"neither keyword nor line", [&] { GetData(integer, data_, flag); },
         "GetData (ReadInteger_New); ModuleEnter_Data. ERR01.\n"},
        {"both", [&] { GetData(std::span(reals), data_, flag, {.BufferLine = 1, .Keyword = "DT"}); },
         "Error 02 ReadRealVector_New - ModuleEnter_Data\n"},
        {"time without keyword", [&] { GetData(time, data_, flag, {.SearchType = 2}); },
         "Subroutine GetData (ReadTime); module ModuleEnterData. ERR01.\n"},
        {"a line outside the buffer", [&] { GetData(integer, data_, flag, {.BufferLine = 24}); },
         "\n Buffer line 24 is not in the buffer of keywords.dat, which holds lines 1 to 23.\n"
         "GetData (ReadInteger_New); ModuleEnter_Data. ERR05.\n"},
        {"a vector line outside the buffer",
         [&] { GetData(std::span(integers), data_, flag, {.BufferLine = 0}); },
         "\n Buffer line 0 is not in the buffer of keywords.dat, which holds lines 1 to 23.\n"
         "Error 05 ReadIntegerVector_New - ModuleEnter_Data\n"},
        {"a bad scope", [&] { GetData(integer, data_, flag, {.SearchType = 4, .Keyword = "DT"}); },
         "\n Error SearchType_ = 0.\nSubroutine LookForLineInBlock; Module ModuleEnterData. ERR01.\n"},
        {"a text longer than its field", [&] { GetData(std::span(field), data_, flag, {.Keyword = "WORD"}); },
         "GetData (ReadString_New); ModuleEnter_Data. ERR04.\n"},
        {"logical 2", [&] { GetData(logical, data_, flag, {.Keyword = "FLAG2"}); },
         logicalStop + "FLAG2\n" + logicalStopText},
        {"logical text", [&] { GetData(logical, data_, flag, {.Keyword = "FLAGYES"}); },
         logicalStop + "FLAGYES\n" + logicalStopText},
        {"logical real", [&] { GetData(logical, data_, flag, {.Keyword = "REAL"}); },
         logicalStop + "REAL\n" + logicalStopText},
        {"logical without value", [&] { GetData(logical, data_, flag, {.Keyword = "D:\\data\\b.dat"}); },
         logicalStop + "D:\\data\\b.dat\n" + logicalStopText},
        {"logical buffer line", [&] { GetData(logical, data_, flag, {.BufferLine = 1}); },
         logicalStop + "\n" + logicalStopText},
        {"missing keyword without logs",
         [&] {
             // With the logs closed, a missing keyword that would be written to the error log
             // stops instead.
             morvik::KillErrorFile();
             GetData(integer, data_, flag, {.ClientModule = "ModuleHydro", .Keyword = "NOPE"});
         },
         "GetData (ReadInteger_New); ModuleEnter_Data. ERR03.\n"},
        {"missing logical without logs",
         [&] {
             morvik::KillErrorFile();
             GetData(logical, data_, flag, {.ClientModule = "ModuleHydro", .Keyword = "NOPE"});
         },
         "Subroutine GetData (ReadLogical_New); module ModuleEnterData. ERR04.\n"},
    });
}

}  // namespace
