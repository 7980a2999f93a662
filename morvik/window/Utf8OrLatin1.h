#pragma once
// How the browser shows a byte text from inside a file (names, text
// attributes) or handed over by the host (its titles): as UTF-8 when the bytes
// are valid UTF-8, and as Latin-1 otherwise, which the modelling system's older
// files hold. File names are not shown this way but as Qt shows paths
// (FileNameText.h).
//
// A text whose only fault is a UTF-8 character cut at its end is UTF-8, shown
// without that partial character, when it is as long as a cut leaves it (64
// bytes: results files keep names in 64 characters; 128: the text fields of
// T_HDFItem) or when it holds whole UTF-8 characters before the cut one.
// Otherwise the last byte is a letter of its own: a Latin-1 name that ends in
// an accented letter (E9 for e acute) is Latin-1.

#include <QString>

#include <string_view>

namespace morvik {

QString Utf8OrLatin1(std::string_view bytes);

}  // namespace morvik
