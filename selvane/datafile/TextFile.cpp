#include "datafile/TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace selvane {
namespace {

QString qtPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromRawData(path.data(), qsizetype(path.size())));
}

const char* lineEndBytes(LineEnd ending) { return ending == LineEnd::CRLF ? "\r\n" : "\n"; }

// Why a path cannot be read or written as a file, or Ok when it can be tried.
TextFileStatus checkPath(const std::string& path, bool mustExist) {
    if (path.empty()) return TextFileStatus::EmptyPath;
    const QFileInfo info(qtPath(path));
    if (!info.exists()) {
        if (!info.absoluteDir().exists()) return TextFileStatus::FolderMissing;
        return mustExist ? TextFileStatus::Missing : TextFileStatus::Ok;
    }
    if (!info.isFile()) return TextFileStatus::NotAFile;
    return TextFileStatus::Ok;
}

// The file's first line end and whether its last byte ends a line; LF and
// true for an empty file.
struct FileEnding {
    LineEnd ending = LineEnd::LF;
    bool endsWithLineEnd = true;
};

bool readFileEnding(QFile& file, FileEnding& result) {
    const qint64 size = file.size();
    if (size == 0) return true;
    constexpr qint64 chunk = 64 * 1024;
    const QByteArray head = file.read(std::min(size, chunk));
    if (head.isEmpty()) return false;
    const qsizetype lf = head.indexOf('\n');
    if (lf >= 0) result.ending = lf > 0 && head[lf - 1] == '\r' ? LineEnd::CRLF : LineEnd::LF;
    if (!file.seek(size - 1)) return false;
    char last = 0;
    if (!file.getChar(&last)) return false;
    result.endsWithLineEnd = last == '\n';
    return true;
}

}  // namespace

TextLines TextFile_SplitLines(std::string_view Bytes) {
    TextLines result;
    const auto firstLf = Bytes.find('\n');
    if (firstLf != std::string_view::npos && firstLf > 0 && Bytes[firstLf - 1] == '\r')
        result.Ending = LineEnd::CRLF;

    std::size_t start = 0;
    while (start < Bytes.size()) {
        auto lf = Bytes.find('\n', start);
        const bool ended = lf != std::string_view::npos;
        if (!ended) lf = Bytes.size();
        std::size_t end = lf;
        // A CR before the LF belongs to the line end; so does a CR that ends a
        // CRLF file whose last line lost its LF.
        if (end > start && Bytes[end - 1] == '\r' && (ended || result.Ending == LineEnd::CRLF))
            --end;
        result.Lines.emplace_back(Bytes.substr(start, end - start));
        start = lf + 1;
    }
    return result;
}

std::string TextFile_JoinLines(const std::vector<std::string>& Lines, LineEnd Ending) {
    const std::string_view end = lineEndBytes(Ending);
    std::size_t total = 0;
    for (const auto& line : Lines) total += line.size() + end.size();
    std::string bytes;
    bytes.reserve(total);
    for (const auto& line : Lines) {
        bytes += line;
        bytes += end;
    }
    return bytes;
}

bool TextFile_Exists(const std::string& Path) {
    return !Path.empty() && QFileInfo(qtPath(Path)).isFile();
}

TextFileStatus TextFile_ReadAllLines(const std::string& Path, TextLines& Result) {
    if (const auto status = checkPath(Path, true); status != TextFileStatus::Ok) return status;
    QFile file(qtPath(Path));
    if (file.size() > MaxTextFileBytes) return TextFileStatus::TooLarge;
    if (!file.open(QIODevice::ReadOnly)) return TextFileStatus::NotReadable;
    const QByteArray bytes = file.read(MaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return TextFileStatus::NotReadable;
    if (bytes.size() > MaxTextFileBytes) return TextFileStatus::TooLarge;
    Result = TextFile_SplitLines(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return TextFileStatus::Ok;
}

TextFileStatus TextFile_WriteAllLines(const std::string& Path,
                                      const std::vector<std::string>& Lines, LineEnd Ending) {
    if (const auto status = checkPath(Path, false); status != TextFileStatus::Ok) return status;
    // QSaveFile writes a temporary file beside the original and renames it
    // over the original on commit, keeping the original's permissions; until
    // then the original is untouched.
    QSaveFile file(qtPath(Path));
    if (!file.open(QIODevice::WriteOnly)) return TextFileStatus::NotWritable;
    const std::string bytes = TextFile_JoinLines(Lines, Ending);
    // The explicit flush matters: a short write while the buffer is emptied
    // (a full disk) is reported by flush() but not by commit(), which would
    // otherwise put a truncated file in place of the original.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush() ||
        file.size() != qint64(bytes.size())) {
        file.cancelWriting();
        return TextFileStatus::NotWritable;
    }
    return file.commit() ? TextFileStatus::Ok : TextFileStatus::NotWritable;
}

TextFileStatus TextFile_AppendLines(const std::string& Path,
                                    const std::vector<std::string>& Lines, LineEnd Ending) {
    if (const auto status = checkPath(Path, false); status != TextFileStatus::Ok) return status;
    QFile file(qtPath(Path));
    FileEnding existing;
    existing.ending = Ending;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly) || !readFileEnding(file, existing))
            return TextFileStatus::NotReadable;
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return TextFileStatus::NotWritable;
    std::string bytes = existing.endsWithLineEnd ? std::string() : lineEndBytes(existing.ending);
    bytes += TextFile_JoinLines(Lines, existing.ending);
    const bool written =
        file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError ? TextFileStatus::Ok
                                                           : TextFileStatus::NotWritable;
}

std::string TextFile_StatusMessage(TextFileStatus Status, const std::string& Path) {
    const std::string quoted = "\"" + Path + "\"";
    switch (Status) {
    case TextFileStatus::Ok: return {};
    case TextFileStatus::EmptyPath: return "No file was given: the file path is empty.";
    case TextFileStatus::FolderMissing: return "The folder of the file " + quoted + " does not exist.";
    case TextFileStatus::Missing: return "The file " + quoted + " does not exist.";
    case TextFileStatus::NotAFile: return quoted + " is not a file.";
    case TextFileStatus::TooLarge: return "The file " + quoted + " is too large to be read.";
    case TextFileStatus::NotReadable: return "The file " + quoted + " could not be read.";
    case TextFileStatus::NotWritable: return "The file " + quoted + " could not be written.";
    }
    return {};
}

}  // namespace selvane
