#include "datafile/TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace selvane {
namespace {

QString qtPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromRawData(path.data(), qsizetype(path.size())));
}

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

// The file's line end (that of its first line, CR when its beginning has no
// LF but a CR) and whether its last byte ends a line; LF and true for an
// empty file.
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
    else if (head.contains('\r')) result.ending = LineEnd::CR;
    if (!file.seek(size - 1)) return false;
    char last = 0;
    if (!file.getChar(&last)) return false;
    result.endsWithLineEnd = last == '\n' || (result.ending == LineEnd::CR && last == '\r');
    return true;
}

// True when the bytes are a text whose line ends are lone CRs: no LF, some CR.
bool TextFile_HasCrLineEnds(std::string_view Bytes) {
    return Bytes.find('\n') == std::string_view::npos && Bytes.find('\r') != std::string_view::npos;
}

}  // namespace

TextLines TextFile_SplitLines(std::string_view Bytes) {
    TextLines result;
    TextFile_SplitLines(Bytes, result);
    return result;
}

void TextFile_SplitLines(std::string_view Bytes, TextLines& Result) {
    const bool crOnly = TextFile_HasCrLineEnds(Bytes);
    const char lineEnd = crOnly ? '\r' : '\n';
    const auto firstEnd = Bytes.find(lineEnd);
    if (crOnly) Result.Ending = LineEnd::CR;
    else
        Result.Ending = firstEnd != std::string_view::npos && firstEnd > 0 && Bytes[firstEnd - 1] == '\r'
                            ? LineEnd::CRLF
                            : LineEnd::LF;
    // Lines already held are overwritten in place to reuse their storage.
    std::vector<std::string>& lines = Result.Lines;
    std::vector<LineEnd>& ends = Result.Ends;
    ends.clear();
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < Bytes.size()) {
        auto at = Bytes.find(lineEnd, start);
        const bool ended = at != std::string_view::npos;
        if (!ended) at = Bytes.size();
        std::size_t end = at;
        LineEnd own = ended ? (crOnly ? LineEnd::CR : LineEnd::LF) : LineEnd::None;
        if (!crOnly && end > start && Bytes[end - 1] == '\r') {
            // A CR before the LF belongs to the line end; so does a CR that
            // ends a CRLF file whose last line lost its LF.
            if (ended || Result.Ending == LineEnd::CRLF) {
                own = ended ? LineEnd::CRLF : LineEnd::CR;
                --end;
            }
        }
        const std::string_view line = Bytes.substr(start, end - start);
        if (count < lines.size()) lines[count].assign(line);
        else lines.emplace_back(line);
        ends.push_back(own);
        ++count;
        start = at + 1;
    }
    lines.resize(count);
    Result.LineCount = count;
}

