#pragma once
// The fixed-length, blank-padded text fields of T_HDFItem.

#include <cstddef>
#include <string_view>

namespace morvik {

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

// Text without trailing blanks.
std::string_view TrimRight(std::string_view text);

// Text cut at its first terminator, as C libraries hand it back.
std::string_view CutAtTerminator(std::string_view text);

}  // namespace morvik
