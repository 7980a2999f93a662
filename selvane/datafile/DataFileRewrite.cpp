#include "datafile/DataFileRewrite.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileWrite.h"
#include "datafile/KeywordLine.h"
#include "datafile/TextFile.h"

namespace selvane {
namespace {

const DataFileImage& current() { return ModuleDataHandler_Image(); }

bool hasNonEmptyGlobalLine(const DataFileImage& image) {
    for (std::size_t i = 0; i < image.FileLines.size(); ++i)
        if (image.IsGlobal(i) && !image.FileLines[i].empty()) return true;
    return false;
}

// The non-empty global lines in file order, except the one at index Skip.
std::vector<std::string> nonEmptyGlobalLines(std::size_t skip = std::size_t(-1)) {
    std::vector<std::string> globals;
    for (std::size_t i = 0; i < current().FileLines.size(); ++i)
        if (i != skip && current().IsGlobal(i) && !current().FileLines[i].empty())
            globals.push_back(current().FileLines[i]);
    return globals;
}

// The global lines, one empty line, then each block as it stands followed by
// one empty line.
DataFileText globalLinesThenBlocks(const std::vector<std::string>& globals) {
    DataFileText text(current());
    for (const auto& line : globals) text.add(line);
    text.addEmpty();
    for (const DataBlock& block : current().Blocks) {
        for (int i = block.BeginLine; i <= block.EndLine; ++i) text.add(current().FileLines[i]);
        text.addEmpty();
    }
    return text;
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
    DataFileText text(current());
    const auto& fileLines = current().FileLines;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        if (dropped && int(i) >= dropped->BeginLine && int(i) <= dropped->EndLine) continue;
        const std::string& line = fileLines[i];
        if (line.empty()) continue;
        if (IsBeginLine(line)) text.addEmpty();
        text.add(line);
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

    if (image.FileLines.empty() || (!hasGlobal && !hasBlocks)) {
        const bool written = ModuleDataHandler_WriteKeywordLine(Keyword, Value, WriteModeOverwrite, true);
        ModuleDataHandler_ReReadUntilClean();
        return written;
    }
    if (!hasGlobal) {
        const bool written = ModuleDataHandler_WriteKeywordLine(Keyword, Value, WriteModeAppend, true);
        ModuleDataHandler_ReReadUntilClean();
        return written;
    }

    std::vector<std::string> globals = nonEmptyGlobalLines();
    const std::string newLine = ModuleDataHandler_BuildKeywordLine(Keyword, Value);
    bool replaced = false;
    for (auto& line : globals) {
        if (LineBelongsToKeyword(line, Keyword)) {
            line = newLine;
            replaced = true;
            break;
        }
    }
    if (!replaced) globals.insert(globals.begin(), newLine);
    const bool written = WriteDataFileText(current(), globalLinesThenBlocks(globals));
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
    text.Lines.insert(text.Lines.end(), lines.begin(), lines.end());
    const TextFileStatus written = TextFile_WriteAllLines(path, text.Lines, text.Ending);
    if (written != TextFileStatus::Ok) {
        ReportWriteFailure(written, path);
        return false;
    }
    return true;
}

}  // namespace selvane
