#pragma once
// Writing the data file whole: the text of a new file, built line by line
// with the line end of the file the image was read from, and the checked,
// atomic replacement of the file by it. Every write of the data file goes
// through here, so a file that the image could not take whole is never
// overwritten and every failure is told to the user the same way.

#include "datafile/DataFileImage.h"
#include "datafile/TextFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace selvane {

// The text of a new data file. A line of the image keeps its own line end; a
// new line gets the file's. (So does a line of the image that had none, or
// a lone CR that only a last line can have outside a CR file: lines follow
// it now.)
//
// The blocks are followed as the read finds them, so that a line meant to
// stand outside every block (Global) and that would be read back inside one
// is noticed: a block without an end line, which could not be erased, runs
// up to the next begin line, and would take in lines that a change moves
// behind it.
class DataFileText {
public:
    explicit DataFileText(const DataFileImage& Image);
    void add(std::string_view Line, bool Global = false) { add(Line, ending, Global); }
    void add(std::string_view Line, LineEnd Own, bool Global = false) {
        if (Own == LineEnd::None || (Own == LineEnd::CR && ending != LineEnd::CR)) Own = ending;
        if (IsBeginLine(Line)) inBlock = true;
        if (inBlock) {
            globalLineInBlock |= Global;
            if (IsEndLine(Line)) inBlock = false;
        }
        bytes += Line;
        bytes += LineEndBytes(Own);
        ++lines;
    }
    // Line Index of the image, with its own line end.
    void addImageLine(const DataFileImage& Image, std::size_t Index) {
        add(Image.FileLines[Index], Image.LineEnds[Index], Image.IsGlobal(Index));
    }
    void addEmpty() { add({}); }

    std::string bytes;
    std::size_t lines = 0;
    // True when a global line was added where the read would take it for a
    // line of a block.
    bool globalLineInBlock = false;

private:
    LineEnd ending;
    bool inBlock = false;
};

// True, after a critical message, when the image could not take the whole
// file at the last read: writing it back would lose the rest.
bool RefuseWhenIncomplete(const DataFileImage& Image);

// True, after a critical message, when the file would have more lines than
// the program can read back.
bool RefuseWhenTooLong(const std::string& Path, std::size_t LineCount);

// The critical message for a write that failed, the file being left as it was.
void ReportWriteFailure(TextFileStatus Status, const std::string& Path);

// Replaces the image's data file by the text. False, after a message, when it
// could not be written or would put a global line inside a block; the file is
// then as it was.
bool WriteDataFileText(const DataFileImage& Image, const DataFileText& Text);

}  // namespace selvane
