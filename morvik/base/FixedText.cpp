#include "FixedText.h"

namespace morvik {

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string StoredText(std::string_view text, std::size_t fieldLength) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::string_view stored = text.substr(first, fieldLength);
    return std::string(TrimBlanks(stored));
}

std::string FitText(std::string_view text, std::size_t length) {
    std::string fitted(text.substr(0, length));
    fitted.resize(length, ' ');
    return fitted;
}

}  // namespace morvik
