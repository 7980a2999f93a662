#pragma once
// The keyword line of the data file as the program reads it.
//
// A line belongs to keyword K when, after any number of leading blanks, it
// begins with K and only blanks stand between the end of K and the first ":"
// of the line. Its value is the text of at most 100 characters after that
// ":", with leading and trailing blanks removed. Blank means the space
// character only; a tab is not blank.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace selvane {

inline constexpr std::size_t KeywordValueMaxLength = 100;
// The longest value that the program writes and reads back whole: a written
// line has one blank between the ":" and the value, and that blank counts
// among the 100 characters read.
inline constexpr std::size_t KeywordValueMaxWrittenLength = KeywordValueMaxLength - 1;

// The text without its leading and trailing blanks.
std::string TrimBlanks(std::string_view Text);

bool LineBelongsToKeyword(std::string_view Line, std::string_view Keyword);

// The value of a line that belongs to the keyword, or nothing when it does not.
std::optional<std::string> KeywordLineValue(std::string_view Line, std::string_view Keyword);

// The text of the line after its first ":", cut to 100 characters and trimmed
// of blanks (empty text when the line has no ":").
std::string ValueAfterFirstColon(std::string_view Line);

// The value's leading number: an optional sign, digits with at most one ".",
// an optional exponent introduced by "E" or "D" (either case) with optional
// sign and digits. Blanks between these characters are skipped. Text that
// does not begin with a number gives 0 ('4 mg' gives 4, '1D-3' gives 0.001).
// Magnitudes beyond the type's range give its largest finite value.
double LeadingNumber(std::string_view Value);
float LeadingNumberSingle(std::string_view Value);

// The value as a 16-bit integer: its leading number, replaced by the largest
// whole number not above it ('2.7' gives 2, '-0.5' gives -1), held to the
// range -32768 to 32767. Empty or non-numeric text gives 0.
std::int16_t LeadingNumberInteger(std::string_view Value);

// The largest whole number not above Number, held to the 16-bit range.
std::int16_t FloorToInteger16(double Number);

}  // namespace selvane
