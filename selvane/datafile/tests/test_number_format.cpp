#include "datafile/KeywordLine.h"
#include "datafile/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace selvane;

namespace {

// How the data file reads a number back.
float ReadLeadingNumber(const std::string& value) { return LeadingNumberSingle(value); }

float FloatFromDecimal(const std::string& decimal) {
    float value = 0.0f;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    return value;
}

int SignificantDigitCount(const std::string& text) {
    std::string mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 1;
    const auto last = digits.find_last_not_of('0');
    // Trailing zeros of a whole number count: "3600" carries 4 digits.
    return static_cast<int>((mantissa.find('.') == std::string::npos ? digits.size() : last + 1) - first);
}

// Checks the written shape: no blank or comma, no zero before the point of a
// fraction, an exponent with "E", a sign and at least two digits.
void ExpectShortDecimalShape(const std::string& text) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find_first_of(" ,e"), std::string::npos);
    EXPECT_LE(SignificantDigitCount(text), 7);
    const std::size_t start = text[0] == '-' ? 1 : 0;
    EXPECT_NE(text.compare(start, 2, "0."), 0);
    const auto e = text.find('E');
    if (e != std::string::npos) {
        ASSERT_GE(text.size(), e + 4);
        EXPECT_TRUE(text[e + 1] == '+' || text[e + 1] == '-');
        EXPECT_EQ(text.find_first_not_of("0123456789", e + 2), std::string::npos);
    }
    EXPECT_LE(std::count(text.begin(), text.end(), '.'), 1);
}

// A value typed as a decimal of at most 7 digits, stored as a single, written
// (in either form) and read back must be the very same single (bit for bit).
void ExpectReadsBackExactly(float value) {
    const std::string text = FormatShortDecimal(value);
    const float back = ReadLeadingNumber(text);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value))
        << "value " << value << " written " << text << " read back " << back;
    ExpectShortDecimalShape(text);
    const std::string withZero = FormatShortDecimalWithLeadingZero(value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadLeadingNumber(withZero)), std::bit_cast<std::uint32_t>(value))
        << "value " << value << " written " << withZero;
}

}  // namespace

TEST(FormatShortDecimal, WritesTheDataFileForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.006f, ".006"},
        {4.65f, "4.65"},
        {0.5f, ".5"},
        {-0.5f, "-.5"},
        {1E-08f, "1E-08"},
        {-9.9E+16f, "-9.9E+16"},
        {3600, "3600"},
        {1, "1"},
        {4, "4"},
        {-3, "-3"},
        {0, "0"},
        {-0.0, "0"},
        {0.1f, ".1"},
        {0.1, ".1"},
        {-0.006f, "-.006"},
        {27.3f, "27.3"},
        {1027, "1027"},
        {1234567, "1234567"},
        {-1234567, "-1234567"},
        {123.4567f, "123.4567"},
        {0.1234567f, ".1234567"},
        {1E+38f, "1E+38"},
        {1.5E-39f, "1.5E-39"},
        {1E-45f, "1.401298E-45"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {-std::numeric_limits<float>::max(), "-3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShortDecimal(c.value), c.text) << c.value;
}

// The exponent form starts at a rounded magnitude of 1E+07 and below 1E-04.
TEST(FormatShortDecimal, SwitchesToTheExponentFormAtTenMillionAndBelowOneTenThousandth) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {9999999, "9999999"},
        {10000000, "1E+07"},
        {-9999999, "-9999999"},
        {-10000000, "-1E+07"},
        {9999999.4, "9999999"},
        {9999999.5, "1E+07"},  // rounds up into the exponent form
        {10000010, "1.000001E+07"},
        {99999990, "9.999999E+07"},
        {0.0001, ".0001"},
        {0.000099999999, ".0001"},  // rounds up out of it
        {0.00009999999, "9.999999E-05"},
        {0.0001000001, ".0001000001"},
        {-0.0001, "-.0001"},
        {0.00001, "1E-05"},
        {0.00012345678, ".0001234568"},
        {1E+06, "1000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShortDecimal(c.value), c.text) << c.value;
}

TEST(FormatShortDecimal, RoundsLongerValuesToSevenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.0000001, "1"},
        {1.0000001f, "1"},
        {1.00000049, "1"},
        {1.0000005, "1.000001"},
        {1.23456789, "1.234568"},
        {0.123456789, ".1234568"},
        {123456789, "1.234568E+08"},
        {9.99999999, "10"},
        {0.99999999, "1"},
        {-0.99999999, "-1"},
        {3.14159265358979, "3.141593"},
        {2.5E-10, "2.5E-10"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3.0, ".3333333"},
        {-2.0 / 3.0, "-.6666667"},
        {1234567.89, "1234568"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShortDecimal(c.value), c.text) << c.value;
}

