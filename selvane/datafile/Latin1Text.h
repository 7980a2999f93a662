#pragma once
// The program's text is Latin-1 bytes (the data file, its paths' display,
// the messages); Qt's text is UTF-16. These two convert between them, for
// the windows and for the dates of the erase log.

#include <QString>

#include <string>
#include <string_view>

namespace selvane {

// The characters of Latin-1 bytes.
QString FromLatin1(std::string_view Bytes);

// The Latin-1 bytes of a text; characters outside Latin-1 become "?".
std::string ToLatin1(const QString& Text);

}  // namespace selvane
