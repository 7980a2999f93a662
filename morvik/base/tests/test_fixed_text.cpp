#include <gtest/gtest.h>

#include "base/FixedText.h"

namespace {

TEST(FixedText, StoredTextIsLeftAdjustedCutAndTrimmed) {
    struct Case {
        std::string input;
        std::size_t length;
        std::string stored;
    };
    const Case cases[] = {
        {"  results.hdf  ", 132, "results.hdf"},
        {"my results.hdf", 132, "my results.hdf"},
        {"", 132, ""},
        {"     ", 132, ""},
        {"  abcdefgh", 4, "abcd"},
        {"ab  cdef", 4, "ab"},  // cut leaves trailing blanks, which go too
        {std::string(140, 'x'), 132, std::string(132, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(morvik::StoredText(c.input, c.length), c.stored);
    }
}

TEST(FixedText, FitTextCutsOrPadsToTheLength) {
    EXPECT_EQ(morvik::FitText("abc", 6), "abc   ");
    EXPECT_EQ(morvik::FitText("abcdef", 4), "abcd");
    EXPECT_EQ(morvik::FitText("", 3), "   ");
    EXPECT_EQ(morvik::TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(morvik::TrimBlanks("\tx "), "\tx");  // only blanks are trimmed
}

}  // namespace