TEST(FormatShortDecimal, WritesNonFiniteValuesAsReadableNumbers) {
    EXPECT_EQ(FormatShortDecimal(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(FormatShortDecimal(std::numeric_limits<float>::infinity()), "3.402823E+38");
    EXPECT_EQ(FormatShortDecimal(-std::numeric_limits<float>::infinity()), "-3.402823E+38");
}

TEST(FormatShortDecimalWithLeadingZero, KeepsTheZeroBeforeThePoint) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.5f, "0.5"},     {3600, "3600"},   {-0.25, "-0.25"}, {0.0001, "0.0001"},
        {1E-08f, "1E-08"}, {12.5, "12.5"},   {0, "0"},         {0.1234567891, "0.1234568"},
        {0.006f, "0.006"}, {1E+07, "1E+07"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShortDecimalWithLeadingZero(c.value), c.text);
    for (float value : {0.5f, -0.25f, 0.0001f, 0.006f, 0.1234567f, 1E-08f})
        EXPECT_EQ(ReadLeadingNumber(FormatShortDecimalWithLeadingZero(value)), value);
}

// Every single that stands for a decimal of at most 7 significant digits reads
// back from its written form unchanged: random decimals across the whole
// single range, subnormals included, both signs.
TEST(FormatShortDecimal, SevenDigitDecimalsReadBackExactlyAcrossTheSingleRange) {
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<int> digitCount(1, 7);
    std::uniform_int_distribution<int> exponent(-45, 38);
    std::uniform_int_distribution<int> digit(0, 9);
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        const int n = digitCount(random);
        std::string decimal = (i % 2) ? "-" : "";
        decimal += static_cast<char>('1' + digit(random) % 9);
        if (n > 1) decimal += '.';
        for (int k = 1; k < n; ++k) decimal += static_cast<char>('0' + digit(random));
        decimal += 'E' + std::to_string(exponent(random));
        const float value = FloatFromDecimal(decimal);
        if (value == 0.0f || std::isinf(value)) continue;  // outside the single range
        SCOPED_TRACE(decimal);
        ExpectReadsBackExactly(value);
        ++checked;
        if (HasFailure()) break;
    }
    EXPECT_GT(checked, 250000);
}

TEST(FormatShortDecimal, PowersOfTenReadBackExactly) {
    for (int e = -45; e <= 38; ++e) {
        for (const char* mantissa : {"1", "-1", "9.999999", "-9.999999", "1.000001"}) {
            const std::string decimal = std::string(mantissa) + "E" + std::to_string(e);
            const float value = FloatFromDecimal(decimal);
            if (value == 0.0f || std::isinf(value)) continue;
            SCOPED_TRACE(decimal);
            ExpectReadsBackExactly(value);
        }
    }
}

// The 7-digit decimals on both sides of each switch to the exponent form keep
// their form on their side and read back exactly.
TEST(FormatShortDecimal, ValuesAroundEachSwitchReadBackExactly) {
    struct Switch {
        int exponent;  // of the decimal 1E<exponent> where the form changes
        bool exponentFormBelow;
    };
    for (Switch s : {Switch{7, false}, Switch{-4, true}}) {
        for (int sign : {1, -1}) {
            for (int step = 1; step <= 2000; ++step) {
                // 9.999999E(e-1), 9.999998E(e-1), ... just under the switch;
                // 1.000000E(e), 1.000001E(e), ... at and just over it.
                const std::string under =
                    std::to_string(10000000 - step) + "E" + std::to_string(s.exponent - 7);
                const std::string over =
                    std::to_string(1000000 + step - 1) + "E" + std::to_string(s.exponent - 6);
                for (const auto& [decimal, below] : {std::pair{under, true}, std::pair{over, false}}) {
                    const float value = sign * FloatFromDecimal(decimal);
                    SCOPED_TRACE(decimal);
                    ExpectReadsBackExactly(value);
                    const bool exponentForm = FormatShortDecimal(value).find('E') != std::string::npos;
                    EXPECT_EQ(exponentForm, below == s.exponentFormBelow) << FormatShortDecimal(value);
                }
                if (HasFailure()) return;
            }
        }
    }
}

// Whole numbers that a single holds exactly read back exactly up to 7 digits,
// and the 16-bit integers of the records are written without a point.
TEST(FormatShortDecimal, WholeNumbersAreWrittenWithoutAPoint) {
    for (int v = -32768; v <= 32767; ++v) {
        const std::string text = FormatShortDecimal(v);
        ASSERT_EQ(text, std::to_string(v));
    }
    for (int v = 9999000; v <= 9999999; ++v) ExpectReadsBackExactly(static_cast<float>(v));
}
