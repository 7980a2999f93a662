#pragma once
// The in-memory image of the water-properties data file and the look-up of
// keyword values in it.
//
// The file is a text file of lines: begin lines (holding "<beginproperty>"),
// end lines (holding "<endproperty>"), keyword lines ('KEYWORD : value', see
// KeywordLine.h) and other lines carried along. A property block runs from a
// begin line to the first end line at or after it and is named by its NAME
// keyword, which must be a catalogue name. Lines outside every block are
// global lines.
//
// The image is one per program, replaced whole by every
// OpenWaterPropertiesFile. Look-ups never touch the file.

#include "datafile/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace selvane {

// A file has at most this many lines (line numbers are 16-bit).
inline constexpr int MaxDataFileLines = 32767;

// What OpenWaterPropertiesFile appends to each line of a block it erases
// (10 blanks and the tag: 22 characters).
inline constexpr const char* ErasedLineTag = "          <ErasedLine>";
inline constexpr std::size_t ErasedLineTagLength = 22;

// Search scopes of GetData.
inline constexpr std::int16_t ScopeGlobal = 1;
inline constexpr std::int16_t ScopeBlock = 2;

struct DataBlock {
    int BeginLine = 0;   // index into FileLines of the begin line
    int EndLine = 0;     // index of the end line; the last line when the block has none
    std::string Name;    // empty for a block without a valid name
    bool Valid = false;  // has a catalogue name and an end line
};

struct DataFileImage {
    std::vector<std::string> FileLines;  // every line of the file, in order (index 0 is line 1)
    // True for each line outside every block (same indexes as FileLines);
    // filled by a clean read only.
    std::vector<bool> IsGlobalLine;
    // Every block of the file in file order. Only valid blocks are listed by
    // ModuleDataHandler_GetPropertyCount/Names and searched by GetData; the
    // others are carried along by the rewrites when they could not be erased.
    std::vector<DataBlock> Blocks;
    std::string DataFilePath;  // copies taken from ModuleProperty at every read
    std::string DataFolder;
    LineEnd Ending = LineEnd::LF;  // the line end the file uses
    // False when the last read could not take the whole file (unreadable, too
    // large, more than MaxDataFileLines lines): the rewrites then refuse to
    // write, so no data is lost.
    bool Writable = true;

    bool IsGlobal(std::size_t Line) const { return Line < IsGlobalLine.size() && IsGlobalLine[Line]; }
};

// The image as the last read left it.
const DataFileImage& ModuleDataHandler_Image();

// Reads the whole file at ModuleProperty's data-file path into the image.
// ok is false when an invalid block was found and erased (logged and removed
// from the file); callers call it again and again until ok is true. A file
// that cannot be read gives a critical message naming the path, an empty
// image and ok true, so the callers' loops end.
void OpenWaterPropertiesFile(bool& ok);

// A default for GetData: a number or a text.
class DataDefault {
public:
    DataDefault(int Number) : number(Number) {}
    DataDefault(float Number) : number(Number) {}
    DataDefault(double Number) : number(Number) {}
    DataDefault(const char* Text) : isText(true), text(Text) {}
    DataDefault(std::string Text) : isText(true), text(std::move(Text)) {}

    bool IsText() const { return isText; }
    double Number() const { return number; }
    const std::string& Text() const { return text; }

private:
    bool isText = false;
    double number = 0;
    std::string text;
};

// Looks Keyword up in the image and stores its value, or the default, in the
// one target given (pass nullptr for the others).
// Scope ScopeGlobal: the first global line of the keyword.
// Scope ScopeBlock: in every valid block named PropertyName, the first inner
// line of the keyword; a later block's find replaces an earlier one's.
// Found is 1 when the keyword was found, else 0. When not found, the default
// goes to the first target given (integer, single, text); without a default a
// critical message "ERROR Reading Keyword <Keyword> Sub GetData" is shown and
// no target changes.
void GetData(std::int16_t* IntegerTarget, float* SingleTarget, std::string* TextTarget,
             const std::string& Keyword, const std::optional<DataDefault>& Default, std::int16_t Scope,
             const std::string& PropertyName, std::int16_t& Found);

// With only the first argument given it becomes ScopeGlobal; with only the
// second, ScopeBlock; otherwise nothing changes.
void ModuleDataHandler_SetSearchScope(std::int16_t* First, std::int16_t* Second = nullptr);

// True when some line of the file, inside or outside the blocks, belongs to
// the keyword and its value's leading number equals 1.
bool ModuleDataHandler_IsKeywordOnAnywhere(const std::string& Keyword);

// The number of valid blocks of the last read.
std::int16_t ModuleDataHandler_GetPropertyCount();

// Resizes Names to the block count and stores the block names in file order
// (block n at index n - 1).
void ModuleDataHandler_GetPropertyNames(std::vector<std::string>& Names);

// Empties the image; for tests.
void ModuleDataHandler_ResetImage();

}  // namespace selvane
