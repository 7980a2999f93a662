/*
 * Turns a file name's raw bytes into display text the way Qt decodes paths.
 */
#include "window/FileNameText.h"

#include <QFile>

namespace morvik {

QString FileNameText(std::string_view fileName) {
    return QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

}  // namespace morvik
