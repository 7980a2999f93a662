/*
 * Writes numbers in list-directed (free) format and reads them back from text. On output,
 * RealChars takes the shortest round-trip digits from std::to_chars and then adjusts them to the
 * record layout. FitReal shrinks a real that is too wide by comparing the best fixed-point
 * candidate with the best exponent candidate, both built from the RunTimeFormat rounding helpers.
 * FreeFormatLine joins items with the blank rules. On input, FreeFormatReader moves position_
 * through a text it does not own: NextValue splits out tokens, nulls, "/" and repeat counts, and
 * ReadItem parses each token and keeps the first failure in status_, so later reads do nothing.
 */
#include "base/RunTimeFreeFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "base/RunTimeFormat.h"

namespace morvik {

namespace {

// Writes the text with no terminator and returns the position just after it, so callers can keep
// writing into the same buffer.
char* CopyText(char* buffer, std::string_view text) {
    std::memcpy(buffer, text.data(), text.size());
    return buffer + text.size();
}

// Reals use fixed point in this range of magnitudes.
bool InFixedRange(double magnitude) { return magnitude >= 0.001 && magnitude < 1e7; }

// With no precision given, std::to_chars writes the shortest digits that read back as the same T.
// A float therefore keeps its own short digits instead of those of its double value.
template <class T>
char* RealChars(char* buffer, T value) {
    if (std::isnan(value)) return CopyText(buffer, "NaN");
    if (std::isinf(value)) return CopyText(buffer, value < 0 ? "-Infinity" : "Infinity");
    // The test value == 0 matches both zeros, and signbit tells them apart, so -0.0 is written
    // "-0.0".
    if (value == 0) return CopyText(buffer, std::signbit(value) ? "-0.0" : "0.0");
    // The longest real texts (15 characters for a float, 24 for a double) fit well inside
    // FreeFormatMaxChars, so to_chars does not run out of room here.
    char* const last = buffer + FreeFormatMaxChars;
    if (InFixedRange(std::fabs(static_cast<double>(value)))) {
        char* end = std::to_chars(buffer, last, value, std::chars_format::fixed).ptr;
        // Fixed output of a whole value has no point: 3600 comes out as "3600" and gets ".0"
        // added.
        if (std::memchr(buffer, '.', static_cast<std::size_t>(end - buffer)) == nullptr) {
            *end++ = '.';
            *end++ = '0';
        }
        return end;
    }
    char* end = std::to_chars(buffer, last, value, std::chars_format::scientific).ptr;
    char* e = static_cast<char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)));
    // A single mantissa digit puts 'e' at index 1, or at index 2 after a minus sign: "1e-05" and
    // "-2e+07". These get ".0" inserted before the exponent, and the 'e' then becomes 'E'.
    // to_chars already writes at least two exponent digits.
    if (e == buffer + 1 || (e == buffer + 2 && buffer[0] == '-')) {
        // One digit: "1e-05" becomes "1.0E-05".
        std::memmove(e + 2, e, static_cast<std::size_t>(end - e));
        e[0] = '.';
        e[1] = '0';
        e += 2;
        end += 2;
    }
    *e = 'E';
    return end;
}

std::string ToString(const char* buffer, const char* end) {
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

// Counts every digit from the first nonzero one on, later zeros included: "-0.050" gives 2. A text
// that is all zeros gives 0, which FitReal uses to reject a candidate that has rounded to zero.
std::size_t CountSignificant(std::string_view fixed) {
    const std::size_t first = fixed.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    std::size_t count = 0;
    for (std::size_t i = first; i < fixed.size(); ++i) {
        if (fixed[i] >= '0' && fixed[i] <= '9') ++count;
    }
    return count;
}

// Lays out D.DDDE+XX from rounded digits: {"15", 12} gives "1.5E+12" and {"1", -5} gives
// "1.0E-05". Exponents of 100 or more keep their three digits.
std::string ScientificText(bool negative, const SignificantDigits& rounded) {
    std::string text = negative ? "-" : "";
    text.push_back(rounded.Digits[0]);
    text.push_back('.');
    if (rounded.Digits.size() > 1) {
        text.append(rounded.Digits, 1);
    } else {
        text.push_back('0');
    }
    text.push_back('E');
    text.push_back(rounded.Exponent < 0 ? '-' : '+');
    const int magnitude = rounded.Exponent < 0 ? -rounded.Exponent : rounded.Exponent;
    if (magnitude < 10) text.push_back('0');
    char digits[8];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude).ptr);
    return text;
}

