/*
 * Checks the fixed-width edit writers FormatF, FormatE, FormatI and FormatA, the FormattedRecord
 * builder that joins their fields, ParseEditDescriptor with FormatReal, and the digit helpers
 * RoundedFixed and RoundedSignificant. Most tests run a table of value, width, decimals and
 * expected text through one loop, with SCOPED_TRACE naming the failing row. Together the tables
 * fix the layout rules. Text is right-justified, and a field fills with asterisks when the text is
 * wider. The optional leading zero drops when the field is one short. Exact ties round away from
 * zero. A negative value that rounds to zero loses its sign.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/RunTimeFormat.h"

namespace {

using morvik::EditKind;

// Shorthands for the special values used in several tables.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One row: the value, the field width, the digits after the point, and the exact text expected.
struct RealCase {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(RunTimeFormatF, FollowsFortransRules) {
    // Two cases show the width rules. For −0.5 in F5.3 the text "-0.500" is 6 wide, so dropping
    // the optional zero gives "-.500", which fits. For −0.9999 the value rounds to "-1.000", which
    // has no optional zero to drop, so the field is asterisks. For 99999.953125 in F8.1 the carry
    // adds a digit that still fits.
    const RealCase cases[] = {
        {0.5, 5, 3, "0.500"},
        {-0.5, 5, 3, "-.500"},  // the optional zero goes when the field is short
        {-0.5, 6, 3, "-0.500"},
        {-0.9999, 5, 3, "*****"},  // rounding widens the text past the field
        {0.9999, 5, 3, "1.000"},
        {-1.0, 5, 2, "-1.00"},
        {2.5, 5, 2, " 2.50"},
        {123456.0, 8, 0, " 123456."},
        {2001.0, 5, 0, "2001."},
        {1.0, 3, 0, " 1."},
        {0.0, 3, 0, " 0."},
        {0.3, 2, 0, "0."},
        {0.7, 2, 0, "1."},
        {0.0, 6, 3, " 0.000"},
        {1e10, 5, 2, "*****"},
        {99999.953125, 8, 1, "100000.0"},
        {3600.123046875, 14, 4, "     3600.1230"},
        {0.0001, 14, 4, "        0.0001"},
        {-12345678.5, 14, 4, "-12345678.5000"},
        {-123456789.5, 14, 4, "**************"},
        {1e300, 8, 2, "********"},
    };
    for (const RealCase& c : cases) {
        // The trace prints the row as a descriptor such as "0.5 F5.3" so a failure names its case.
        SCOPED_TRACE(testing::Message() << c.value << " F" << c.width << "." << c.decimals);
        EXPECT_EQ(morvik::FormatF(c.value, c.width, c.decimals), c.expected);
    }
}

TEST(RunTimeFormatF, HalfwayValuesRoundAwayFromZero) {
    // 0.125, 12.125 and 0.0625 are exact in binary, so they are true ties and round up in
    // magnitude; 0.124999 is below the tie and rounds down.
    const RealCase cases[] = {
        {2.5, 3, 0, " 3."},       {-2.5, 3, 0, "-3."},       {0.125, 5, 2, " 0.13"},
        {12.125, 6, 2, " 12.13"}, {-12.125, 6, 2, "-12.13"}, {0.0625, 6, 3, " 0.063"},
        {1.5, 2, 0, "2."},        {0.124999, 5, 2, " 0.12"},  // below halfway stays down
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " F" << c.width << "." << c.decimals);
        EXPECT_EQ(morvik::FormatF(c.value, c.width, c.decimals), c.expected);
    }
}

// An exact halfway value rounds away from zero however many digits the
// field shows; values beside a halfway point round to the nearest. (The
// texts agree with a Fortran runtime writing with ROUND='COMPATIBLE'.)
TEST(RunTimeFormatRounding, HalfwayValuesRoundAwayFromZeroAtAnyWidth) {
    // kind 'F' or 'E' chooses which writer formats the row.
    struct Case {
        char kind;
        double value;
        int width;
        int decimals;
        const char* expected;
    };
    // The rows show how the writers round. Ties are decided on the exact binary value even past 16
    // significant digits, and a float is shown by its own exact value. A carry can widen the text
    // or move the exponent, as when 9.5 in E8.1 gives "0.1E+02". A three-digit exponent drops the
    // letter, as in "0.1+301". For 10 − 2^−20 in E24.19 the leading zero drops because ".", 19
    // digits and "E+01" already fill 24 columns.
    const Case cases[] = {
        // 16 or more significant digits.
        {'E', -837197312018198.25, 24, 16, " -0.8371973120181983E+15"},
        {'E', 837197312018198.25, 24, 16, "  0.8371973120181983E+15"},
        {'F', 953965130038.078125, 40, 5, "                      953965130038.07813"},
        {'F', 9.950000762939453125f, 25, 17, "      9.95000076293945313"},  // a float
        {'F', 0.1f, 30, 26, "  0.10000000149011611938476563"},
        {'F', -0.1f, 30, 26, " -0.10000000149011611938476563"},
        {'E', 1.1f, 30, 20, "    0.11000000238418579102E+01"},
        {'F', 0.1, 60, 54, "    0.100000000000000005551115123125782702118158340454101563"},
        {'E', -0.1, 62, 54, " -0.100000000000000005551115123125782702118158340454101563E+00"},
        {'F', 0x1p-30, 50, 29, "                   0.00000000093132257461547851563"},
        {'F', 4503599627370495.5, 18, 0, " 4503599627370496."},
        {'F', 0x1.3ffffep+3, 22, 19, " 9.9999990463256835938"},  // 10 - 2^-20
        {'E', 0x1.3ffffep+3, 24, 19, ".9999999046325683594E+01"},
        // Carries that widen the text.
        {'F', 0.5, 3, 0, " 1."},
        {'F', 9.5, 3, 0, "10."},
        {'F', 99.5, 4, 0, "100."},
        {'F', -9.5, 4, 0, "-10."},
        {'F', -9.5, 3, 0, "***"},
        {'E', 9.5, 8, 1, " 0.1E+02"},
        {'E', -999.5, 10, 3, "-0.100E+04"},
        {'F', 999999999999999.5, 18, 0, " 1000000000000000."},
        {'E', -999999999999999.5, 22, 15, "-0.100000000000000E+16"},
        {'E', 1.25e300, 15, 1, "        0.1+301"},
        {'F', -0.125, 5, 2, "-0.13"},
        // Not halfway: the nearest, whatever the digits beyond.
        {'F', 2.5000000000000004, 3, 0, " 3."},
        {'F', 2.4999999999999996, 3, 0, " 2."},
        {'E', 837197312018198.375, 24, 16, "  0.8371973120181984E+15"},
        {'E', 837197312018198.125, 24, 16, "  0.8371973120181981E+15"},
        {'F', 953965130038.078125, 40, 4, "                       953965130038.0781"},
        {'F', 953965130038.078125, 40, 6, "                     953965130038.078125"},
        {'F', 9.95, 25, 17, "      9.94999999999999929"},
        {'F', 0.1, 30, 20, "        0.10000000000000000555"},
        {'E', 0x1p-30, 50, 40, "    0.9313225746154785156250000000000000000000E-09"},
    };
    for (const Case& c : cases) {
        // std::hexfloat prints the value exactly, so the trace shows which binary value was
        // formatted.
        SCOPED_TRACE(testing::Message()
                     << std::hexfloat << c.value << ' ' << c.kind << c.width << "." << c.decimals);
        const std::string text = c.kind == 'F' ? morvik::FormatF(c.value, c.width, c.decimals)
                                               : morvik::FormatE(c.value, c.width, c.decimals);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(RunTimeFormatF, NegativeValueRoundingToZeroHasNoMinusSign) {
    // −0.0001 and −0.0004 round to 0.000 and print without a minus sign; −0.0 does the same.
    EXPECT_EQ(morvik::FormatF(-0.0001, 6, 3), " 0.000");
    EXPECT_EQ(morvik::FormatF(-0.0004, 5, 3), "0.000");
    EXPECT_EQ(morvik::FormatF(-0.0, 5, 3), "0.000");
    EXPECT_EQ(morvik::FormatF(-0.4, 3, 0), " 0.");
    // Once the rounded text is not zero the sign stays.
    EXPECT_EQ(morvik::FormatF(-0.0005, 6, 3), "-0.001");
}

TEST(RunTimeFormatF, SpecialValues) {
    // NaN and Infinity are right-justified. "-Infinity" fills width 9 exactly. In width 5 the
    // short form "-Inf" is used, and width 2 is too narrow even for that.
    EXPECT_EQ(morvik::FormatF(NaN, 5, 1), "  NaN");
    EXPECT_EQ(morvik::FormatF(Inf, 10, 2), "  Infinity");
    EXPECT_EQ(morvik::FormatF(-Inf, 9, 2), "-Infinity");
    EXPECT_EQ(morvik::FormatF(-Inf, 5, 1), " -Inf");
    EXPECT_EQ(morvik::FormatF(Inf, 2, 0), "**");
}

TEST(RunTimeFormatF, SingleAndDoublePrecisionGiveTheTextOfTheSameValue) {
    // The float converts to double without loss, so F14.10 shows digits of the float's exact value
    // rather than of 0.1.
    const float value = 0.1f;
    EXPECT_EQ(morvik::FormatF(value, 14, 4), "        0.1000");
    EXPECT_EQ(morvik::FormatF(value, 14, 10), "  0.1000000015");  // the float's exact value
}

TEST(RunTimeFormatE, FollowsFortransRules) {
    // −20000 in E8.2 needs 9 columns as "-0.20E+05", so the zero drops to give "-.20E+05". In
    // width 7 nothing fits. 1e−320 is subnormal and still shows a three-digit exponent.
    const RealCase cases[] = {
        {20000.0, 8, 2, "0.20E+05"},      {-20000.0, 8, 2, "-.20E+05"},
        {-20000.0, 9, 2, "-0.20E+05"},    {20000.0, 7, 2, ".20E+05"},
        {20000.0, 6, 2, "******"},        {-20000.0, 7, 2, "*******"},
        {0.0, 8, 2, "0.00E+00"},          {-0.0, 8, 2, "0.00E+00"},
        {12500.0, 8, 2, "0.13E+05"},  // halfway: away from zero
        {99600.0, 8, 2, "0.10E+06"},  // rounding carries into the exponent
        {1e-5, 8, 2, "0.10E-04"},         {0.5, 8, 2, "0.50E+00"},
        {1e100, 8, 2, "0.10+101"},  // three exponent digits lose the letter
        {-1.5e-200, 9, 2, "-0.15-199"},   {1e-320, 8, 2, "0.10-319"},
        {3.14159, 12, 5, " 0.31416E+01"}, {NaN, 8, 2, "     NaN"},
        {-Inf, 8, 2, "    -Inf"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " E" << c.width << "." << c.decimals);
        EXPECT_EQ(morvik::FormatE(c.value, c.width, c.decimals), c.expected);
    }
}

TEST(RunTimeFormatI, RightJustifiesOrFillsWithAsterisks) {
    struct Case {
        std::int64_t value;
        int width;
        const char* expected;
    };
    // −2147483648 needs 11 columns, so width 10 fills with asterisks. Width 0 gives the number in
    // its own width, as "7" shows.
    const Case cases[] = {
        {3, 10, "         3"},
        {-5, 2, "-5"},
        {-50, 2, "**"},
        {123, 2, "**"},
        {7, 4, "   7"},
        {7, 0, "7"},
        {-2147483648LL, 10, "**********"},
        {-2147483648LL, 11, "-2147483648"},
        {std::numeric_limits<std::int64_t>::min(), 21, " -9223372036854775808"},
        {123456789012LL, 12, "123456789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " I" << c.width);
        EXPECT_EQ(morvik::FormatI(c.value, c.width), c.expected);
    }
}

TEST(RunTimeFormatA, CutsOrRightJustifies) {
    // Short text is right-justified, long text keeps its leftmost characters, and width −1 keeps
    // the whole text, trailing blank included.
    EXPECT_EQ(morvik::FormatA("abc", 5), "  abc");
    EXPECT_EQ(morvik::FormatA("abcdef", 3), "abc");
    EXPECT_EQ(morvik::FormatA("abc ", -1), "abc ");
}

TEST(RunTimeFormatRecord, JoinsItsFieldsInOrder) {
    // I(100, 12) gives nine blanks and "100". X(2) adds two blanks and F(0.5, 6, 2) gives "
    // 0.50", so four blanks separate "sec." from "0.50". A("xyz", 2) keeps "xy".
    const std::string record = morvik::FormattedRecord()
                                   .A("Elapsed                : ")
                                   .I(100, 12)
                                   .A(" sec.")
                                   .X(2)
                                   .F(0.5, 6, 2)
                                   .E(20000.0, 8, 2)
                                   .A("xyz", 2)
                                   .Text();
    EXPECT_EQ(record, "Elapsed                :          100 sec.    0.500.20E+05xy");
}

TEST(RunTimeFormatDescriptor, ReadsTheFormatTextsOfTheWriters) {
    struct Case {
        const char* text;
        EditKind kind;
        int width;
        int decimals;
    };
    // Parentheses, surrounding blanks and letter case are optional; A with no width reads as width
    // −1 and decimals 0.
    const Case good[] = {
        {"(f6.3)", EditKind::F, 6, 3}, {" ( F14.4 ) ", EditKind::F, 14, 4}, {"e8.2", EditKind::E, 8, 2},
        {"(I10)", EditKind::I, 10, 0}, {"A", EditKind::A, -1, 0},           {"a25", EditKind::A, 25, 0},
        {"F5.0", EditKind::F, 5, 0},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        const auto descriptor = morvik::ParseEditDescriptor(c.text);
        ASSERT_TRUE(descriptor.has_value());
        EXPECT_EQ(descriptor->Kind, c.kind);
        EXPECT_EQ(descriptor->Width, c.width);
        EXPECT_EQ(descriptor->Decimals, c.decimals);
    }
    // Rejected texts: missing or empty decimals, unknown letters, decimals on I, E with zero
    // decimals, unbalanced parentheses, trailing text, a sign in the width, A0, and a missing
    // width.
    for (const char* bad :
         {"", "()", "f6", "f6.", "x5", "I10.3", "E8.0", "(f6.3", "F6.3x", "F-1.2", "A0", "f.3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(morvik::ParseEditDescriptor(bad).has_value());
    }
}

TEST(RunTimeFormatDescriptor, FormatsRealsWithFAndEOnly) {
    // FormatReal returns an optional that holds text for F and E descriptors and is empty for I.
    EXPECT_EQ(morvik::FormatReal(*morvik::ParseEditDescriptor("(f6.3)"), 0.05), " 0.050");
    EXPECT_EQ(morvik::FormatReal(*morvik::ParseEditDescriptor("e8.2"), 20000.0), "0.20E+05");
    EXPECT_FALSE(morvik::FormatReal(*morvik::ParseEditDescriptor("I10"), 1.0).has_value());
}

TEST(RunTimeFormatRounding, DigitsForWritersOfTheirOwnLayout) {
    // RoundedFixed gives bare digits with no padding. RoundedSignificant gives the digits and the
    // power of ten of the first digit: 1234.5 to 3 digits is 1.23 × 10^3, and 9.96 to 2 carries to
    // 1.0 × 10^1.
    EXPECT_EQ(morvik::RoundedFixed(12.125, 2), "12.13");
    EXPECT_EQ(morvik::RoundedFixed(3.0, 0), "3");
    const auto digits = morvik::RoundedSignificant(1234.5, 3);
    EXPECT_EQ(digits.Digits, "123");
    EXPECT_EQ(digits.Exponent, 3);
    const auto carried = morvik::RoundedSignificant(9.96, 2);
    EXPECT_EQ(carried.Digits, "10");
    EXPECT_EQ(carried.Exponent, 1);
    const auto halfway = morvik::RoundedSignificant(1.25e20, 2);  // exact in binary: a true tie
    EXPECT_EQ(halfway.Digits, "13");
    EXPECT_EQ(halfway.Exponent, 20);
}

}  // namespace
