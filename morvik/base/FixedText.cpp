/*
 * Trims blanks, cuts text at a terminator, and moves text between strings and blank-padded fields
 * with no terminator. Results are views into the input, except StoredText and FitText, which build
 * new strings.
 */
#include "base/FixedText.h"

#include <algorithm>
#include <cstring>

namespace morvik {

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    // For "  ab " first is 2 and last is 3, giving substr(2, 2), which is "ab".
    return text.substr(first, last - first + 1);
}

std::string_view TrimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view CutAtTerminator(std::string_view text) {
    // With no terminator, find gives npos, so min keeps the whole text.
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

std::string StoredText(std::string_view text, std::size_t fieldLength) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // The cut counts from the first non-blank, so "  abcdef" with fieldLength 4 gives "abcd".
    return std::string(TrimRight(text.substr(first, fieldLength)));
}

void SetFieldText(char* field, std::size_t length, std::string_view text) {
    const std::size_t n = std::min(length, text.size());
    // copy_n, not memcpy: an empty text may have no characters at all (null data).
    std::copy_n(text.data(), n, field);
    std::memset(field + n, ' ', length - n);
}

std::string_view FieldText(const char* field, std::size_t length) {
    return TrimRight(std::string_view(field, length));
}

std::string FitText(std::string_view text, std::size_t length) {
    std::string fitted(length, ' ');
    SetFieldText(fitted.data(), length, text);
    return fitted;
}

}  // namespace morvik
