/*
 * Checks free-format text in both directions. FreeFormatText writes integers and reals,
 * FitFreeFormat shortens a real to a given width, FreeFormatLine joins items into one record, and
 * ReadFreeFormat and FreeFormatReader read items back. The round-trip tests write random bit
 * patterns and powers of ten, read the text back and compare bits, so writer and reader are
 * checked against each other. The fitting tests check that a shortened text is rounded rather than
 * cut, stays within the width, and never reads back outside its type's range. The input tests fix
 * separators, nulls, repeat counts, the slash, and the status each case returns.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/RunTimeFreeFormat.h"

namespace {

using morvik::FreeFormatLine;
using morvik::FreeFormatReader;
using morvik::FreeReadStatus;

// Integers are written in their own width with no padding, including the 64-bit minimum, whose
// magnitude has no positive counterpart.
TEST(FreeFormatOutput, IntegersInTheirOwnWidth) {
    EXPECT_EQ(morvik::FreeFormatText(std::int64_t{0}), "0");
    EXPECT_EQ(morvik::FreeFormatText(std::int64_t{-5}), "-5");
    EXPECT_EQ(morvik::FreeFormatText(std::int64_t{-999999}), "-999999");
    EXPECT_EQ(morvik::FreeFormatText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(FreeFormatOutput, RealsInTheChosenLayout) {
    struct FloatCase {
        float value;
        const char* expected;
    };
    // The layout switches between fixed point and exponent form: 9999999 stays fixed while 1e7
    // becomes "1.0E+07", and 0.001 stays fixed while 1e−5 does not. Negative zero keeps its sign,
    // and the smallest subnormal float writes as "1.0E-45".
    const FloatCase floats[] = {
        {0.5f, "0.5"},
        {3600.0f, "3600.0"},
        {-1234567.0f, "-1234567.0"},
        {9999999.0f, "9999999.0"},
        {1e7f, "1.0E+07"},
        {1.5e12f, "1.5E+12"},
        {1e-5f, "1.0E-05"},
        {0.001f, "0.001"},
        {0.1f, "0.1"},
        {-9.9e15f, "-9.9E+15"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-1.2345678e-38f, "-1.2345678E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.0E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(morvik::FreeFormatText(c.value), c.expected);
    }
    struct DoubleCase {
        double value;
        const char* expected;
    };
    // Doubles carry as many digits as they need to read back: 1/3 shows 16. 123456789 already
    // takes the exponent form while 86400 stays fixed.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e300, "1.0E+300"},
        {-1e-300, "-1.0E-300"},
        {123456789.0, "1.23456789E+08"},
        {-9899999475269632.0, "-9.899999475269632E+15"},
        {86400.0, "86400.0"},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(morvik::FreeFormatText(c.value), c.expected);
    }
}

// Every real reads back, through the free-format reader, as exactly the
// value written, and a single-precision text fits the writers' 15 columns.
template <class T, class Bits>
void ExpectReadsBack(T value) {
    // The bits are compared through bit_cast, so −0.0 and 0.0 count as different where == would
    // treat them as equal.
    const std::string text = morvik::FreeFormatText(value);
    T back{};
    FreeFormatReader reader(text);
    ASSERT_TRUE(reader.Read(back)) << text;
    ASSERT_EQ(std::bit_cast<Bits>(back), std::bit_cast<Bits>(value)) << text;
    // Float texts must fit 15 columns, and double texts 24.
    if constexpr (sizeof(T) == 4) {
        ASSERT_LE(text.size(), 15u) << text;
    } else {
        ASSERT_LE(text.size(), 24u) << text;
    }
}

TEST(FreeFormatOutput, RandomRealsReadBackToTheSameValue) {
    // A fixed seed makes every run draw the same values.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 500000; ++i) {
        // Random bit patterns reach every exponent, subnormals included; NaN and infinity patterns
        // are skipped because they cannot compare equal through a read.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) ExpectReadsBack<float, std::uint32_t>(f);
        const double d = std::bit_cast<double>(random());
        if (std::isfinite(d)) ExpectReadsBack<double, std::uint64_t>(d);
        // Values of everyday sizes as well.
        ExpectReadsBack<float, std::uint32_t>(std::uniform_real_distribution<float>(-1e4f, 1e4f)(random));
        ExpectReadsBack<double, std::uint64_t>(std::uniform_real_distribution<double>(-1e8, 1e8)(random));
    }
}

TEST(FreeFormatOutput, EveryPowerOfTenReadsBack) {
    // The float range runs from 1e−45, which strtof gives as the smallest subnormal, up to 1e38;
    // the double range runs from 1e−323 to 1e308. Both signs are tried.
    for (int exponent = -45; exponent <= 38; ++exponent) {
        const float f = std::strtof(("1e" + std::to_string(exponent)).c_str(), nullptr);
        ExpectReadsBack<float, std::uint32_t>(f);
        ExpectReadsBack<float, std::uint32_t>(-f);
    }
    for (int exponent = -323; exponent <= 308; ++exponent) {
        const double d = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
        ExpectReadsBack<double, std::uint64_t>(d);
        ExpectReadsBack<double, std::uint64_t>(-d);
    }
}

TEST(FreeFormatFit, RoundsANumberThatDoesNotFitNeverCutsIt) {
    struct Case {
        double value;
        std::size_t width;
        const char* expected;
    };
    // The rows show how a text is shortened. 1.2345678e12 in 10 columns rounds its mantissa to
    // 1.2346, and the minus sign costs one more digit. A three-digit exponent costs another. Fixed
    // point keeps more digits where it fits: 1234567.891 in 8 columns gives "1234568.". Infinity
    // shortens to "Inf" and may be narrower than the width. When even that cannot fit, as for NaN
    // in 2 columns, the field is asterisks.
    const Case cases[] = {
        {1.5e12, 10, "1.5E+12"},           // fits as it is
        {1.2345678e12, 10, "1.2346E+12"},  // not "1.2345678E"
        {-1.2345678e12, 10, "-1.235E+12"},
        {1.2345678e-12, 10, "1.2346E-12"},
        {1.2345678e-120, 10, "1.235E-120"},
        {1234567.891, 8, "1234568."},  // fixed point keeps more digits
        {1234567.891, 10, "1234567.89"},
        {0.0012345678, 10, "0.00123457"},
        {9999999.5, 9, "9999999.5"},
        {9999999.96, 9, "10000000."},
        {99999.9999999, 7, "100000."},
        {std::numeric_limits<double>::infinity(), 5, "Inf"},
        {-std::numeric_limits<double>::infinity(), 4, "-Inf"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "**"},
        {1.2345678e12, 5, "*****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.width);
        EXPECT_EQ(morvik::FitFreeFormat(c.value, c.width), c.expected);
    }
    // The float overload gives the same text as the double row above.
    EXPECT_EQ(morvik::FitFreeFormat(1.2345678e12f, 10), "1.2346E+12");
}

TEST(FreeFormatFit, TenColumnTextsReadBackClose) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        const std::string text = morvik::FitFreeFormat(value, 10);
        ASSERT_LE(text.size(), 10u) << text;
        float back = 0;
        FreeFormatReader reader(text);
        ASSERT_TRUE(reader.Read(back)) << text;
        // At least four significant digits survive ("-1.235E-38").
        ASSERT_LE(std::fabs(back - value), 5e-4 * std::fabs(value)) << text;
        // Fifteen columns always hold the whole text.
        ASSERT_EQ(morvik::FitFreeFormat(value, 15), morvik::FreeFormatText(value));
    }
}

// One unit in the last digit of a free-format text: 1.2346E+12 gives 1E+8,
// 0.00123 gives 1E-5, 1234568. gives 1.
double LastDigitUnit(const std::string& text) {
    // Without an E the exponent is 0, and decimals counts the characters after the point.
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const int decimals = static_cast<int>(mantissa.size() - mantissa.find('.') - 1);
    return std::pow(10.0, exponent - decimals);
}

// Every fitted text of the type's extremes reads back as the type without
// error: as the value itself, or as digits within one unit of their last
// place of it (half a unit when rounded; less than one when cut toward zero
// to stay in range).
template <class T>
void ExpectFittedExtremesReadBack() {
    using Limits = std::numeric_limits<T>;
    // The extremes: the largest value and the one below it, a value just under the largest, the
    // smallest normal value and the one above it, the smallest subnormal, and three times that.
    const T extremes[] = {Limits::max(),
                          std::nextafter(Limits::max(), T(0)),
                          T(0.99995) * Limits::max(),
                          Limits::min(),
                          std::nextafter(Limits::min(), T(1)),
                          Limits::denorm_min(),
                          T(3) * Limits::denorm_min()};
    for (const T extreme : extremes) {
        for (const T value : {extreme, -extreme}) {
            // Every width from 1 to 24 is tried, so each place where digits must drop is reached.
            for (std::size_t width = 1; width <= 24; ++width) {
                const std::string text = morvik::FitFreeFormat(value, width);
                SCOPED_TRACE(testing::Message() << value << " in " << width << ": " << text);
                ASSERT_LE(text.size(), width);
                // A field of asterisks is an accepted result when nothing fits.
                if (text == std::string(width, '*')) continue;
                T back{};
                FreeFormatReader reader(text);
                ASSERT_TRUE(reader.Read(back));
                if (back == value) continue;  // the whole text, or digits that still read as the value
                // strtod reads the text as a double, so the distance is measured without float
                // rounding and must be at most one unit in the text's last digit.
                const double written = std::strtod(text.c_str(), nullptr);
                ASSERT_LE(std::fabs(written - static_cast<double>(value)), LastDigitUnit(text));
            }
        }
    }
}

TEST(FreeFormatFit, NeverRoundsOutOfItsTypesRange) {
    constexpr float FloatMax = std::numeric_limits<float>::max();
    constexpr double DoubleMax = std::numeric_limits<double>::max();
    struct Case {
        std::string text;
        const char* expected;
    };
    // Rounded to nearest, −FloatMax in 10 columns would give "-3.403E+38", which reads beyond the
    // float range, so the digits are cut toward zero instead. As a double the same value keeps
    // "-3.403E+38", because that is still in the double range.
    const Case cases[] = {
        // Rounded to the nearest they would read back beyond the largest
        // value ("-3.403E+38", "1.8E+308"): cut toward zero instead.
        {morvik::FitFreeFormat(-FloatMax, 10), "-3.402E+38"},
        {morvik::FitFreeFormat(-3.4027888E+38f, 10), "-3.402E+38"},
        {morvik::FitFreeFormat(FloatMax, 9), "3.402E+38"},
        {morvik::FitFreeFormat(DoubleMax, 8), "1.7E+308"},
        {morvik::FitFreeFormat(-DoubleMax, 10), "-1.79E+308"},
        {morvik::FitFreeFormat(DoubleMax, 22), "1.797693134862315E+308"},
        // Within the range the nearest stays.
        {morvik::FitFreeFormat(FloatMax, 10), "3.4028E+38"},
        {morvik::FitFreeFormat(-3.4027888E+38f, 12), "-3.40279E+38"},
        {morvik::FitFreeFormat(static_cast<double>(FloatMax), 10), "3.4028E+38"},
        {morvik::FitFreeFormat(static_cast<double>(-FloatMax), 10), "-3.403E+38"},  // a double
        {morvik::FitFreeFormat(1.6951e308, 8), "1.7E+308"},                         // rounded up, in range
    };
    // The texts are made when the table is built; the loop only compares them.
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
    ExpectFittedExtremesReadBack<float>();
    ExpectFittedExtremesReadBack<double>();
}

TEST(FreeFormatLineTest, TextAndNumbersJoinWithOneBlank) {
    // Record starts with one blank, a number gets one blank before it unless the text before
    // already ends in one, and text items follow the previous item directly ("ab", "13."). Items
    // leaves out the leading blank, and an empty line has no blank.
    EXPECT_EQ(FreeFormatLine().Text("Error closing file unit ").Integer(9).Record(),
              " Error closing file unit 9");
    EXPECT_EQ(FreeFormatLine().Text("OPENCLOSE is").Integer(2).Record(), " OPENCLOSE is 2");
    EXPECT_EQ(FreeFormatLine().Text("Date out of bounds. Month = ").Integer(13).Text(".").Record(),
              " Date out of bounds. Month = 13.");
    EXPECT_EQ(FreeFormatLine().Integer(1).Integer(-2).Real(0.5f).Real(1e300).Record(), " 1 -2 0.5 1.0E+300");
    EXPECT_EQ(FreeFormatLine().Text("a").Text("b").Record(), " ab");
    EXPECT_EQ(FreeFormatLine().Integer(7).Items(), "7");
    EXPECT_EQ(FreeFormatLine().Record(), "");  // a write without items is an empty line
}

TEST(FreeFormatInput, ReadsOneIntegerByTheRules) {
    struct Case {
        const char* text;
        FreeReadStatus status;
        // −1 is the value the variable starts with, so a case expecting −1 checks that nothing was
        // stored.
        std::int32_t value;  // -1: left as it was
    };
    // Blanks, tabs and commas end an item, and only the first item fills the single slot.
    // 2147483648 overflows the 32-bit range and is rejected, while −2147483648 fits. Empty or
    // blank text gives EndOfText. A slash or a lone comma succeeds but stores nothing. "3*4" is a
    // repeat count giving 4, while a zero or missing count is an error.
    const Case cases[] = {
        {"5", FreeReadStatus::Ok, 5},
        {"  5  ", FreeReadStatus::Ok, 5},
        {"+7", FreeReadStatus::Ok, 7},
        {"-7", FreeReadStatus::Ok, -7},
        {"10 20", FreeReadStatus::Ok, 10},
        {"10,20", FreeReadStatus::Ok, 10},
        {"\t3\t", FreeReadStatus::Ok, 3},
        {"5.5", FreeReadStatus::BadValue, -1},
        {"1e3", FreeReadStatus::BadValue, -1},
        {"12abc", FreeReadStatus::BadValue, -1},
        {"+-5", FreeReadStatus::BadValue, -1},
        {"2147483648", FreeReadStatus::BadValue, -1},
        {"-2147483648", FreeReadStatus::Ok, -2147483647 - 1},
        {"", FreeReadStatus::EndOfText, -1},
        {"     ", FreeReadStatus::EndOfText, -1},
        {"/", FreeReadStatus::Ok, -1},
        {" / 5", FreeReadStatus::Ok, -1},
        {",", FreeReadStatus::Ok, -1},  // a null value
        {"3*4", FreeReadStatus::Ok, 4},
        {"0*4", FreeReadStatus::BadValue, -1},
        {"*4", FreeReadStatus::BadValue, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        std::int32_t value = -1;
        // A one-element span asks for exactly one item.
        EXPECT_EQ(morvik::ReadFreeFormat(c.text, std::span(&value, 1)), c.status);
        EXPECT_EQ(value, c.value);
    }
    std::int64_t wide = 0;
    EXPECT_EQ(morvik::ReadFreeFormat("-9223372036854775808", std::span(&wide, 1)), FreeReadStatus::Ok);
    EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::min());
}

TEST(FreeFormatInput, ReadsOneRealByTheRules) {
    struct Case {
        const char* text;
        FreeReadStatus status;
        double value;  // -1: left as it was
    };
    // D, d, E or no letter before a signed exponent all work, and plain integer text reads as a
    // real. 1e−400 and a long text of zeros before a last digit underflow to zero and succeed, but
    // 1e400 overflows and fails. Hex notation and a second point are rejected.
    const Case cases[] = {
        {"1.5D2", FreeReadStatus::Ok, 150.0},
        {"1.5d2", FreeReadStatus::Ok, 150.0},
        {"1e3", FreeReadStatus::Ok, 1000.0},
        {"1.5E+2", FreeReadStatus::Ok, 150.0},
        {"1.5+2", FreeReadStatus::Ok, 150.0},
        {"-2.5d-1", FreeReadStatus::Ok, -0.25},
        {"+.5", FreeReadStatus::Ok, 0.5},
        {"5.", FreeReadStatus::Ok, 5.0},
        {"10", FreeReadStatus::Ok, 10.0},
        {"1e-400", FreeReadStatus::Ok, 0.0},  // too small: zero
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         FreeReadStatus::Ok, 0.0},
        {"1e400", FreeReadStatus::BadValue, -1},
        {"abc", FreeReadStatus::BadValue, -1},
        {"1.5e", FreeReadStatus::BadValue, -1},
        {"0x10", FreeReadStatus::BadValue, -1},
        {"1.2.3", FreeReadStatus::BadValue, -1},
        {"", FreeReadStatus::EndOfText, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        double value = -1;
        EXPECT_EQ(morvik::ReadFreeFormat(c.text, std::span(&value, 1)), c.status);
        EXPECT_EQ(value, c.value);
    }
    float single = -1;
    // Range is checked against float, not double: 1e39 fails and leaves the value alone, while
    // −1e−50 underflows to zero with its sign kept.
    EXPECT_EQ(morvik::ReadFreeFormat("1e39", std::span(&single, 1)), FreeReadStatus::BadValue);
    EXPECT_EQ(single, -1);
    EXPECT_EQ(morvik::ReadFreeFormat("-1e-50", std::span(&single, 1)), FreeReadStatus::Ok);
    EXPECT_EQ(single, 0.0f);
    EXPECT_TRUE(std::signbit(single));
    EXPECT_EQ(morvik::ReadFreeFormat("NaN", std::span(&single, 1)), FreeReadStatus::Ok);
    EXPECT_TRUE(std::isnan(single));
    EXPECT_EQ(morvik::ReadFreeFormat("-Infinity", std::span(&single, 1)), FreeReadStatus::Ok);
    EXPECT_EQ(single, -std::numeric_limits<float>::infinity());
}

TEST(FreeFormatInput, ReadsSeveralItemsWithSeparatorsNullsRepeatsAndSlash) {
    struct Case {
        const char* text;
        FreeReadStatus status;
        std::vector<std::int32_t> values;  // 9: left as it was
    };
    // "1,,3" leaves the middle untouched, and "2*5" fills two slots with 5 while "2* 7" makes two
    // nulls. A slash ends the read with Ok and leaves the later slots alone. Running out of text
    // gives EndOfText, but items already read stay stored, and a bad item stops reading after
    // storing the ones before it.
    const Case cases[] = {
        {"1,2,3", FreeReadStatus::Ok, {1, 2, 3}},       {"1 , 2 ,3", FreeReadStatus::Ok, {1, 2, 3}},
        {"1\t2 3 4", FreeReadStatus::Ok, {1, 2, 3}},    {"1,,3", FreeReadStatus::Ok, {1, 9, 3}},
        {",2,3", FreeReadStatus::Ok, {9, 2, 3}},        {"2*5 7", FreeReadStatus::Ok, {5, 5, 7}},
        {"2* 7", FreeReadStatus::Ok, {9, 9, 7}},        {"1 2 / 4", FreeReadStatus::Ok, {1, 2, 9}},
        {"1 2/", FreeReadStatus::Ok, {1, 2, 9}},        {"1 2", FreeReadStatus::EndOfText, {1, 2, 9}},
        {"1 x 3", FreeReadStatus::BadValue, {1, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        std::vector<std::int32_t> values(3, 9);
        EXPECT_EQ(morvik::ReadFreeFormat(c.text, std::span(values)), c.status);
        EXPECT_EQ(values, c.values);
    }
}

TEST(FreeFormatInput, ItemsOfMixedTypesFromOneText) {
    // One reader takes items of different types in turn from the same text; the quoted 'x' cannot
    // be read as a float.
    FreeFormatReader reader("2001 1 15.5 1.5D2 'x'");
    std::int32_t year = 0;
    std::int64_t month = 0;
    float day = 0;
    double seconds = 0;
    float next = -1;
    EXPECT_TRUE(reader.Read(year));
    EXPECT_TRUE(reader.Read(month));
    EXPECT_TRUE(reader.Read(day));
    EXPECT_TRUE(reader.Read(seconds));
    // ItemsRead counts only the reads that succeeded.
    EXPECT_EQ(reader.ItemsRead(), 4u);
    EXPECT_FALSE(reader.Read(next));
    EXPECT_EQ(reader.Status(), FreeReadStatus::BadValue);
    // Once a read fails the status sticks, so later reads fail and leave their targets unchanged.
    EXPECT_FALSE(reader.Read(year));  // a failed read stays failed
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 15.5f);
    EXPECT_EQ(seconds, 150.0);
    EXPECT_EQ(next, -1);
}

}  // namespace
