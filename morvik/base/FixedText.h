#pragma once
// Fixed-length text fields, blank-padded and carrying no terminator, as
// Morvik's records and the item record handed to hosts hold them: names are
// stored left-adjusted without trailing blanks and cut at the field length;
// handed out they are cut or blank-padded to the receiving length.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvik {

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The text without trailing blanks.
std::string_view TrimRight(std::string_view text);

// The text cut at its first terminator, as C libraries hand it back.
std::string_view CutAtTerminator(std::string_view text);

// The text as a field of fieldLength characters stores it: leading blanks
// removed, cut at fieldLength, trailing blanks removed.
std::string StoredText(std::string_view text, std::size_t fieldLength);

// Writes text into a field of `length` characters: cut at the field's length
// and padded with blanks, no terminator.
void SetFieldText(char* field, std::size_t length, std::string_view text);

template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
    SetFieldText(field, N, text);
}

// The text of a field without its trailing blanks.
std::string_view FieldText(const char* field, std::size_t length);

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

// The text cut or blank-padded to exactly length characters.
std::string FitText(std::string_view text, std::size_t length);

}  // namespace morvik
