#include "base/RunTimeFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/FixedText.h"

namespace morvik {

namespace {

// The decimal place (digits after the point; negative: before it) at which a
// finite nonzero magnitude lies exactly halfway between two neighbouring
// multiples of 10^-place, if there is one. With magnitude = m * 2^e, m odd,
// that is where 2 * magnitude * 10^place = m * 5^place * 2^(e+1+place) is an
// odd integer: place = -(e+1), and for a negative place 5^-place must divide
// m. Every value with a fraction is halfway at exactly one place (its exact
// decimal expansion ends in a 5 there); a whole number may be at none.
std::optional<int> DecimalTiePlace(double magnitude) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    const int place = -(binaryExponent - 53 + zeros + 1);
    if (place >= 0) return place;
    // 5^23 exceeds every 53-bit mantissa.
    if (place < -22) return std::nullopt;
    std::uint64_t power = 1;
    for (int i = 0; i < -place; ++i) power *= 5;
    if (mantissa % power != 0) return std::nullopt;
    return place;
}

// Adds one to the last digit of a decimal text of digits and at most one
// point, carrying to the left: "12.4" gives "12.5", "9.99" gives "10.00".
void IncrementLastDigit(std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

// The scientific text of a magnitude with the given decimals after the
// first digit, split into its digits and its exponent.
SignificantDigits ScientificDigits(double magnitude, int decimals) {
    SignificantDigits split;
    std::string& text = split.Digits;
    text.resize(static_cast<std::size_t>(decimals) + 16);
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, decimals);
    const std::size_t e = static_cast<std::size_t>(std::find(text.data(), result.ptr, 'e') - text.data());
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), result.ptr, split.Exponent);
    text.resize(e);
    if (e > 1) text.erase(1, 1);  // the point after the first digit
    return split;
}

// True when the magnitude, of the given binary exponent (frexp's), may have
// its first significant digit at 10^exponent: 2^(binary-1) <= magnitude <
// 2^binary, widened by one on each side against the rounding of log10(2).
bool MayHaveDecimalExponent(int binaryExponent, int exponent) {
    constexpr double Log10Of2 = 0.30102999566398120;
    const int lowest = static_cast<int>(std::floor((binaryExponent - 1) * Log10Of2)) - 1;
    const int highest = static_cast<int>(std::floor(binaryExponent * Log10Of2)) + 1;
    return exponent >= lowest && exponent <= highest;
}

void AppendAsterisks(std::string& out, int width) {
    if (width > 0) out.append(static_cast<std::size_t>(width), '*');
}

void AppendRightJustified(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) {
        AppendAsterisks(out, width);
        return;
    }
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
}

// The sign and the number's text right-justified in the field. A leading
// zero before the point (zeroOptional) is left out when only that makes the
// number fit; a number that does not fit fills the field with asterisks.
void AppendSignedNumber(std::string& out, bool minus, std::string_view number, bool zeroOptional, int width) {
    const std::size_t field = static_cast<std::size_t>(width), sign = minus ? 1 : 0;
    if (zeroOptional && sign + number.size() > field) number.remove_prefix(1);
    if (sign + number.size() > field) {
        AppendAsterisks(out, width);
        return;
    }
    out.append(field - sign - number.size(), ' ');
    if (minus) out.push_back('-');
    out.append(number);
}

// NaN and the infinities.
void AppendSpecial(std::string& out, double value, int width) {
    if (std::isnan(value)) {
        AppendRightJustified(out, "NaN", width);
        return;
    }
    const bool negative = value < 0;
    std::string_view text = negative ? "-Infinity" : "Infinity";
    if (static_cast<int>(text.size()) > width) text = negative ? "-Inf" : "Inf";
    AppendRightJustified(out, text, width);
}

}  // namespace

std::string RoundedFixed(double magnitude, int decimals) {
    decimals = std::max(decimals, 0);
    std::string text(static_cast<std::size_t>(330 + decimals), '\0');
    if (magnitude != 0.0 && DecimalTiePlace(magnitude) == decimals) {
        // Exactly halfway: the text with one decimal more is exact and ends
        // in the 5; drop it and round away from zero.
        const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                          std::chars_format::fixed, decimals + 1);
        text.resize(static_cast<std::size_t>(result.ptr - text.data()) - (decimals == 0 ? 2 : 1));
        IncrementLastDigit(text);
        return text;
    }
    // Not halfway: the correctly rounded text is the nearest.
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

SignificantDigits RoundedSignificant(double magnitude, int digits) {
    digits = std::max(digits, 1);
    if (magnitude == 0.0) {
        SignificantDigits zero;
        zero.Digits.assign(static_cast<std::size_t>(digits), '0');
        return zero;
    }
    // Halfway between two texts of `digits` digits means that the exact
    // value has digits + 1 significant digits, the last a 5 at the tie place.
    if (const std::optional<int> tie = DecimalTiePlace(magnitude)) {
        int binaryExponent = 0;
        std::frexp(magnitude, &binaryExponent);
        if (MayHaveDecimalExponent(binaryExponent, digits - 1 - *tie)) {
            SignificantDigits longer = ScientificDigits(magnitude, digits);
            // A 5 last means no carry happened, so the exponent is the value's own.
            if (longer.Digits.back() == '5' && digits - 1 - longer.Exponent == *tie) {
                longer.Digits.pop_back();
                IncrementLastDigit(longer.Digits);
                if (longer.Digits.size() > static_cast<std::size_t>(digits)) {  // 99.5 became 100
                    longer.Digits.pop_back();
                    ++longer.Exponent;
                }
                return longer;
            }
        }
    }
    return ScientificDigits(magnitude, digits - 1);
}