// The digits one unit lower in their last place: "1235" gives "1234", and
// "1000" (a rounding that carried into the exponent) gives "9999" one
// exponent lower. For a rounding up, that is the same digits cut toward zero.
SignificantDigits OneUnitLower(SignificantDigits rounded) {
    // Trailing zeros become nines and the last nonzero digit drops by one. If the leading digit
    // falls to zero, {"1000", 39} becoming "0999", the zero is dropped, a nine is appended, and
    // the exponent is lowered, giving {"9999", 38}. The digits must hold a nonzero digit.
    std::string& digits = rounded.Digits;
    std::size_t i = digits.size();
    while (i-- > 0 && digits[i] == '0') digits[i] = '9';
    --digits[i];
    if (digits[0] == '0') {
        digits.erase(0, 1);
        digits.push_back('9');
        --rounded.Exponent;
    }
    return rounded;
}

// The exponent form of the magnitude with the given significant digits,
// rounded to the nearest, or cut toward zero when the rounded text would
// read back beyond T's largest value (3.4028E+38 is a float; -3.403E+38 is
// not: it becomes -3.402E+38).
template <class T>
std::string ScientificWithin(bool negative, double magnitude, int digits) {
    const SignificantDigits rounded = RoundedSignificant(magnitude, digits);
    std::string text = ScientificText(negative, rounded);
    // Below max_exponent10 (38 for float, 308 for double), rounding cannot pass T's largest value,
    // so only the top decade is read back. Example: -FLT_MAX to 4 digits rounds to -3.403E+38,
    // which is out of range for float, so -3.402E+38 is used.
    if (rounded.Exponent >= std::numeric_limits<T>::max_exponent10) {
        T back{};
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        if (result.ec == std::errc::result_out_of_range)
            text = ScientificText(negative, OneUnitLower(rounded));
    }
    return text;
}

