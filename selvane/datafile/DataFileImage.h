#pragma once
// The in-memory image of the water-properties data file: its lines and its
// property blocks, as the last read left them. Plain data, shared by the
// reader (DataFile.h), the erase log (EraseLog.h), the file write
// (DataFileWrite.h) and the rewrites (DataFileRewrite.h).
//
// The file is a text file of lines: begin lines (holding "<beginproperty>"),
// end lines (holding "<endproperty>"), keyword lines ('KEYWORD : value', see
// KeywordLine.h) and other lines carried along. A property block runs from a
// begin line to the first end line at or after it and is named by its NAME
// keyword, which must be a catalogue name. Lines outside every block are
// global lines.

#include "datafile/TextFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvane {

// A file has at most this many lines (line numbers are 16-bit).
inline constexpr int MaxDataFileLines = 32767;

// The tags that begin and end a property block, wherever they stand on a line.
inline constexpr std::string_view BeginPropertyTag = "<beginproperty>";
inline constexpr std::string_view EndPropertyTag = "<endproperty>";

inline bool IsBeginLine(std::string_view Line) {
    return Line.find(BeginPropertyTag) != std::string_view::npos;
}
inline bool IsEndLine(std::string_view Line) { return Line.find(EndPropertyTag) != std::string_view::npos; }

struct DataBlock {
    int BeginLine = 0;   // index into FileLines of the begin line
    int EndLine = 0;     // index of the end line; the last line when the block has none
    std::string Name;    // empty for a block without a valid name
    bool Valid = false;  // has a catalogue name and an end line
};

struct DataFileImage {
    std::vector<std::string> FileLines;  // every line of the file, in order (index 0 is line 1)
    // Each line's own line end (same indexes as FileLines): a line written
    // back unchanged keeps every byte it had.
    std::vector<LineEnd> LineEnds;
    // True for each line outside every block (same indexes as FileLines);
    // filled by a clean read only.
    std::vector<bool> IsGlobalLine;
    // Every block of the file in file order. Only valid blocks are listed by
    // ModuleDataHandler_GetPropertyCount/Names and searched by GetData; the
    // others are carried along by the rewrites when they could not be erased.
    std::vector<DataBlock> Blocks;
    std::string DataFilePath;  // copies taken from ModuleProperty at every read
    std::string DataFolder;
    LineEnd Ending = LineEnd::LF;  // the line end the file uses, given to new lines
    // False when the last read could not take the whole file (unreadable, too
    // large, more than MaxDataFileLines lines): the rewrites then refuse to
    // write, so no data is lost.
    bool Writable = true;

    bool IsGlobal(std::size_t Line) const { return Line < IsGlobalLine.size() && IsGlobalLine[Line]; }
};

}  // namespace selvane