namespace {

void AppendA(std::string& out, std::string_view text, int width) {
    if (width < 0) {
        out.append(text);
    } else if (static_cast<int>(text.size()) >= width) {
        out.append(text.substr(0, static_cast<std::size_t>(width)));
    } else {
        out.append(static_cast<std::size_t>(width) - text.size(), ' ');
        out.append(text);
    }
}

void AppendI(std::string& out, std::int64_t value, int width) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (width == 0) {
        out.append(text);
        return;
    }
    AppendRightJustified(out, text, width);
}

void AppendF(std::string& out, double value, int width, int decimals) {
    if (width <= 0) return;
    if (!std::isfinite(value)) {
        AppendSpecial(out, value, width);
        return;
    }
    decimals = std::max(decimals, 0);
    std::string digits = RoundedFixed(std::fabs(value), decimals);
    if (decimals == 0) digits.push_back('.');
    const bool minus = std::signbit(value) && digits.find_first_of("123456789") != std::string::npos;
    AppendSignedNumber(out, minus, digits, decimals > 0 && digits[0] == '0', width);
}

void AppendE(std::string& out, double value, int width, int decimals) {
    if (width <= 0) return;
    if (!std::isfinite(value)) {
        AppendSpecial(out, value, width);
        return;
    }
    if (decimals < 1) {
        AppendAsterisks(out, width);
        return;
    }
    const double magnitude = std::fabs(value);
    const SignificantDigits rounded = RoundedSignificant(magnitude, decimals);
    const int exponent = magnitude == 0.0 ? 0 : rounded.Exponent + 1;
    const int exponentMagnitude = exponent < 0 ? -exponent : exponent;
    if (exponentMagnitude > 999) {
        AppendAsterisks(out, width);
        return;
    }
    std::string body = "0.";
    body += rounded.Digits;
    if (exponentMagnitude <= 99) body.push_back('E');
    body.push_back(exponent < 0 ? '-' : '+');
    if (exponentMagnitude > 99) body.push_back(static_cast<char>('0' + exponentMagnitude / 100));
    body.push_back(static_cast<char>('0' + exponentMagnitude / 10 % 10));
    body.push_back(static_cast<char>('0' + exponentMagnitude % 10));

    const bool minus = std::signbit(value) && magnitude != 0.0;
    AppendSignedNumber(out, minus, body, true, width);
}

}  // namespace

std::string FormatA(std::string_view text, int width) {
    std::string out;
    AppendA(out, text, width);
    return out;
}

std::string FormatI(std::int64_t value, int width) {
    std::string out;
    AppendI(out, value, width);
    return out;
}

std::string FormatF(double value, int width, int decimals) {
    std::string out;
    AppendF(out, value, width, decimals);
    return out;
}

std::string FormatE(double value, int width, int decimals) {
    std::string out;
    AppendE(out, value, width, decimals);
    return out;
}

FormattedRecord& FormattedRecord::A(std::string_view text, int width) {
    AppendA(text_, text, width);
    return *this;
}

FormattedRecord& FormattedRecord::I(std::int64_t value, int width) {
    AppendI(text_, value, width);
    return *this;
}

FormattedRecord& FormattedRecord::F(double value, int width, int decimals) {
    AppendF(text_, value, width, decimals);
    return *this;
}

FormattedRecord& FormattedRecord::E(double value, int width, int decimals) {
    AppendE(text_, value, width, decimals);
    return *this;
}

bool IsOverflowField(std::string_view text) {
    return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

std::optional<EditDescriptor> ParseEditDescriptor(std::string_view format) {
    format = TrimBlanks(format);
    if (format.size() >= 2 && format.front() == '(' && format.back() == ')') {
        format = TrimBlanks(format.substr(1, format.size() - 2));
    }
    if (format.empty()) return std::nullopt;

    EditDescriptor descriptor;
    switch (format.front()) {
        case 'A':
        case 'a':
            descriptor.Kind = EditKind::A;
            break;
        case 'I':
        case 'i':
            descriptor.Kind = EditKind::I;
            break;
        case 'F':
        case 'f':
            descriptor.Kind = EditKind::F;
            break;
        case 'E':
        case 'e':
            descriptor.Kind = EditKind::E;
            break;
        default:
            return std::nullopt;
    }
    const char* position = format.data() + 1;
    const char* const end = format.data() + format.size();
    auto readNumber = [&](int& number) {
        const auto result = std::from_chars(position, end, number);
        if (result.ec != std::errc() || number < 0 || number > 10000) return false;
        position = result.ptr;
        return true;
    };

    if (descriptor.Kind == EditKind::A) {
        if (position == end) return descriptor;
        if (!readNumber(descriptor.Width) || descriptor.Width < 1 || position != end) return std::nullopt;
        return descriptor;
    }
    if (!readNumber(descriptor.Width)) return std::nullopt;
    if (descriptor.Kind == EditKind::I) {
        if (position != end) return std::nullopt;
        return descriptor;
    }
    if (position == end || *position != '.') return std::nullopt;
    ++position;
    if (!readNumber(descriptor.Decimals) || position != end || descriptor.Width < 1) return std::nullopt;
    if (descriptor.Kind == EditKind::E && descriptor.Decimals < 1) return std::nullopt;
    return descriptor;
}

std::optional<std::string> FormatReal(const EditDescriptor& descriptor, double value) {
    switch (descriptor.Kind) {
        case EditKind::F:
            return FormatF(value, descriptor.Width, descriptor.Decimals);
        case EditKind::E:
            return FormatE(value, descriptor.Width, descriptor.Decimals);
        default:
            return std::nullopt;
    }
}

std::int64_t TruncateToInteger(double value) {
    constexpr double Limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value) || value <= -Limit) return std::numeric_limits<std::int64_t>::min();
    if (value >= Limit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

}  // namespace morvik
