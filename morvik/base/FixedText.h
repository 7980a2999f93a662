#pragma once
// Rules for the fixed-length text fields of Morvik's records: names are
// stored left-adjusted without trailing blanks and cut at the field length;
// handed out they are cut or blank-padded to the receiving length.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvik {

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The text as a field of fieldLength characters stores it: leading blanks
// removed, cut at fieldLength, trailing blanks removed.
std::string StoredText(std::string_view text, std::size_t fieldLength);

// The text cut or blank-padded to exactly length characters.
std::string FitText(std::string_view text, std::size_t length);

}  // namespace morvik
