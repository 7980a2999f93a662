#include "datafile/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace selvane {
namespace {

constexpr int SignificantDigits = 7;

// 7 significant digits in the form of printf's "%.7G": fixed notation when
// the decimal exponent of the rounded value lies in -4..6, exponent notation
// otherwise, trailing zeros and a trailing point removed. The rounding is
// exact (std::to_chars), so the text is the nearest 7-digit decimal.
std::string SevenDigitGeneral(double value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) {
        // No single exceeds the largest finite one; write that, so the line
        // reads back as the extreme value instead of as garbage.
        value = std::copysign(static_cast<double>(std::numeric_limits<float>::max()), value);
    }
    if (value == 0.0) return "0";  // also turns -0 into "0"

    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, SignificantDigits);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

std::string FormatShortDecimalWithLeadingZero(double value) { return SevenDigitGeneral(value); }

std::string FormatShortDecimal(double value) {
    std::string text = SevenDigitGeneral(value);
    // "0.006" -> ".006", "-0.5" -> "-.5"; exponent forms never start with "0.".
    const std::size_t digits = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return text;
}

}  // namespace selvane
