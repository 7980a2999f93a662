#include "base/RunTimeFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/FixedText.h"

namespace morvik {

namespace {

// True when the finite magnitude lies exactly halfway between two multiples
// of 10^-places (places may be negative). With magnitude = m * 2^e, m odd,
// 2 * magnitude * 10^places = m * 5^places * 2^(e+1+places) must be an odd
// integer.
bool IsDecimalTie(double magnitude, int places) {
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return false;
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e = binaryExponent - 53;
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    e += zeros;
    if (places >= 0) return e + 1 + places == 0;
    const int k = -places;
    if (e + 1 - k != 0 || k > 27) return false;
    std::uint64_t power = 1;
    for (int i = 0; i < k; ++i) power *= 5;
    return mantissa % power == 0;
}

// A magnitude moved off an exact halfway point, upwards, so that the
// correctly rounding std::to_chars rounds it away from zero.
double AwayFromTie(double magnitude, int places) {
    return IsDecimalTie(magnitude, places)
               ? std::nextafter(magnitude, std::numeric_limits<double>::infinity())
               : magnitude;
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

// The decimal exponent of the shortest text of a positive finite magnitude.
int ShortestExponent(double magnitude) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    int exponent = 0;
    const std::size_t e = text.find('e');
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    return exponent;
}

}  // namespace

std::string RoundedFixed(double magnitude, int decimals) {
    decimals = std::max(decimals, 0);
    magnitude = AwayFromTie(magnitude, decimals);
    std::string text(static_cast<std::size_t>(330 + decimals), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

SignificantDigits RoundedSignificant(double magnitude, int digits) {
    digits = std::max(digits, 1);
    SignificantDigits rounded;
    if (magnitude == 0.0) {
        rounded.Digits.assign(static_cast<std::size_t>(digits), '0');
        return rounded;
    }
    magnitude = AwayFromTie(magnitude, digits - 1 - ShortestExponent(magnitude));
    std::string text(static_cast<std::size_t>(digits + 16), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, digits - 1);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') rounded.Digits.push_back(text[i]);
    }
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    rounded.Exponent);
    return rounded;
}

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
