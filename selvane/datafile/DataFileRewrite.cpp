#include "datafile/DataFileRewrite.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileWrite.h"
#include "datafile/KeywordLine.h"
#include "datafile/MessageBox.h"
#include "datafile/TextFile.h"

#include <algorithm>

namespace selvane {
namespace {

const DataFileImage& current() { return ModuleDataHandler_Image(); }

bool hasNonEmptyGlobalLine(const DataFileImage& image) {
    for (std::size_t i = 0; i < image.FileLines.size(); ++i)
        if (image.IsGlobal(i) && !image.FileLines[i].empty()) return true;
    return false;
}

// Stands for the new keyword line among the indexes of global lines.
constexpr std::size_t NewLine = std::size_t(-1);

// The indexes of the non-empty global lines in file order, except Skip.
std::vector<std::size_t> nonEmptyGlobalLines(std::size_t skip = NewLine) {
    const DataFileImage& image = current();
    std::vector<std::size_t> globals;
    for (std::size_t i = 0; i < image.FileLines.size(); ++i)
        if (i != skip && image.IsGlobal(i) && !image.FileLines[i].empty()) globals.push_back(i);
    return globals;
}

// The global lines (NewLine giving newLine), one empty line, then each block
// as it stands followed by one empty line.
DataFileText globalLinesThenBlocks(const std::vector<std::size_t>& globals, const std::string& newLine = {}) {
    const DataFileImage& image = current();
    DataFileText text(image);
    for (const std::size_t line : globals) {
        if (line == NewLine) text.add(newLine, true);
        else text.addImageLine(image, line);
    }
    text.addEmpty();
    for (const DataBlock& block : image.Blocks) {
        for (int i = block.BeginLine; i <= block.EndLine; ++i) text.addImageLine(image, std::size_t(i));
        text.addEmpty();
    }
    return text;
}

void critical(const std::string& text) { ShowMessage(text, MessageIcon::Critical); }

// True, after a message, when the keyword line would not be read back as a
// global line of its own: a line break would cut it in two, a begin tag
// would start a block with it that takes in the lines after it.
bool refuseUnreadableLine(const DataFileImage& image, const std::string& keyword, const std::string& line) {
    if (line.find_first_of("\r\n") == std::string::npos && !IsBeginLine(line)) return false;
    critical("The value of " + keyword + " holds a line break or \"" + std::string(BeginPropertyTag) +
             "\", which a keyword line of the data file \"" + image.DataFilePath +
             "\" cannot hold. The file was left as it was.");
    return true;
}

// True, after a message, when lines added at the end of the file would fall
// inside its last block: one without an end line, which could not be erased.
bool refuseAppendInsideLastBlock(const DataFileImage& image, const std::string& keyword) {
    if (image.Blocks.empty() || IsEndLine(image.FileLines[std::size_t(image.Blocks.back().EndLine)]))
        return false;
    critical("The data file \"" + image.DataFilePath + "\" ends in a property block without an \"" +
             std::string(EndPropertyTag) + "\" line, which could not be erased: " + keyword +
             " would be written inside it. The file was left as it was.");
    return true;
}

// The first valid block named Name, or nothing.
const DataBlock* firstBlockNamed(const std::string& name) {
    for (const DataBlock& block : current().Blocks)
        if (block.Valid && block.Name == name) return &block;
    return nullptr;
}

// The non-empty lines of the image without the lines of Dropped, with one
// empty line before each begin line.
DataFileText normalisedLines(const DataBlock* dropped) {
    const DataFileImage& image = current();
    DataFileText text(image);
    for (std::size_t i = 0; i < image.FileLines.size(); ++i) {
        if (dropped && int(i) >= dropped->BeginLine && int(i) <= dropped->EndLine) continue;
        const std::string& line = image.FileLines[i];
        if (line.empty()) continue;
        if (IsBeginLine(line)) text.addEmpty();
        text.addImageLine(image, i);
    }
    return text;
}

}  // namespace

std::string ModuleDataHandler_BuildKeywordLine(const std::string& Keyword, const std::string& Value) {
    std::string line = Keyword;
    if (line.size() < KeywordFieldWidth) line.resize(KeywordFieldWidth, ' ');
    line += ": ";
    line += Value;
    return line;
}

bool ModuleDataHandler_SetGlobalKeyword(const std::string& Keyword, const std::string& Value) {
    const DataFileImage& image = current();
    if (RefuseWhenIncomplete(image)) return false;
    const bool hasGlobal = hasNonEmptyGlobalLine(image);
    const bool hasBlocks = !image.Blocks.empty();
    const std::string newLine = ModuleDataHandler_BuildKeywordLine(Keyword, Value);
    if (refuseUnreadableLine(image, Keyword, newLine)) return false;

    if (image.FileLines.empty() || (!hasGlobal && !hasBlocks)) {
        const bool written = ModuleDataHandler_WriteKeywordLine(Keyword, Value, WriteModeOverwrite, true);
        ModuleDataHandler_ReReadUntilClean();
        return written;
    }
    if (!hasGlobal) {
        if (refuseAppendInsideLastBlock(image, Keyword)) return false;
        const bool written = ModuleDataHandler_WriteKeywordLine(Keyword, Value, WriteModeAppend, true);
        ModuleDataHandler_ReReadUntilClean();
        return written;
    }

    std::vector<std::size_t> globals = nonEmptyGlobalLines();
    const auto found = std::find_if(globals.begin(), globals.end(), [&](std::size_t line) {
        return LineBelongsToKeyword(image.FileLines[line], Keyword);
    });
    if (found != globals.end()) *found = NewLine;
    else globals.insert(globals.begin(), NewLine);
    const bool written = WriteDataFileText(image, globalLinesThenBlocks(globals, newLine));
    ModuleDataHandler_ReReadUntilClean();
    return written;
}

bool ModuleDataHandler_RemoveGlobalKeyword(const std::string& Keyword) {
    const DataFileImage& image = current();
    std::size_t first = 0;
    while (first < image.FileLines.size() &&
           !(image.IsGlobal(first) && LineBelongsToKeyword(image.FileLines[first], Keyword)))
        ++first;
    if (first == image.FileLines.size()) return true;  // no lines, or no global line of the keyword
    if (RefuseWhenIncomplete(current())) return false;

    const bool written = WriteDataFileText(current(), globalLinesThenBlocks(nonEmptyGlobalLines(first)));
    ModuleDataHandler_ReReadUntilClean();
    return written;
}

bool ModuleDataHandler_ReplacePropertyBlock(const std::string& Name,
                                            const std::vector<std::string>& BlockLines) {
    if (RefuseWhenIncomplete(current())) return false;
    DataFileText text = normalisedLines(firstBlockNamed(Name));
    text.addEmpty();
    for (const auto& line : BlockLines) text.add(line);
    text.addEmpty();
    const bool written = WriteDataFileText(current(), text);
    ModuleDataHandler_ReReadUntilClean();
    return written;
}

void ModuleDataHandler_RemovePropertyBlock(const std::string& Name) {
    if (RefuseWhenIncomplete(current())) return;
    DataFileText text = normalisedLines(firstBlockNamed(Name));
    text.addEmpty();
    WriteDataFileText(current(), text);
    ModuleDataHandler_ReReadUntilClean();
}

bool ModuleDataHandler_WriteAllLines(const std::vector<std::string>& Lines) {
    DataFileText text(current());
    for (const auto& line : Lines) text.add(line);
    return WriteDataFileText(current(), text);
}

bool ModuleDataHandler_WriteKeywordLine(const std::string& Keyword, const std::string& Value,
                                        std::int16_t Mode, bool BlankFirst) {
    if (Mode != WriteModeOverwrite && Mode != WriteModeAppend) return false;
    std::vector<std::string> lines;
    if (BlankFirst) lines.emplace_back();
    lines.push_back(ModuleDataHandler_BuildKeywordLine(Keyword, Value));
    if (Mode == WriteModeOverwrite) return ModuleDataHandler_WriteAllLines(lines);

    // Appending rewrites the whole file with the new lines at its end, so that
    // a failure midway cannot leave a broken last line behind.
    if (RefuseWhenIncomplete(current())) return false;
    const std::string& path = current().DataFilePath;
    TextLines text;
    const TextFileStatus read = TextFile_ReadAllLines(path, text, std::size_t(MaxDataFileLines));
    if (read != TextFileStatus::Ok && read != TextFileStatus::Missing) {
        ReportWriteFailure(read, path);
        return false;
    }
    if (RefuseWhenTooLong(path, text.Lines.size() + lines.size())) return false;
    // The lines there keep their bytes; the last one is ended now that lines
    // follow it.
    if (!text.Ends.empty() && (text.Ends.back() == LineEnd::None ||
                               (text.Ends.back() == LineEnd::CR && text.Ending != LineEnd::CR)))
        text.Ends.back() = text.Ending;
    for (const auto& line : lines) {
        text.Lines.push_back(line);
        text.Ends.push_back(text.Ending);
    }
    const TextFileStatus written = TextFile_WriteAllLines(path, text);
    if (written != TextFileStatus::Ok) {
        ReportWriteFailure(written, path);
        return false;
    }
    return true;
}

}  // namespace selvane
