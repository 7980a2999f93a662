/*
 * Checks the keyword-line writers, which write "keyword : value" records to a numbered unit. A
 * keyword of up to 24 characters is padded so that its colon is in column 25. A 25-character
 * keyword, and the pair written by WriteDataLineOther, take the free-format form, with a leading
 * blank and the colon in column 26. Write runs a set of writer calls against a scratch file,
 * captures what they print and returns both. Each test then compares the lines and the warnings
 * for strings, logicals, reals, vectors, lines with too many values and lines with no value.
 */
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/KeywordLineWriters.h"
#include "base/RunTimeFreeFormat.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/ScratchDirectory.h"

namespace {

using morvik::test::ScratchDirectory;

// The unit opened on the scratch file; unit 6 is tested separately as the console.
constexpr std::int32_t Unit = 8;

// The lines that the writers write to a unit, and what they say on the
// console.
struct Written {
    std::vector<std::string> lines;
    std::string console;
};

Written Write(const std::function<void()>& writers) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("keywords.dat");
    EXPECT_EQ(morvik::OpenUnit(Unit, path, morvik::OpenStatus::New, morvik::OpenAction::Write),
              morvik::IoStat::Ok);
    // Stdout is captured only around the writer calls, so console only holds the writers'
    // warnings.
    testing::internal::CaptureStdout();
    writers();
    Written written;
    written.console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(morvik::CloseUnit(Unit), morvik::IoStat::Ok);
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) written.lines.push_back(line);
    return written;
}

// The short-form prefix: "RANK" gives "RANK", then 20 blanks, then ":", 25 characters in all.
std::string Key(const std::string& keyword) { return keyword + std::string(24 - keyword.size(), ' ') + ":"; }

// One character too long for the short form, so its lines take the free-format form " keyword :
// value".
const std::string Keyword25 = "A_KEYWORD_OF_25_CHARACTER";
// Exactly 24 characters, so its colon follows directly with no blank before it.
const std::string Keyword24 = "A_KEYWORD_OF_24_CHARACTE";

TEST(KeywordLineWriters, WriteTheShortAndLongForms) {
    std::string blank5 = "     ";
    std::string blank10(10, ' ');
    std::string empty;
    std::string name = "  run1.hdf  ";
    std::string longText(300, 'x');
    const Written written = Write([&] {
        morvik::WriteDataLineInteger(Unit, "RANK", 3);
        morvik::WriteDataLineInteger(Unit, Keyword24, -999999);
        morvik::WriteDataLineInteger(Unit, Keyword25, 3);
        // The keyword is trimmed on both sides, and the most negative integer is written whole.
        morvik::WriteDataLineInteger(Unit, "   INDENTED  ", std::numeric_limits<std::int32_t>::min());
        morvik::WriteDataLineString(Unit, "FILE_NAME", name);
        // A blank or empty string value is written as "No data", and that text is also stored back
        // into the caller's variable. blank10 keeps its length as "No data" plus 3 blanks, while
        // blank5 and empty grow to 7 characters.
        morvik::WriteDataLineString(Unit, "NAME", blank5);
        morvik::WriteDataLineString(Unit, "NAME", blank10);
        morvik::WriteDataLineString(Unit, "NAME", empty);
        // In the short form a string is cut: the 26-character prefix plus 229 characters gives a
        // 255-character line. In the long form below, all 300 characters stay.
        morvik::WriteDataLineString(Unit, "TEXT", longText);
        morvik::WriteDataLineString(Unit, Keyword25, longText);
        morvik::WriteDataLineLogical(Unit, "SWITCH", morvik::ToLogical(true));
        // A logical is written from bit 0 only, so 2 writes as 0.
        morvik::WriteDataLineLogical(Unit, "SWITCH", 2);  // bit 0 clear
        morvik::WriteDataLineLogical(Unit, Keyword25, morvik::ToLogical(true));
        morvik::WriteDataLineOther(Unit, "PAIR", 1, -2);
        morvik::WriteDataLineOther(Unit, Keyword25, 1234567890, 2);
        morvik::WriteDataLineBlock(Unit, "<BeginData>");
        morvik::WriteDataLineBlock(Unit, "   indented block   ");
        morvik::WriteDataLineBlock(Unit, "<EndData>");
    });
    const std::vector<std::string> expected{
        "RANK                    : 3",
        Keyword24 + ": -999999",
        " " + Keyword25 + " : 3",
        Key("INDENTED") + " -2147483648",  // whole, never asterisks
        Key("FILE_NAME") + " run1.hdf",
        Key("NAME") + " No data",
        Key("NAME") + " No data",
        Key("NAME") + " No data",
        Key("TEXT") + " " + std::string(229, 'x'),
        " " + Keyword25 + " : " + longText,
        Key("SWITCH") + " 1",
        Key("SWITCH") + " 0",
        " " + Keyword25 + " : 1",
        " " + Key("PAIR") + " 1 -2",  // free-format: the colon in column 26
        " " + Keyword25 + " : 1234567890 2",
        "<BeginData>",
        "   indented block",
        "<EndData>",
    };
    EXPECT_EQ(written.lines, expected);
    EXPECT_EQ(written.console, "");
    // The caller's all-blank variable now holds "No data".
    EXPECT_EQ(blank5, "No data");
    EXPECT_EQ(blank10, "No data   ");
    EXPECT_EQ(empty, "No data");
    EXPECT_EQ(name, "  run1.hdf  ");
    // The first SWITCH line: colon at index 24, blank at 25, value at 26.
    EXPECT_EQ(written.lines[10][24], ':');
    EXPECT_EQ(written.lines[10][25], ' ');
    EXPECT_EQ(written.lines[10][26], '1');
}

