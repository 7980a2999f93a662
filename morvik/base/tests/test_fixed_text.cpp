/*
 * Checks the fixed-length text helpers that move text between variable strings and fixed-size
 * character fields. StoredText drops leading blanks, cuts to a length and then drops trailing
 * blanks. FitText cuts or blank-pads to an exact length. SetFieldText and FieldText write a char
 * array blank-padded and read it back without its trailing blanks. CutAtTerminator shortens
 * C-library texts at their first NUL.
 */
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/FixedText.h"

namespace {

// Trailing blanks are trimmed after the cut, not before it: "ab  cdef" cut to 4 gives "ab  ",
// which then trims to "ab". The 140-character input shows a plain cut at 132.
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

TEST(FixedText, FieldsAreWrittenBlankPaddedAndReadWithoutTrailingBlanks) {
    struct Case {
        std::string text;
        std::string field;  // what a field of 6 characters holds
        std::string read;   // what reading the field gives back
    };
    const Case cases[] = {
        {"abc", "abc   ", "abc"},
        {"abcdefgh", "abcdef", "abcdef"},
        {"", "      ", ""},
        {"  a b", "  a b ", "  a b"},  // leading blanks are kept in the field
        {std::string("ab\0cd", 5), std::string("ab\0cd ", 6), std::string("ab\0cd", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The field is filled with 'x' first, so any position that SetFieldText failed to write
        // would show up in the compared string.
        char field[6];
        std::memset(field, 'x', sizeof field);
        morvik::SetFieldText(field, c.text);
        EXPECT_EQ(std::string(field, sizeof field), c.field);
        // Only trailing blanks are dropped on reading, so the embedded NUL case comes back with
        // all 5 characters and is not cut at its terminator.
        EXPECT_EQ(morvik::FieldText(field), c.read);
        // FitText to the field's length must give exactly the field's bytes, so both ways of
        // fitting text agree.
        EXPECT_EQ(morvik::FitText(c.text, 6), c.field);
    }
    char untouched[4] = {'a', 'b', 'c', 'd'};
    morvik::SetFieldText(untouched, 2, {});  // no characters at all: only the first 2 are blanked
    EXPECT_EQ(std::string(untouched, 4), "  cd");
}

TEST(FixedText, TextsFromCLibrariesAreCutAtTheirTerminator) {
    // Everything from the first NUL on is dropped, and a view holding only a NUL becomes empty.
    // TrimRight, checked below, keeps leading blanks.
    EXPECT_EQ(morvik::CutAtTerminator(std::string_view("name\0junk", 9)), "name");
    EXPECT_EQ(morvik::CutAtTerminator("name"), "name");
    EXPECT_EQ(morvik::CutAtTerminator(std::string_view("\0", 1)), "");
    EXPECT_EQ(morvik::TrimRight("  a b  "), "  a b");
    EXPECT_EQ(morvik::TrimRight("   "), "");
}

}  // namespace
