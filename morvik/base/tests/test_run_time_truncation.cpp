#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "base/RunTimeFormat.h"

namespace {

using morvik::TruncateToInteger;

// Whole parts for I fields: towards zero, exact up to 2^63, saturating
// beyond it, so that no conversion overflows.
TEST(RunTimeTruncation, WholePartAsA64BitInteger) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        double value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {-9.9E+15f, -9899999475269632},  // an unset single-precision real
        {4294967296.5, 4294967296},      // beyond 32 bits
        {9223372036854774784.0, 9223372036854774784},
        {9223372036854775808.0, Max},
        {1e300, Max},
        {-9223372036854775808.0, Min},
        {-std::numeric_limits<double>::infinity(), Min},
        {std::numeric_limits<double>::infinity(), Max},
        {std::numeric_limits<double>::quiet_NaN(), Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TruncateToInteger(c.value), c.expected);
    }
    EXPECT_EQ(morvik::FormatI(TruncateToInteger(1e300), 12), "************");
}

}  // namespace