TEST(KeywordLineWriters, RealsWithAndWithoutAFormat) {
    const Written written = Write([] {
        morvik::WriteDataLineReal(Unit, "DT", 2.5f);
        morvik::WriteDataLineReal(Unit, "DT", -0.9999f);
        morvik::WriteDataLineReal(Unit, "BIG", 1.2345678e12f);
        // The magnitude is below 0.01, so an f6.3-style field prints 0.000 and drops the sign.
        morvik::WriteDataLineReal(Unit, "SMALL", -1.2345678e-38f);  // below 0.01: f6.3
        morvik::WriteDataLineReal(Unit, "LONGEST", -1.2345678e12f);
        morvik::WriteDataLineReal(Unit, "PI", 3.14159f, "(f8.3)");
        // A format is accepted with or without its parentheses. A format wider than 15 is narrowed
        // to fit, while a narrow one is used as given, so 123.0 in f4.1 prints asterisks.
        morvik::WriteDataLineReal(Unit, "E", 20000.0f, "e8.2");
        morvik::WriteDataLineReal(Unit, "WIDE", 123456.7f, "(F20.10)");  // longer than 15: rounded to fit
        morvik::WriteDataLineReal(Unit, "NARROW", 123.0f, "(f4.1)");     // the caller's field overflows
        // A format that is not an F or E descriptor is reported on the console and replaced by the
        // format chosen from the magnitude, 2.50 here.
        morvik::WriteDataLineReal(Unit, "BAD", 2.5f, "(I5)");
        morvik::WriteDataLineReal(Unit, Keyword25, 2.5f);
    });
    const std::vector<std::string> expected{
        Key("DT") + " 2.50",
        Key("DT") + " -1.000",
        Key("BIG") + " 1.2345678E+12",
        Key("SMALL") + " 0.000",
        Key("LONGEST") + " -1.2345678E+12",
        Key("PI") + " 3.142",
        Key("E") + " 0.20E+05",
        Key("WIDE") + " 123456.7",
        Key("NARROW") + " ****",
        Key("BAD") + " 2.50",
        " " + Keyword25 + " : 2.50",
    };
    EXPECT_EQ(written.lines, expected);
    EXPECT_EQ(written.console, "\n WriteDataLineReal: the format (I5) is not an F or E edit descriptor.\n");
}

