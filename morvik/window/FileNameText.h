#pragma once
// How the browser shows a file's name: as Qt shows paths (QFile::decodeName),
// the inverse of the encoding it opens files by, not by the rule for texts
// from inside a file (Utf8OrLatin1.h).

#include <QString>

#include <string_view>

namespace morvik {

QString FileNameText(std::string_view fileName);

}  // namespace morvik
