#pragma once
// Free-format (list-directed) output and input.
//
// Output layout, the same everywhere (console lines, logs, file units):
// - A record begins with one blank. A record without items is empty.
// - A text item is written as it is, without quotes and without a separator
//   of its own.
// - A number item is preceded by one blank, unless the record so far ends
//   with a blank (the record's own leading blank included). So a text and a
//   number join with exactly one blank: "Error closing file unit " then 9
//   gives " Error closing file unit 9", "OPENCLOSE is" then 2 gives
//   " OPENCLOSE is 2", two numbers give " 1 2", and a number then the text
//   "." gives " 13.".
// - An integer (32- or 64-bit) is written in its own width: its digits, with
//   "-" when negative; no padding field.
// - A real (single or double precision) is written with the fewest
//   significant digits that read back to exactly the same value:
//     fixed point when 0.001 <= |x| < 10^7, with at least one digit after the
//       point: 0.5, 3600.0, -1234567.0, 0.001;
//     otherwise D.DDDE+XX, at least one digit after the point, the exponent
//       signed with at least two digits: 1.5E+12, 1.0E-05, 2.0E+07, 1.0E+300;
//     zero as 0.0 (-0.0 as -0.0), NaN as NaN, infinities as Infinity and
//       -Infinity.
//   A single-precision real takes at most 15 characters (-1.2345678E-38), a
//   double at most 24.
// - A number that must fit a narrower slot (the keyword-line writers' 10- and
//   15-character cuts) is never cut inside: FitFreeFormat rounds it to as
//   many significant digits as fit, its exponent whole, and never out of its
//   type's range.
//
// Input rules (Fortran's list-directed read from a text):
// - Values are separated by blanks (or tabs), or by one comma with optional
//   blanks around it. Two commas in a row, or a comma first, give a null
//   value: the item is left as it was. "r*v" stands for r copies of v, "r*"
//   for r null values.
// - "/" ends the read: the remaining items are left as they were, and the
//   read succeeds.
// - An integer is an optional sign and digits only: "5.5" and "1e3" are not
//   integers. A value out of the item's range is an error.
// - A real is an optional sign, digits with an optional point, and an
//   optional exponent with the letter E or D (either case) or just a signed
//   exponent ("1.5D2", "1e3", "1.5+2", ".5", "5."); NaN and Inf/Infinity are
//   read too. A real too large for its type is an error; one too small reads
//   as zero.
// - Each item takes the next value; "10 20" read into one integer gives 10.
//   Running out of text before every item has a value (an all-blank text
//   included) is an error.
// - Errors are returned, never thrown; items read before the error keep
//   their new values.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace morvik {

// Room for the free-format text of any one number.
inline constexpr std::size_t FreeFormatMaxChars = 32;

// Writes the free-format text of the number (without the record's blank) at
// buffer, which holds at least FreeFormatMaxChars characters; returns the end.
char* FreeFormatChars(char* buffer, std::int64_t value);
char* FreeFormatChars(char* buffer, float value);
char* FreeFormatChars(char* buffer, double value);

// The free-format text of one number, without the record's blank.
std::string FreeFormatText(std::int64_t value);
std::string FreeFormatText(float value);
std::string FreeFormatText(double value);

// The free-format text of the real when it fits width characters; otherwise
// the value rounded to the most significant digits that fit (fixed point
// while 0.001 <= |x| < 10^7, else with its exponent whole); asterisks when
// not even one digit fits. Never a text cut inside a number. The digits are
// cut toward zero instead where rounding would take the value out of its
// type's range, so that the text reads back as the type: -FLT_MAX in 10 is
// "-3.402E+38" (not "-3.403E+38"), DBL_MAX in 8 "1.7E+308".
std::string FitFreeFormat(float value, std::size_t width);
std::string FitFreeFormat(double value, std::size_t width);

// One free-format record built item by item.
class FreeFormatLine {
public:
    FreeFormatLine& Text(std::string_view text);
    FreeFormatLine& Integer(std::int64_t value);
    FreeFormatLine& Real(float value);
    FreeFormatLine& Real(double value);

    // The items as written after the record's leading blank.
    std::string_view Items() const { return items_; }
    // The whole record: one blank and the items; empty without items.
    std::string Record() const;
    bool Empty() const { return !hasItems_; }

private:
    void SeparateNumber();

    std::string items_;
    bool hasItems_ = false;
};

// How a free-format read ended.
enum class FreeReadStatus {
    Ok,         // every item read (or left as it was by a null value or "/")
    EndOfText,  // the text ran out before every item had a value
    BadValue,   // a value does not read as the item's type
};

// A free-format read of items in order from one text, as one READ statement
// with an item list: FreeFormatReader reader(text); reader.Read(a);
// reader.Read(b); then Status(). After a failure later reads change nothing.
class FreeFormatReader {
public:
    explicit FreeFormatReader(std::string_view text) : text_(text) {}

    bool Read(std::int32_t& value);
    bool Read(std::int64_t& value);
    bool Read(float& value);
    bool Read(double& value);

    FreeReadStatus Status() const { return status_; }
    // Items handled so far: given a value, or left by a null value.
    std::size_t ItemsRead() const { return itemsRead_; }

private:
    enum class Next { Value, Null, End, Slash, Bad };
    template <class T>
    bool ReadItem(T& value);
    Next NextValue(std::string_view& token);

    std::string_view text_;
    std::size_t position_ = 0;
    FreeReadStatus status_ = FreeReadStatus::Ok;
    bool ended_ = false;  // "/" seen
    std::size_t itemsRead_ = 0;
    std::size_t repeatLeft_ = 0;    // copies left of a repeated value
    std::string_view repeatToken_;  // empty for repeated null values
};

// Reads values.size() items from the text.
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<std::int32_t> values);
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<std::int64_t> values);
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<float> values);
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<double> values);

}  // namespace morvik
