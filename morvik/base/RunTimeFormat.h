#pragma once
// Formatted output: the edit descriptors of Morvik's records, with Fortran's
// rules.
//
//   A     the text as it is.            Aw    the text cut to w, or right-
//                                             justified in w when shorter.
//   Iw    an integer right-justified in w columns (I0: its own width).
//   Fw.d  a real in fixed point with d decimals, right-justified in w.
//   Ew.d  a real as 0.dd...E+xx with d digits, right-justified in w.
//
// Rules shared by I, F and E:
// - A value too wide for its field fills the field with asterisks ("*****").
// - F and E: the zero before the point is optional; it is written when it
//   fits and dropped when the field is one column too narrow (-0.5 in f5.3 is
//   "-.500", -20000 in e8.2 is "-.20E+05"). Rounding that widens the text can
//   overflow the field (-0.9999 in f5.3 is "*****").
// - Rounding is to the nearest; a value exactly halfway rounds away from zero
//   (2.5 in F3.0 is " 3.", 0.125 in f4.2 is "0.13"), as Fortran's
//   ROUND='COMPATIBLE' does. It is exact at any width: the digits are those
//   of the value's exact decimal expansion (-837197312018198.25 in E24.16 is
//   " -0.8371973120181983E+15").
// - A negative value whose text rounds to zero is written without its minus
//   sign: -0.0001 in f6.3 is " 0.000", and so is -0.0. The text is then the
//   zero it reads back as, and it fits wherever the zero fits.
// - E: the exponent is "E" with a sign and two digits; from 100 on it is a
//   sign and three digits without the "E" (0.10+100); beyond 999 the field
//   is asterisks. Zero is 0.00E+00. d must be at least 1.
// - NaN is written "NaN", an infinity "Infinity" or "Inf" (with "-" when
//   negative), right-justified; a field too narrow for them is asterisks.
//
// Single-precision values are formatted through their exact double value,
// so a float and the same value as a double give the same text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// Aw: the text cut to width characters, or right-justified in width columns.
std::string FormatA(std::string_view text, int width);
// Iw (width 0: the integer's own width).
std::string FormatI(std::int64_t value, int width);
// Fw.d.
std::string FormatF(double value, int width, int decimals);
// Ew.d (decimals at least 1).
std::string FormatE(double value, int width, int decimals);

// True when the text is a field of asterisks (a value too wide for it).
bool IsOverflowField(std::string_view text);

// The digits of a finite magnitude (>= 0) rounded as above, for the writers
// that choose their own layout:
// - RoundedFixed: fixed point with the given decimals ("12.13", "0.500",
//   "3" for no decimals).
// - RoundedSignificant: the given number of significant digits (at least 1)
//   and the decimal exponent of the first one: 1234.5 to 3 digits is
//   {"123", 3} (1.23 x 10^3), 9.96 to 2 digits is {"10", 1}. Zero is all
//   zeros with exponent 0.
std::string RoundedFixed(double magnitude, int decimals);
struct SignificantDigits {
    std::string Digits;
    int Exponent = 0;  // the value is D.DDD x 10^Exponent
};
SignificantDigits RoundedSignificant(double magnitude, int digits);

// One edit descriptor.
enum class EditKind { A, I, F, E };
struct EditDescriptor {
    EditKind Kind = EditKind::A;
    int Width = -1;    // A without a width: -1
    int Decimals = 0;  // F and E
};

// Reads a format text of one edit descriptor: "A", "A25", "I10", "f6.3",
// "(F14.4)", "e8.2"; letters in either case, blanks and one pair of
// parentheses around it allowed. Nothing when the text is not one of these.
std::optional<EditDescriptor> ParseEditDescriptor(std::string_view format);

// A real written with an F or E descriptor; nothing for A and I.
std::optional<std::string> FormatReal(const EditDescriptor& descriptor, double value);

// A record built from edit descriptors in order, as a formatted write
// builds it: FormattedRecord().A("Elapsed : ").I(100, 12).A(" sec.").Text().
class FormattedRecord {
public:
    FormattedRecord& A(std::string_view text) {
        text_.append(text);
        return *this;
    }
    FormattedRecord& A(std::string_view text, int width);
    FormattedRecord& I(std::int64_t value, int width);
    FormattedRecord& F(double value, int width, int decimals);
    FormattedRecord& E(double value, int width, int decimals);
    // nX: n blanks.
    FormattedRecord& X(int count) {
        if (count > 0) text_.append(static_cast<std::size_t>(count), ' ');
        return *this;
    }

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The whole part of a real, truncated towards zero, as a 64-bit integer for
// an I field: values beyond the range saturate, and NaN gives the lowest
// value, so that a field too narrow for them shows asterisks.
std::int64_t TruncateToInteger(double value);

}  // namespace morvik