std::string TextFile_JoinLines(const std::vector<std::string>& Lines, LineEnd Ending) {
    const std::string_view end = LineEndBytes(Ending);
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

std::string TextFile_JoinLines(const TextLines& Text) {
    std::size_t total = 0;
    for (const auto& line : Text.Lines) total += line.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (std::size_t i = 0; i < Text.Lines.size(); ++i) {
        bytes += Text.Lines[i];
        bytes += LineEndBytes(i < Text.Ends.size() ? Text.Ends[i] : Text.Ending);
    }
    return bytes;
}

bool TextFile_Exists(const std::string& Path) { return !Path.empty() && QFileInfo(qtPath(Path)).isFile(); }

std::size_t TextFile_CountLines(std::string_view Bytes) {
    const char lineEnd = TextFile_HasCrLineEnds(Bytes) ? '\r' : '\n';
    // From line end to line end (memchr), not byte by byte.
    std::size_t ends = 0;
    for (auto at = Bytes.find(lineEnd); at != std::string_view::npos; at = Bytes.find(lineEnd, at + 1))
        ++ends;
    return !Bytes.empty() && Bytes.back() != lineEnd ? ends + 1 : ends;
}

TextFileStatus TextFile_ReadAllLines(const std::string& Path, TextLines& Result, std::size_t MaxLines) {
    if (const auto status = checkPath(Path, true); status != TextFileStatus::Ok) return status;
    QFile file(qtPath(Path));
    if (file.size() > MaxTextFileBytes) return TextFileStatus::TooLarge;
    if (!file.open(QIODevice::ReadOnly)) return TextFileStatus::NotReadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return TextFileStatus::NotReadable;
    if (bytes.size() > MaxTextFileBytes) return TextFileStatus::TooLarge;  // it grew meanwhile
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    if (const std::size_t count = TextFile_CountLines(view); count > MaxLines) {
        Result.Lines.clear();
        Result.Ends.clear();
        Result.LineCount = count;
        return TextFileStatus::TooManyLines;
    }
    TextFile_SplitLines(view, Result);
    return TextFileStatus::Ok;
}

TextFileStatus TextFile_WriteAllLines(const std::string& Path, const std::vector<std::string>& Lines,
                                      LineEnd Ending) {
    return TextFile_WriteAllBytes(Path, TextFile_JoinLines(Lines, Ending));
}

TextFileStatus TextFile_WriteAllLines(const std::string& Path, const TextLines& Text) {
    return TextFile_WriteAllBytes(Path, TextFile_JoinLines(Text));
}

TextFileStatus TextFile_WriteAllBytes(const std::string& Path, std::string_view Bytes) {
    if (const auto status = checkPath(Path, false); status != TextFileStatus::Ok) return status;
    // QSaveFile writes a temporary file beside the original and renames it
    // over the original on commit, keeping the original's permissions; until
    // then the original is untouched.
    QSaveFile file(qtPath(Path));
    if (!file.open(QIODevice::WriteOnly)) {
        // A writable file in a folder that takes no new file: say so, since
        // the file's own permissions would make the failure a riddle.
        const QFileInfo info(qtPath(Path));
        return info.exists() && info.isWritable() ? TextFileStatus::FolderNotWritable
                                                  : TextFileStatus::NotWritable;
    }
    const qint64 size = qint64(Bytes.size());
    // The explicit flush matters: a short write while the buffer is emptied
    // (a full disk) is reported by flush() but not by commit(), which would
    // otherwise put a truncated file in place of the original.
    if (file.write(Bytes.data(), size) != size || !file.flush() || file.size() != size) {
        file.cancelWriting();
        return TextFileStatus::NotWritable;
    }
    return file.commit() ? TextFileStatus::Ok : TextFileStatus::NotWritable;
}

TextFileStatus TextFile_AppendLines(const std::string& Path, const std::vector<std::string>& Lines,
                                    LineEnd Ending) {
    TextLines text;
    text.Lines = Lines;
    text.Ends.assign(Lines.size(), LineEnd::None);
    text.Ending = Ending;
    return TextFile_AppendLines(Path, text);
}

TextFileStatus TextFile_AppendLines(const std::string& Path, const TextLines& Text) {
    if (const auto status = checkPath(Path, false); status != TextFileStatus::Ok) return status;
    QFile file(qtPath(Path));
    FileEnding existing;
    existing.ending = Text.Ending;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly) || !readFileEnding(file, existing))
            return TextFileStatus::NotReadable;
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return TextFileStatus::NotWritable;
    std::string bytes = existing.endsWithLineEnd ? std::string() : std::string(LineEndBytes(existing.ending));
    for (std::size_t i = 0; i < Text.Lines.size(); ++i) {
        const LineEnd own = i < Text.Ends.size() ? Text.Ends[i] : LineEnd::None;
        bytes += Text.Lines[i];
        bytes += LineEndBytes(own == LineEnd::None ? existing.ending : own);
    }
    const bool written =
        file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError ? TextFileStatus::Ok : TextFileStatus::NotWritable;
}

std::string TextFile_StatusMessage(TextFileStatus Status, const std::string& Path) {
    const std::string quoted = "\"" + Path + "\"";
    switch (Status) {
        case TextFileStatus::Ok:
            return {};
        case TextFileStatus::EmptyPath:
            return "No file was given: the file path is empty.";
        case TextFileStatus::FolderMissing:
            return "The folder of the file " + quoted + " does not exist.";
        case TextFileStatus::Missing:
            return "The file " + quoted + " does not exist.";
        case TextFileStatus::NotAFile:
            return quoted + " is not a file.";
        case TextFileStatus::TooLarge:
            return "The file " + quoted + " is too large to be read.";
        case TextFileStatus::TooManyLines:
            return "The file " + quoted + " has too many lines to be read.";
        case TextFileStatus::NotReadable:
            return "The file " + quoted + " could not be read.";
        case TextFileStatus::NotWritable:
            return "The file " + quoted + " could not be written.";
        case TextFileStatus::FolderNotWritable:
            return "The file " + quoted +
                   " could not be written: its folder does not allow a new file, which a safe "
                   "rewrite of the file needs.";
    }
    return {};
}

}  // namespace selvane