template <class T>
std::string FitReal(T value, std::string text, std::size_t width) {
    // A text that already fits is returned unchanged. Otherwise "Infinity" may shrink to "Inf",
    // and NaN has no shorter form.
    if (text.size() <= width) return text;
    if (!std::isfinite(value)) {
        if (std::isinf(value)) {
            text = value < 0 ? "-Inf" : "Inf";
            if (text.size() <= width) return text;
        }
        return std::string(width, '*');
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(static_cast<double>(value));

    // The longest fixed-point text with fewer decimals that fits.
    std::string fixed;
    std::size_t fixedDigits = 0;
    if (InFixedRange(magnitude)) {
        const std::size_t point = text.find('.');
        // The search starts one decimal below the free-format text's own count, since that text
        // did not fit. The first candidate that fits is the longest. With 0 decimals the point is
        // added back, so the text still reads as a real. Example: 1234567.5 in width 8 gives
        // "1234568." with 7 digits, which beats "1.23E+06" with 3. A first fit that rounds to
        // zero, such as 0.001 giving "0.", leaves fixed empty.
        for (int decimals = static_cast<int>(text.size() - point - 1) - 1; decimals >= 0; --decimals) {
            std::string candidate = negative ? "-" : "";
            candidate += RoundedFixed(magnitude, decimals);
            if (decimals == 0) candidate.push_back('.');
            if (candidate.size() <= width) {
                fixedDigits = CountSignificant(candidate);
                if (fixedDigits > 0) fixed = std::move(candidate);
                break;
            }
        }
    }

    // The exponent form with the most digits that fits.
    std::string scientific;
    std::size_t scientificDigits = 0;
    // 17 significant digits are enough to round-trip any double. The count goes down until the
    // exponent text fits.
    for (int digits = 17; digits >= 1; --digits) {
        std::string candidate = ScientificWithin<T>(negative, magnitude, digits);
        if (candidate.size() <= width) {
            scientific = std::move(candidate);
            scientificDigits = static_cast<std::size_t>(digits);
            break;
        }
    }

    // Fixed point wins ties. Asterisks follow only when even one digit with its whole exponent
    // does not fit: 1.0E+20 needs 7 columns.
    if (!fixed.empty() && fixedDigits >= scientificDigits) return fixed;
    if (!scientific.empty()) return scientific;
    return std::string(width, '*');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when a decimal text (already normalised to the letter e) stands for a
// magnitude below 1, so that an out-of-range read is an underflow.
bool IsTinyDecimal(std::string_view text) {
    // Finds the decimal exponent of the first nonzero digit: its position in the mantissa plus the
    // exponent. A negative result means a magnitude below 1. Example: "0.00012e-40" gives -4 - 40
    // = -44, so it is tiny; "12e400" gives 1 + 400, so it is not. The exponent is capped at 100000
    // so the accumulation cannot overflow.
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negativeExponent = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negativeExponent) exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstWhole = whole.find_first_of("123456789");
    if (firstWhole != std::string_view::npos) {
        return static_cast<long>(whole.size() - firstWhole) - 1 + exponent < 0;
    }
    if (point == std::string_view::npos) return true;  // all zeros
    const std::string_view fraction = mantissa.substr(point + 1);
    const std::size_t firstFraction = fraction.find_first_of("123456789");
    if (firstFraction == std::string_view::npos) return true;
    return -static_cast<long>(firstFraction) - 1 + exponent < 0;
}

template <class T>
bool ParseInteger(std::string_view token, T& value) {
    // from_chars accepts '-' but not '+', so one leading '+' is removed by hand and a second sign
    // ("++5", "+-5") is rejected.
    const bool sign = !token.empty() && token[0] == '+';
    if (sign) token.remove_prefix(1);
    if (token.empty() || token[0] == '+' || (sign && token[0] == '-')) return false;
    T parsed{};
    const auto result = std::from_chars(token.data(), token.data() + token.size(), parsed);
    // The whole token must be consumed, so "5.5" stops at the point and fails. A value beyond T's
    // range fails through ec.
    if (result.ec != std::errc() || result.ptr != token.data() + token.size()) return false;
    value = parsed;
    return true;
}

template <class T>
bool ParseReal(std::string_view token, T& value) {
    const bool sign = !token.empty() && token[0] == '+';
    if (sign) token.remove_prefix(1);
    if (token.empty() || token[0] == '+' || (sign && token[0] == '-')) return false;
    // Fortran's exponent letters D and Q, and the exponent without a letter.
    std::string text;
    text.reserve(token.size() + 1);
    for (std::size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        // Fortran exponent letters become 'e'. A sign right after a digit or point gets an 'e'
        // inserted before it, so "1.5+2" becomes "1.5e+2". A sign that follows an exponent letter
        // is left alone.
        if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'e';
        if ((c == '+' || c == '-') && i > 0 && text.back() != 'e' && text.back() != 'E' &&
            (std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) {
            text.push_back('e');
        }
        text.push_back(c);
    }
    T parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ptr != text.data() + text.size()) return false;
    // An out-of-range read that IsTinyDecimal calls tiny is an underflow and becomes zero with the
    // text's sign. A large one is an error.
    if (result.ec == std::errc::result_out_of_range) {
        if (!IsTinyDecimal(text)) return false;
        parsed = text[0] == '-' ? -T(0) : T(0);
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

template <class T>
bool Parse(std::string_view token, T& value) {
    if constexpr (std::is_integral_v<T>) {
        return ParseInteger(token, value);
    } else {
        return ParseReal(token, value);
    }
}

}  // namespace

// The longest int64 text, 20 characters, fits the buffer.
char* FreeFormatChars(char* buffer, std::int64_t value) {
    return std::to_chars(buffer, buffer + FreeFormatMaxChars, value).ptr;
}

char* FreeFormatChars(char* buffer, float value) { return RealChars(buffer, value); }

char* FreeFormatChars(char* buffer, double value) { return RealChars(buffer, value); }

std::string FreeFormatText(std::int64_t value) {
    char buffer[FreeFormatMaxChars];
    return ToString(buffer, FreeFormatChars(buffer, value));
}

std::string FreeFormatText(float value) {
    char buffer[FreeFormatMaxChars];
    return ToString(buffer, FreeFormatChars(buffer, value));
}

std::string FreeFormatText(double value) {
    char buffer[FreeFormatMaxChars];
    return ToString(buffer, FreeFormatChars(buffer, value));
}

// The type passed to FitReal sets the range check, so a float is cut against float's limits, not
// double's.
std::string FitFreeFormat(float value, std::size_t width) {
    return FitReal(value, FreeFormatText(value), width);
}

std::string FitFreeFormat(double value, std::size_t width) {
    return FitReal(value, FreeFormatText(value), width);
}

// Marks the record as having items even for empty text, so Record then returns a single blank.
FreeFormatLine& FreeFormatLine::Text(std::string_view text) {
    items_.append(text);
    hasItems_ = true;
    return *this;
}

void FreeFormatLine::SeparateNumber() {
    // An empty items_ gets no blank, because Record supplies the record's leading blank. A number
    // before a text gets no blank after it: 13 then "." gives " 13.".
    if (!items_.empty() && items_.back() != ' ') items_.push_back(' ');
    hasItems_ = true;
}

FreeFormatLine& FreeFormatLine::Integer(std::int64_t value) {
    SeparateNumber();
    char buffer[FreeFormatMaxChars];
    items_.append(buffer, FreeFormatChars(buffer, value));
    return *this;
}

FreeFormatLine& FreeFormatLine::Real(float value) {
    SeparateNumber();
    char buffer[FreeFormatMaxChars];
    items_.append(buffer, FreeFormatChars(buffer, value));
    return *this;
}

FreeFormatLine& FreeFormatLine::Real(double value) {
    SeparateNumber();
    char buffer[FreeFormatMaxChars];
    items_.append(buffer, FreeFormatChars(buffer, value));
    return *this;
}

std::string FreeFormatLine::Record() const { return hasItems_ ? " " + items_ : std::string(); }

FreeFormatReader::Next FreeFormatReader::NextValue(std::string_view& token) {
    // Pending copies of an "r*v" are handed out before any more text is scanned. An empty
    // repeatToken_ means repeated nulls.
    if (repeatLeft_ > 0) {
        --repeatLeft_;
        token = repeatToken_;
        return token.empty() ? Next::Null : Next::Value;
    }
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    if (position_ == text_.size()) return Next::End;
    // The slash is not consumed. ReadItem sets ended_ and makes no further calls.
    if (text_[position_] == '/') return Next::Slash;
    if (text_[position_] == ',') {
        ++position_;
        return Next::Null;
    }
    const std::size_t start = position_;
    while (position_ < text_.size() && !IsBlank(text_[position_]) && text_[position_] != ',' &&
           text_[position_] != '/') {
        ++position_;
    }
    token = text_.substr(start, position_ - start);
    // The separator after the value: blanks and at most one comma.
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    // Only one comma is taken as part of the separator, so in "1,,2" the second comma stays and
    // becomes a null on the next call.
    if (position_ < text_.size() && text_[position_] == ',') ++position_;

    const std::size_t star = token.find('*');
    if (star == std::string_view::npos) return Next::Value;
    std::size_t count = 0;
    const auto result = std::from_chars(token.data(), token.data() + star, count);
    // The count must be positive decimal digits filling everything before the '*': "*5", "0*5" and
    // "x*5" are Bad. Example: "3*7" returns 7 now and leaves repeatLeft_ at 2.
    if (star == 0 || result.ec != std::errc() || result.ptr != token.data() + star || count == 0) {
        return Next::Bad;
    }
    token.remove_prefix(star + 1);
    repeatLeft_ = count - 1;
    repeatToken_ = token;
    return token.empty() ? Next::Null : Next::Value;
}

template <class T>
bool FreeFormatReader::ReadItem(T& value) {
    // A failure sticks. After "/" every read succeeds, leaves the item alone, and does not count
    // it.
    if (status_ != FreeReadStatus::Ok) return false;
    if (ended_) return true;
    std::string_view token;
    switch (NextValue(token)) {
        case Next::End:
            status_ = FreeReadStatus::EndOfText;
            return false;
        case Next::Slash:
            ended_ = true;
            return true;
        case Next::Bad:
            status_ = FreeReadStatus::BadValue;
            return false;
        case Next::Null:
            ++itemsRead_;
            return true;
        case Next::Value:
            break;
    }
    // Parse assigns only on success, so a bad value leaves the item as it was.
    if (!Parse(token, value)) {
        status_ = FreeReadStatus::BadValue;
        return false;
    }
    ++itemsRead_;
    return true;
}

bool FreeFormatReader::Read(std::int32_t& value) { return ReadItem(value); }
bool FreeFormatReader::Read(std::int64_t& value) { return ReadItem(value); }
bool FreeFormatReader::Read(float& value) { return ReadItem(value); }
bool FreeFormatReader::Read(double& value) { return ReadItem(value); }

namespace {

template <class T>
FreeReadStatus ReadAll(std::string_view text, std::span<T> values) {
    FreeFormatReader reader(text);
    for (T& value : values) {
        if (!reader.Read(value)) break;
    }
    return reader.Status();
}

}  // namespace

FreeReadStatus ReadFreeFormat(std::string_view text, std::span<std::int32_t> values) {
    return ReadAll(text, values);
}
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<std::int64_t> values) {
    return ReadAll(text, values);
}
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<float> values) {
    return ReadAll(text, values);
}
FreeReadStatus ReadFreeFormat(std::string_view text, std::span<double> values) {
    return ReadAll(text, values);
}

}  // namespace morvik
