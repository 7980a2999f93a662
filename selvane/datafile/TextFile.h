#pragma once
// A small text-file layer: whole files as lines of 8-bit text.
//
// A line holds no terminator. LF and CRLF are both accepted as line ends (a
// CR right before the LF is not part of the line); in a file without any LF
// (as old Mac editors save) a lone CR ends a line. Each line keeps the line
// end it was read with, so that a line written back unchanged keeps every
// byte; new lines get the line end of the file (LF for a new file). A last
// line without a line end is still a line. Paths are the platform's byte
// strings.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace selvane {

// None is the end of a last line that has no line end.
enum class LineEnd : std::uint8_t { LF, CRLF, CR, None };

// The bytes of a line end.
inline std::string_view LineEndBytes(LineEnd Ending) {
    switch (Ending) {
        case LineEnd::LF:
            return "\n";
        case LineEnd::CRLF:
            return "\r\n";
        case LineEnd::CR:
            return "\r";
        case LineEnd::None:
            break;
    }
    return {};
}

struct TextLines {
    std::vector<std::string> Lines;
    std::vector<LineEnd> Ends;  // each line's own line end (same indexes as Lines)
    // The line end of the file: that of its first line (CR for a file
    // without LF), LF when it has no line end at all. Never None.
    LineEnd Ending = LineEnd::LF;
    // The number of lines of the file read last; also set when the file has
    // more lines than the reader takes and Lines stays empty.
    std::size_t LineCount = 0;
};

enum class TextFileStatus {
    Ok,
    EmptyPath,      // the path is empty text
    FolderMissing,  // the folder of the path does not exist
    Missing,        // the file does not exist
    NotAFile,       // the path names a folder or something else that is not a file
    TooLarge,       // the file is larger than MaxTextFileBytes
    TooManyLines,   // the file has more lines than the reader takes
    NotReadable,
    NotWritable,
    FolderNotWritable,  // the file could be written, but no new file can be made beside it
};

// Files larger than this are refused rather than read into memory.
inline constexpr std::int64_t MaxTextFileBytes = 64 * 1024 * 1024;

// Splits the bytes of a whole file into lines (see above).
TextLines TextFile_SplitLines(std::string_view Bytes);
// The same into Result, reusing the storage of the lines it already holds.
void TextFile_SplitLines(std::string_view Bytes, TextLines& Result);
// Joins lines, each ended by the line end.
std::string TextFile_JoinLines(const std::vector<std::string>& Lines, LineEnd Ending);
// Joins lines, each ended by its own line end (the bytes they were split from).
std::string TextFile_JoinLines(const TextLines& Text);

bool TextFile_Exists(const std::string& Path);

// The number of lines the bytes split into, without splitting them.
std::size_t TextFile_CountLines(std::string_view Bytes);

// Reads the whole file as lines into Result (whose storage is reused). A file
// of more than MaxLines lines is not split into lines at all (a few megabytes
// of line ends would take gigabytes as separate lines): the status is then
// TooManyLines, Result.Lines is empty and Result.LineCount tells the count.
TextFileStatus TextFile_ReadAllLines(const std::string& Path, TextLines& Result,
                                     std::size_t MaxLines = std::numeric_limits<std::size_t>::max());

// Replaces the whole file by the lines, atomically: a temporary file in the
// same folder is written and renamed over the original, which keeps its
// permissions. On failure the original file is left as it was.
TextFileStatus TextFile_WriteAllLines(const std::string& Path, const std::vector<std::string>& Lines,
                                      LineEnd Ending);
// The same with each line's own line end.
TextFileStatus TextFile_WriteAllLines(const std::string& Path, const TextLines& Text);

// The same for text already joined into lines.
TextFileStatus TextFile_WriteAllBytes(const std::string& Path, std::string_view Bytes);

// Adds the lines at the end of the file, creating it when it does not exist.
// A new file gets the line end Ending; an existing file keeps the line end of
// its first line (CR for a file without LF). When the file's last line has no
// line end, one is written first.
TextFileStatus TextFile_AppendLines(const std::string& Path, const std::vector<std::string>& Lines,
                                    LineEnd Ending);
// The same with each line's own line end (Text.Ends), so that lines taken
// from another file keep every byte; a line whose end is None gets the file's
// line end, like every line above. Text.Ending is the line end of a new file.
TextFileStatus TextFile_AppendLines(const std::string& Path, const TextLines& Text);

// A sentence for the user that names the path, e.g.
// 'The file "/data/a.dat" does not exist.'
std::string TextFile_StatusMessage(TextFileStatus Status, const std::string& Path);

}  // namespace selvane
