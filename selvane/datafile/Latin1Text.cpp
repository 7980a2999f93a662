/*
 * Converts between Latin-1 byte strings and QString using Qt's own Latin-1 conversions.
 */
#include "datafile/Latin1Text.h"

namespace selvane {

QString FromLatin1(std::string_view Bytes) {
    return QString::fromLatin1(Bytes.data(), qsizetype(Bytes.size()));
}

std::string ToLatin1(const QString& Text) { return Text.toLatin1().toStdString(); }

}  // namespace selvane
