#include "ItemText.h"

#include <algorithm>
#include <cstring>

namespace morvik {

void SetFieldText(char* field, std::size_t length, std::string_view text) {
    const std::size_t n = std::min(length, text.size());
    // copy_n, not memcpy: an empty text may have no characters at all (null data).
    std::copy_n(text.data(), n, field);
    std::memset(field + n, ' ', length - n);
}

std::string_view TrimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view FieldText(const char* field, std::size_t length) {
    return TrimRight(std::string_view(field, length));
}

std::string_view CutAtTerminator(std::string_view text) {
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

}  // namespace morvik
