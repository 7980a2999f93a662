#pragma once
// The keyword-line writers: each writes one line of a keyword text file to a
// unit that the caller has opened for writing (UnitsManager, OpenUnit).
//
// A keyword line is the keyword (leading and trailing blanks removed), a
// colon and the value:
// - short form, keyword of at most 24 characters: the keyword padded to 24
//   columns, ":" in column 25, a blank, the value from column 27;
// - long form, keyword of 25 characters or more: the keyword, " : ", the
//   value, written as a free-format record (so it begins with one blank).
// Trailing blanks of the line are removed. The short form is a formatted
// record (exactly the text) for every writer but WriteDataLineOther (and the
// date writer), which write it free-format, with the colon in column 26.
//
// Numbers are never cut inside: a real whose text does not fit its slot (15
// characters for WriteDataLineReal, 10 for each element of
// WriteDataLineRealVector) is rounded to the digits that fit, its exponent
// whole, never beyond the float range (FitFreeFormat), so that the keyword
// reader reads it back; an integer is always written whole, and the slots of
// WriteDataLineIntVector keep at least one blank after each number.
//
// The vector writers write the first N values. A line holds at most
// MaxRecordLength (1024) characters, what the keyword reader reads back:
// values that would run past it are left out whole, with a console warning,
// and so are values asked for beyond the end of the array.
//
// A line with no value (a vector writer's N of 0 or less) would end in its
// colon, which stops the keyword reader that meets it: such a line is left
// out, with a console warning.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/InstanceProtocol.h"
#include "base/TimeValue.h"

namespace morvik {

// The value text: the integer, left-adjusted.
void WriteDataLineInteger(std::int32_t Unit, std::string_view Keyword, std::int32_t Value);

// Without Format: ChooseRealFormat's text, at most 15 characters. With
// Format (an F or E edit descriptor such as "(f8.3)"): the value in that
// format, left-adjusted; a text longer than 15 characters is rounded to fit.
// A format that is not F or E gets a console warning, and the value is
// written as without one.
void WriteDataLineReal(std::int32_t Unit, std::string_view Keyword, float Value,
                       std::optional<std::string_view> Format = std::nullopt);

// The value left-adjusted without trailing blanks, cut to 229 characters in
// the short form. An all-blank (or empty) value is first replaced, in the
// caller's variable, by "No data" (blank-padded to the variable's length
// when that is longer), and "No data" is written.
void WriteDataLineString(std::int32_t Unit, std::string_view Keyword, std::string& Value);

// "1" when bit 0 of Value is set, else "0".
void WriteDataLineLogical(std::int32_t Unit, std::string_view Keyword, Logical32 Value);

// The first N values, each as ChooseRealFormat's text fitted to 10
// characters, one blank apart, after one extra blank (so two blanks follow
// the colon).
void WriteDataLineRealVector(std::int32_t Unit, std::string_view Keyword, std::int32_t N,
                             std::span<const float> Values);

// The first N values, each left-adjusted at the start of a slot of 10
// columns (a number of 10 characters or more takes its length and one
// blank).
void WriteDataLineIntVector(std::int32_t Unit, std::string_view Keyword, std::int32_t N,
                            std::span<const std::int32_t> Values);

// The two integers, left-adjusted, one blank apart; written free-format.
void WriteDataLineOther(std::int32_t Unit, std::string_view Keyword, std::int32_t First, std::int32_t Second);

// The date's six fields (ExtractDate): the year in F5.0, then month, day,
// hour, minute and second in F3.0, one blank apart, left-adjusted
// ("2001.  1. 15. 12. 30.  0."); written free-format.
void WriteDataLineDate(std::int32_t Unit, std::string_view Keyword, const T_Time& Value);

// The line without its trailing blanks (leading blanks kept), as one
// formatted record: "<BeginData>", "<EndData>".
void WriteDataLineBlock(std::int32_t Unit, std::string_view Line);

// The text of a single-precision real in a fixed-point form chosen by its
// magnitude a (the -1 exception first: -1 gives "-1.00"):
//   a < 0.01: f6.3       0.01 <= a < 0.1: f7.3     0.1 <= a <= 1: f5.3
//   1 < a < 10: f5.2     10 <= a < 100: f6.2       100 <= a < 1000: f7.2
//   1000 <= a < 100000: f8.1                       100000 <= a < 1000000: f8.0
//   a >= 1000000 or NaN: free format.
// A negative value that rounding widens past its field (-0.9999 in f5.3)
// gets one column more ("-1.000") instead of asterisks. The result is
// left-adjusted and blank-padded to 128 characters.
std::string ChooseRealFormat(float Value);

// How the short form of a keyword line is written.
enum class KeywordLineRecord { Formatted, FreeFormat };

// Writes one keyword line with the given value text: the short form as
// shortForm says, its value cut to shortValueLength characters; the long form
// free-format with the whole value. An all-blank value writes no line (a
// console warning instead). For writers of other value types (the date
// writer).
void WriteKeywordLine(std::int32_t Unit, std::string_view Keyword, std::string_view Value,
                      KeywordLineRecord shortForm, std::size_t shortValueLength = std::string_view::npos);

}  // namespace morvik
