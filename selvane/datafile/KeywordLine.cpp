/*
 * Reads keyword lines and the numbers in their values. compactLeadingNumber turns the start of a
 * value into text that std::from_chars accepts: it drops blanks and a plus sign and writes any E
 * or D exponent as "e". parseLeadingNumber then reads that text for double or float and settles
 * range errors itself. Any other text that cannot be read gives 0. The 16-bit integer form floors
 * the double value and holds it to the int16 range.
 */
#include "datafile/KeywordLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace selvane {
namespace {

constexpr char Blank = ' ';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of the value's leading number with the blanks between them
// removed, in the form std::from_chars reads: "-12.5e-3". Empty text when the
// value does not begin with a number. ExponentNegative tells which way an
// out-of-range number lies.
struct CompactNumber {
    std::string text;
    bool exponentNegative = false;
};

// Worked trace: " - 1 2.5 D - 3 mg" gives the text "-12.5e-3" with exponentNegative set; the scan
// stops at the "m".
CompactNumber compactLeadingNumber(std::string_view value) {
    CompactNumber result;
    std::string& out = result.text;
    std::size_t i = 0;
    const std::size_t n = value.size();
    auto skipBlanks = [&](std::size_t& at) {
        while (at < n && value[at] == Blank) ++at;
    };

    skipBlanks(i);
    // A plus sign is read but not copied, since std::from_chars does not take a leading "+".
    if (i < n && (value[i] == '-' || value[i] == '+')) {
        if (value[i] == '-') out += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const char c = value[i];
        // Blanks between digits are skipped, so "1 000" gives "1000".
        if (c == Blank) continue;
        if (isDigit(c)) {
            out += c;
            digits = true;
        } else if (c == '.' && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digit, such as "-" or "-.", gives empty text and so the value 0.
    if (!digits) return {};

    // The exponent is kept only when digits follow its letter, so "2e" and "2e-x" both give "2".
    if (i < n && (value[i] == 'E' || value[i] == 'e' || value[i] == 'D' || value[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent;
        skipBlanks(j);
        if (j < n && (value[j] == '-' || value[j] == '+')) {
            if (value[j] == '-') {
                exponent += '-';
                result.exponentNegative = true;
            }
            ++j;
        }
        bool exponentDigits = false;
        for (; j < n; ++j) {
            const char c = value[j];
            if (c == Blank) continue;
            if (!isDigit(c)) break;
            exponent += c;
            exponentDigits = true;
        }
        if (exponentDigits) {
            out += 'e';
            out += exponent;
        } else {
            // A minus with no exponent digits after it is not used, so it must not make an
            // overflow read as an underflow.
            result.exponentNegative = false;
        }
    }
    return result;
}

template <typename Real>
Real parseLeadingNumber(std::string_view value) {
    const CompactNumber number = compactLeadingNumber(value);
    if (number.text.empty()) return 0;
    Real result = 0;
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    const auto [ptr, error] = std::from_chars(first, last, result, std::chars_format::general);
    (void)ptr;
    // Range errors are settled by direction: a negative exponent means too small, giving a zero
    // with the number's sign; otherwise the magnitude is too large, so "1e400" as a double gives
    // the largest finite value.
    if (error == std::errc::result_out_of_range) {
        const bool negative = number.text.front() == '-';
        if (number.exponentNegative) return negative ? -Real(0) : Real(0);
        const Real largest = std::numeric_limits<Real>::max();
        return negative ? -largest : largest;
    }
    if (error != std::errc()) return 0;
    return result;
}

}  // namespace

std::string TrimBlanks(std::string_view Text) {
    const auto first = Text.find_first_not_of(Blank);
    if (first == std::string_view::npos) return {};
    const auto last = Text.find_last_not_of(Blank);
    return std::string(Text.substr(first, last - first + 1));
}

bool LineBelongsToKeyword(std::string_view Line, std::string_view Keyword) {
    // An empty keyword matches any line whose first non-blank character is ":"; a line of blanks
    // only matches nothing.
    std::size_t i = Line.find_first_not_of(Blank);
    if (i == std::string_view::npos) i = Line.size();
    // The text after the keyword must be blanks then ":", so keyword "Name" does not match "Name2
    // : x".
    if (Line.substr(i, Keyword.size()) != Keyword) return false;
    i += Keyword.size();
    while (i < Line.size() && Line[i] == Blank) ++i;
    return i < Line.size() && Line[i] == ':';
}

std::string ValueAfterFirstColon(std::string_view Line) {
    const auto colon = Line.find(':');
    if (colon == std::string_view::npos) return {};
    // The 100 characters are counted from just after the colon, before trimming: "KEY   :  4 mg"
    // gives "4 mg".
    return TrimBlanks(Line.substr(colon + 1, KeywordValueMaxLength));
}

std::optional<std::string> KeywordLineValue(std::string_view Line, std::string_view Keyword) {
    if (!LineBelongsToKeyword(Line, Keyword)) return std::nullopt;
    return ValueAfterFirstColon(Line);
}

double LeadingNumber(std::string_view Value) { return parseLeadingNumber<double>(Value); }

float LeadingNumberSingle(std::string_view Value) { return parseLeadingNumber<float>(Value); }

// Going through double lets huge values clamp: "1e10" gives 32767 instead of overflowing.
std::int16_t LeadingNumberInteger(std::string_view Value) { return FloorToInteger16(LeadingNumber(Value)); }

std::int16_t FloorToInteger16(double Number) {
    const double whole = std::floor(Number);
    // Bounds are returned at once, so the cast below only ever sees a value inside the int16
    // range.
    if (whole <= std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    if (whole >= std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(whole);
}

}  // namespace selvane
