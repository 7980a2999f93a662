#include "datafile/KeywordLine.h"

#include <gtest/gtest.h>

#include <limits>

using namespace selvane;

namespace {

struct BelongsCase {
    const char* line;
    const char* keyword;
    bool belongs;
    const char* value;
};

TEST(KeywordLine, BelongsRuleAndValue) {
    const BelongsCase cases[] = {
        {"NAME : temperature", "NAME", true, "temperature"},
        {"  NAME   :  temperature  ", "NAME", true, "temperature"},
        {"name : temperature", "NAME", false, ""},
        {"NAME temperature", "NAME", false, ""},
        {"NAME : temperature", "M", false, ""},
        {"M : 2", "M", true, "2"},
        {"KL1 : 0.1", "KL", false, ""},
        {"KL : 0.006", "KL", true, "0.006"},
        {"SINKS_SOURCES : PARTITION", "PARTITION", false, ""},
        {"BOX_TIME_SERIE : 1", "TIME_SERIE", false, ""},
        {"DT_OUTPUT_TIME : 3600", "OUTPUT_TIME", false, ""},
        {"OUTPUT_TIME : 0 60", "OUTPUT_TIME", true, "0 60"},
        {"FILENAME : C:a.dat", "FILENAME", true, "C:a.dat"},
        {"\tNAME : oxygen", "NAME", false, ""},  // a tab is not blank
        {"NAME\t: oxygen", "NAME", false, ""},
        {"NAME :\toxygen\t", "NAME", true, "\toxygen\t"},
        {"NAME:", "NAME", true, ""},
        {"NAME", "NAME", false, ""},
        {"", "NAME", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineBelongsToKeyword(c.line, c.keyword), c.belongs) << c.line << " / " << c.keyword;
        const auto value = KeywordLineValue(c.line, c.keyword);
        EXPECT_EQ(value.has_value(), c.belongs) << c.line;
        if (value) {
            EXPECT_EQ(*value, c.value) << c.line;
        }
    }
}

TEST(KeywordLine, ValueIsCutToOneHundredCharactersBeforeTrimming) {
    const std::string hundred = std::string(98, 'a') + "  ";
    const std::string line = "DESCRIPTION : " + hundred + std::string(50, 'b');
    EXPECT_EQ(ValueAfterFirstColon(line), std::string(98, 'a'));
    EXPECT_EQ(ValueAfterFirstColon("K :" + std::string(150, 'x')), std::string(100, 'x'));
    EXPECT_EQ(ValueAfterFirstColon("K : " + std::string(150, 'x')), std::string(99, 'x'));
}

struct NumberCase {
    const char* value;
    double expected;
};

TEST(KeywordLine, LeadingNumberRule) {
    const NumberCase cases[] = {
        {".006", 0.006}, {"1E-08", 1E-08}, {"4 mg", 4},     {"1 0", 10},    {"- 2 . 5", -2.5},
        {"+3", 3},       {"1D3", 1000},    {"1d-3", 0.001}, {"2.5e2", 250}, {"1 E - 0 2", 0.01},
        {"1.2.3", 1.2},  {"4E", 4},        {"4E+", 4},      {"abc", 0},     {"", 0},
        {".", 0},        {"-", 0},         {"-.5", -0.5},   {"5.", 5},      {"-9.9E+16", -9.9E+16},
        {"3600", 3600},  {"0 60", 60},     {"1\t2", 1},     {"  7", 7},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.value), c.expected) << '"' << c.value << '"';
        EXPECT_FLOAT_EQ(LeadingNumberSingle(c.value), float(c.expected)) << '"' << c.value << '"';
    }
}

TEST(KeywordLine, LeadingNumberOutOfRangeGivesTheLargestOrZero) {
    EXPECT_EQ(LeadingNumberSingle("1E50"), std::numeric_limits<float>::max());
    EXPECT_EQ(LeadingNumberSingle("-1E50"), -std::numeric_limits<float>::max());
    EXPECT_EQ(LeadingNumberSingle("1E-60"), 0.0f);
    EXPECT_EQ(LeadingNumber("1E999"), std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumberSingle("-9.9E+16"), -9.9E+16f);
}

TEST(KeywordLine, IntegerTargetFloorsAndClamps) {
    const std::pair<const char*, int> cases[] = {
        {"2.7", 2},      {"-0.5", -1},       {"1", 1},           {"0", 0},
        {"", 0},         {"abc", 0},         {"40000", 32767},   {"-40000", -32768},
        {"1E10", 32767}, {"32767.9", 32767}, {"-32768", -32768}, {"2 mg", 2},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(LeadingNumberInteger(value), expected) << '"' << value << '"';
}

}  // namespace