TEST(KeywordLineWriters, VectorValueParts) {
    const std::vector<float> reals{1.5f, 20.0f};
    const std::vector<float> cut{1.2345678e12f, -1.2345678e12f, 2000000.0f, 0.0f};
    const std::vector<std::int32_t> five{1, 22, 333, 4444, 55555};
    const std::vector<std::int32_t> wide{1234567890, 5, -2147483647 - 1, 6};
    const Written written = Write([&] {
        morvik::WriteDataLineRealVector(Unit, "VALUES", 2, reals);
        morvik::WriteDataLineRealVector(Unit, "CUT", 4, cut);
        morvik::WriteDataLineRealVector(Unit, Keyword25, 2, reals);
        morvik::WriteDataLineIntVector(Unit, "SLOTS", 5, five);
        morvik::WriteDataLineIntVector(Unit, "SLOTS", 3, five);
        morvik::WriteDataLineIntVector(Unit, "WIDE", 4, wide);
        morvik::WriteDataLineIntVector(Unit, Keyword25, 2, five);
    });
    const std::vector<std::string> expected{
        Key("VALUES") + "  1.50 20.00",
        // Never "1.2345678E": each number rounded to fit its 10 characters.
        Key("CUT") + "  1.2346E+12 -1.235E+12 2000000.0 0.000",
        " " + Keyword25 + " :  1.50 20.00",
        Key("SLOTS") + " 1         22        333       4444      55555",
        Key("SLOTS") + " 1         22        333",
        Key("WIDE") + " 1234567890 5         -2147483648 6",
        " " + Keyword25 + " : 1         22",
    };
    EXPECT_EQ(written.lines, expected);
    EXPECT_EQ(written.console, "");
    // Every number reads back as itself (the cut ones as their rounding).
    std::vector<std::int32_t> back(4);
    // substr(26) skips the keyword, colon and blank, so the free-format reader sees only the
    // values, and -2147483648 comes back unchanged.
    EXPECT_EQ(morvik::ReadFreeFormat(written.lines[5].substr(26), std::span(back)),
              morvik::FreeReadStatus::Ok);
    EXPECT_EQ(back, wide);
}

// The line limit is 1024. The integers fill 26 + 99 × 10 + 3 = 1019 characters, and a 101st value
// would need 10 more, so 100 are written. The reals take 26 + 199 × 5 = 1021, so 199 are written.
// A count larger than the array writes only what the array holds. Each case gets a warning.
TEST(KeywordLineWriters, VectorsPastALineOrPastTheArrayLoseWholeValuesWithAWarning) {
    std::vector<std::int32_t> integers(120);
    std::iota(integers.begin(), integers.end(), 1);
    const std::vector<float> reals(300, 1.5f);
    const std::vector<std::int32_t> three{7, 8, 9};
    const Written written = Write([&] {
        morvik::WriteDataLineIntVector(Unit, "MANY", 120, integers);
        morvik::WriteDataLineRealVector(Unit, "MANY", 300, reals);
        morvik::WriteDataLineIntVector(Unit, "SHORT", 5, three);
    });
    ASSERT_EQ(written.lines.size(), 3u);
    for (const std::string& line : written.lines) EXPECT_LE(line.size(), morvik::MaxRecordLength);
    std::vector<std::int32_t> first100(100);
    EXPECT_EQ(morvik::ReadFreeFormat(written.lines[0].substr(26), std::span(first100)),
              morvik::FreeReadStatus::Ok);
    EXPECT_EQ(first100, std::vector<std::int32_t>(integers.begin(), integers.begin() + 100));
    EXPECT_EQ(written.lines[0].substr(written.lines[0].size() - 4), " 100");
    EXPECT_EQ(
        written.lines[1], Key("MANY") + " " + [] {
            std::string values;
            for (int i = 0; i < 199; ++i) values += " 1.50";
            return values;
        }());
    EXPECT_EQ(written.lines[2], Key("SHORT") + " 7         8         9");
    EXPECT_EQ(written.console,
              "\n WriteDataLineIntVector: keyword MANY, 100 of 120 values written.\n"
              " A keyword line holds at most 1024 characters.\n"
              "\n WriteDataLineRealVector: keyword MANY, 199 of 300 values written.\n"
              " A keyword line holds at most 1024 characters.\n"
              "\n WriteDataLineIntVector: keyword SHORT, 3 of 5 values written.\n"
              " The array holds 3 values.\n");
}

