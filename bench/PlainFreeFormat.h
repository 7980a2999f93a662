#pragma once
// For the benchmarks: the plain baseline of Morvik's free-format output of a
// real, written with std::to_chars alone: one value's record (a blank, the
// shortest text that reads back, the line end) at `out`, which has room for
// 34 characters; returns the end. The text is the same as Morvik's: fixed
// point for 0.001 <= |x| < 10^7 with at least one decimal, else D.DDDE+XX;
// 0.0 and -0.0, NaN, Infinity and -Infinity.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace bench {

inline char* PlainFreeFormatRecord(char* out, float value) {
    const auto copy = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    *out++ = ' ';
    const double magnitude = std::fabs(static_cast<double>(value));
    if (std::isnan(value)) {
        copy("NaN");
    } else if (std::isinf(value)) {
        copy(value < 0 ? "-Infinity" : "Infinity");
    } else if (value == 0) {
        copy(std::signbit(value) ? "-0.0" : "0.0");
    } else if (magnitude >= 0.001 && magnitude < 1e7) {
        char* const start = out;
        out = std::to_chars(out, out + 32, value, std::chars_format::fixed).ptr;
        if (!std::memchr(start, '.', static_cast<std::size_t>(out - start))) copy(".0");
    } else {
        char* const start = out;
        out = std::to_chars(out, out + 32, value, std::chars_format::scientific).ptr;
        char* e = static_cast<char*>(std::memchr(start, 'e', static_cast<std::size_t>(out - start)));
        if (e - start == (*start == '-' ? 2 : 1)) {
            // One digit: "1e-05" becomes "1.0E-05".
            std::memmove(e + 2, e, static_cast<std::size_t>(out - e));
            e[0] = '.';
            e[1] = '0';
            e += 2;
            out += 2;
        }
        *e = 'E';
    }
    *out++ = '\n';
    return out;
}

}  // namespace bench
