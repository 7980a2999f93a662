#include "window/Utf8OrLatin1.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace morvik {
namespace {

// The lengths at which texts are cut: results files' names, and the text
// fields of T_HDFItem.
constexpr std::array<std::size_t, 2> CutLengths = {64, 128};

// The length of the valid UTF-8 that `bytes` begins with. `cutAtEnd` tells
// whether what follows it is the valid beginning of a character that the end
// of the text cuts short; `multiByte`, whether that valid part holds a
// character of more than one byte.
std::size_t ValidUtf8Length(std::string_view bytes, bool& cutAtEnd, bool& multiByte) {
    cutAtEnd = false;
    multiByte = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        // Bytes in the sequence after the lead, and the range of the first of
        // them (which excludes overlong forms, surrogates and values beyond
        // U+10FFFF); the others are 80..BF.
        std::size_t more = 0;
        std::uint8_t low = 0x80, high = 0xbf;
        if (lead < 0x80) more = 0;
        else if (lead >= 0xc2 && lead <= 0xdf) more = 1;
        else if (lead == 0xe0) more = 2, low = 0xa0;
        else if (lead == 0xed) more = 2, high = 0x9f;
        else if (lead >= 0xe1 && lead <= 0xef) more = 2;
        else if (lead == 0xf0) more = 3, low = 0x90;
        else if (lead == 0xf4) more = 3, high = 0x8f;
        else if (lead >= 0xf1 && lead <= 0xf3) more = 3;
        else return i;
        for (std::size_t k = 1; k <= more; ++k) {
            if (i + k == bytes.size()) {
                cutAtEnd = true;
                return i;
            }
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) return i;
        }
        multiByte = multiByte || more > 0;
        i += more + 1;
    }
    return i;
}

}  // namespace

QString Utf8OrLatin1(std::string_view bytes) {
    bool cutAtEnd = false, multiByte = false;
    const std::size_t valid = ValidUtf8Length(bytes, cutAtEnd, multiByte);
    const bool cut = std::find(CutLengths.begin(), CutLengths.end(), bytes.size()) != CutLengths.end();
    if (valid == bytes.size() || (cutAtEnd && (cut || multiByte)))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(valid));
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace morvik