// A keyword line that ends in its colon stops the keyword reader that meets
// it, so a writer with no value to write leaves its line out and says so.
TEST(KeywordLineWriters, ALineWithoutAValueIsLeftOut) {
    // A count of 0 or -1, an empty span, and an all-blank value each leave the line out. EMPTY
    // gets two messages: the count warning, then the no-value note.
    const std::vector<std::int32_t> integers{1, 2};
    const std::vector<float> reals{1.5f};
    const Written written = Write([&] {
        morvik::WriteDataLineInteger(Unit, "BEFORE", 1);
        morvik::WriteDataLineIntVector(Unit, "NONE", 0, integers);
        morvik::WriteDataLineRealVector(Unit, "NONE", -1, reals);
        morvik::WriteDataLineRealVector(Unit, Keyword25, 0, reals);
        morvik::WriteDataLineIntVector(Unit, "EMPTY", 2, std::span<const std::int32_t>());
        morvik::WriteKeywordLine(Unit, "BLANK", "   ", morvik::KeywordLineRecord::Formatted);
        morvik::WriteDataLineInteger(Unit, "AFTER", 2);
    });
    // Only the lines around the left-out ones remain, so the file still reads past them.
    EXPECT_EQ(written.lines, (std::vector<std::string>{Key("BEFORE") + " 1", Key("AFTER") + " 2"}));
    EXPECT_EQ(written.console,
              "\n Keyword NONE has no value; its line is left out.\n"
              "\n Keyword NONE has no value; its line is left out.\n"
              "\n Keyword " +
                  Keyword25 +
                  " has no value; its line is left out.\n"
                  "\n WriteDataLineIntVector: keyword EMPTY, 0 of 2 values written.\n"
                  " The array holds 0 values.\n"
                  "\n Keyword EMPTY has no value; its line is left out.\n"
                  "\n Keyword BLANK has no value; its line is left out.\n");
}

TEST(KeywordLineWriters, ChooseRealFormatByMagnitude) {
    struct Case {
        float value;
        const char* text;
    };
    // The format is picked from the value before rounding, so 9.999 keeps two decimals as "10.00"
    // and -0.9999 keeps three as "-1.000". A negative value that rounds wider takes one more
    // column instead of asterisks; -0.5 drops its leading zero as "-.500". From a million on, and
    // for NaN and infinity, the free format is used.
    const Case cases[] = {
        {0.005f, "0.005"},
        {0.05f, "0.050"},
        {0.5f, "0.500"},
        {1.0f, "1.000"},
        {2.5f, "2.50"},
        {12.5f, "12.50"},
        {123.4f, "123.40"},
        {1234.5f, "1234.5"},
        {123456.0f, "123456."},
        {-1.0f, "-1.00"},
        {10.0f, "10.00"},
        {0.0f, "0.000"},
        {99999.0f, "99999.0"},
        {-0.5f, "-.500"},
        {-0.0001f, "0.000"},
        {0.99999f, "1.000"},
        {9.999f, "10.00"},
        {-0.05f, "-0.050"},
        {-123456.0f, "-123456."},
        // Rounding that widens a negative value: one column more, never asterisks.
        {-0.9999f, "-1.000"},
        {-9.999f, "-10.00"},
        {-99.999f, "-100.00"},
        {-999.999f, "-1000.00"},
        {-99999.96f, "-100000.0"},
        {-999999.6f, "-1000000."},
        // From a million on, and NaN, the free format.
        {2000000.0f, "2000000.0"},
        {1.5e12f, "1.5E+12"},
        {-2.0e7f, "-2.0E+07"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = morvik::ChooseRealFormat(c.value);
        // The chosen text is always blank-padded to 128 characters, so only its part before the
        // trailing blanks is compared.
        ASSERT_EQ(text.size(), 128u);
        EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), c.text);
    }
}

TEST(KeywordLineWriters, UnitSixIsTheConsole) {
    testing::internal::CaptureStdout();
    // Unit 6 needs no OpenUnit and writes to stdout, one line per record, in the same short and
    // long forms as a file.
    morvik::WriteDataLineInteger(6, "RANK", 3);
    morvik::WriteDataLineOther(6, "PAIR", 1, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), Key("RANK") + " 3\n " + Key("PAIR") + " 1 2\n");
}

}  // namespace
