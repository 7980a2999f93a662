#include "datafile/DataFile.h"

#include "datafile/EraseLog.h"
#include "datafile/KeywordLine.h"
#include "datafile/MessageBox.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"

#include <charconv>

namespace selvane {
namespace {

DataFileImage image;

void critical(const std::string& text) { ShowMessage(text, MessageIcon::Critical); }

// Every block of the lines in file order: a begin line up to the first end
// line at or after it. A begin line without an end line after it makes a last
// block that runs to the end of the file and has no end line. A begin line
// met before the end line starts the next block: the block before it lost its
// end line, and taking both as one would let the first block's name stand for
// the lines of the second, which a rewrite of the first would then drop.
struct FoundBlock {
    DataBlock block;
    bool hasEndLine = true;
};

std::vector<FoundBlock> findBlocks(const std::vector<std::string>& lines) {
    std::vector<FoundBlock> blocks;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        if (!IsBeginLine(lines[i])) continue;
        int end = i;
        while (end < count && !IsEndLine(lines[end]) && (end == i || !IsBeginLine(lines[end]))) ++end;
        FoundBlock found;
        found.block.BeginLine = i;
        if (end == count || !IsEndLine(lines[end])) {
            found.block.EndLine = end - 1;
            found.hasEndLine = false;
            blocks.push_back(found);
            i = end - 1;
            continue;
        }
        found.block.EndLine = end;
        blocks.push_back(found);
        i = end;
    }
    return blocks;
}

// The value of the block's first inner NAME line when it is a catalogue name.
std::optional<std::string> catalogueName(const std::vector<std::string>& lines, const DataBlock& block) {
    for (int i = block.BeginLine + 1; i < block.EndLine; ++i) {
        if (auto value = KeywordLineValue(lines[i], "NAME")) {
            if (ModuleGlobalData_IsKnownProperty(*value)) return value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void markGlobalLines() {
    image.IsGlobalLine.assign(image.FileLines.size(), true);
    for (const DataBlock& block : image.Blocks)
        for (int i = block.BeginLine; i <= block.EndLine; ++i) image.IsGlobalLine[i] = false;
}

// Starts a fresh image of the file at ModuleProperty's path. Returns false,
// after a message, when the file cannot be taken whole into the image.
bool loadLines() {
    // The lines' storage is reused: a re-read of a similar file then needs
    // almost no memory allocation.
    TextLines text;
    text.Lines = std::move(image.FileLines);
    text.Ends = std::move(image.LineEnds);
    image = DataFileImage{};
    image.DataFilePath = ModuleProperty_GetDataFilePath();
    image.DataFolder = ModuleProperty_GetDataFolder();

    const TextFileStatus status =
        TextFile_ReadAllLines(image.DataFilePath, text, std::size_t(MaxDataFileLines));
    if (status == TextFileStatus::TooManyLines) {
        image.Writable = false;
        critical("The data file \"" + image.DataFilePath + "\" has " + std::to_string(text.LineCount) +
                 " lines, more than the " + std::to_string(MaxDataFileLines) +
                 " this program can edit. The file will not be changed.");
        return false;
    }
    if (status != TextFileStatus::Ok) {
        // A missing file may still be created by the first change; a file that
        // exists but cannot be read whole must never be overwritten.
        image.Writable = status == TextFileStatus::Missing || status == TextFileStatus::EmptyPath ||
                         status == TextFileStatus::FolderMissing;
        critical(TextFile_StatusMessage(status, image.DataFilePath) +
                 " The water properties data file could not be read.");
        return false;
    }
    image.FileLines = std::move(text.Lines);
    image.LineEnds = std::move(text.Ends);
    image.Ending = text.Ending;
    return true;
}

std::string invalidBlockMessage(const FoundBlock& found) {
    if (found.hasEndLine)
        return "A property block was found on file but has no valid name. It will be erased. "
               "Please see Log file.";
    const bool toEndOfFile = found.block.EndLine + 1 == int(image.FileLines.size());
    return "The property block that begins on line " + std::to_string(found.block.BeginLine + 1) +
           " has no \"<endproperty>\" line. Its lines up to " +
           (toEndOfFile ? std::string("the end of the file")
                        : "the next \"<beginproperty>\" line (line " +
                              std::to_string(found.block.EndLine + 2) + ")") +
           " will be erased. Please see Log file.";
}

std::string numberText(double number) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

void storeDefault(std::int16_t* integerTarget, float* singleTarget, std::string* textTarget,
                  const DataDefault& value) {
    if (integerTarget) {
        *integerTarget =
            value.IsText() ? LeadingNumberInteger(value.Text()) : FloorToInteger16(value.Number());
    } else if (singleTarget) {
        *singleTarget = value.IsText() ? LeadingNumberSingle(value.Text()) : float(value.Number());
    } else if (textTarget) {
        *textTarget = value.IsText() ? value.Text() : numberText(value.Number());
    }
}

void storeValue(std::int16_t* integerTarget, float* singleTarget, std::string* textTarget,
                const std::string& value) {
    const int given = (integerTarget != nullptr) + (singleTarget != nullptr) + (textTarget != nullptr);
    if (given != 1) return;
    if (integerTarget) *integerTarget = LeadingNumberInteger(value);
    if (singleTarget) *singleTarget = LeadingNumberSingle(value);
    if (textTarget) *textTarget = value;
}

std::optional<std::string> findGlobal(const std::string& keyword) {
    for (std::size_t i = 0; i < image.FileLines.size(); ++i) {
        if (!image.IsGlobal(i)) continue;
        if (auto value = KeywordLineValue(image.FileLines[i], keyword)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> findInBlocks(const std::string& keyword, const std::string& name) {
    std::optional<std::string> found;
    for (const DataBlock& block : image.Blocks) {
        if (!block.Valid || block.Name != name) continue;
        for (int i = block.BeginLine + 1; i < block.EndLine; ++i) {
            if (auto value = KeywordLineValue(image.FileLines[i], keyword)) {
                found = std::move(value);
                break;
            }
        }
    }
    return found;
}

}  // namespace

const DataFileImage& ModuleDataHandler_Image() { return image; }
void ModuleDataHandler_ResetImage() { image = DataFileImage{}; }

void OpenWaterPropertiesFile(bool& ok) {
    ok = true;
    if (!loadLines()) return;

    const std::vector<FoundBlock> found = findBlocks(image.FileLines);
    // Blocks are checked in file order; the first invalid one is erased
    // (logged and removed from the file) and the caller reads again.
    bool eraseFailed = false;
    for (const FoundBlock& candidate : found) {
        DataBlock block = candidate.block;
        if (candidate.hasEndLine) {
            if (auto name = catalogueName(image.FileLines, block)) {
                block.Name = *name;
                block.Valid = true;
            }
        }
        if (!block.Valid && !eraseFailed) {
            critical(invalidBlockMessage(candidate));
            if (ModuleDataHandler_WriteEraseLog(image, block)) {
                ok = false;
                return;
            }
            // The block could not be erased: it stays in the image, unnamed,
            // so that later rewrites carry its lines along.
            eraseFailed = true;
        }
        image.Blocks.push_back(block);
    }
    markGlobalLines();
}

void ModuleDataHandler_ReReadUntilClean() {
    bool ok = false;
    OpenWaterPropertiesFile(ok);
    while (!ok) {
        const std::vector<std::string> before = image.FileLines;
        OpenWaterPropertiesFile(ok);
        if (!ok && image.FileLines == before) break;
    }
}

void GetData(std::int16_t* IntegerTarget, float* SingleTarget, std::string* TextTarget,
             const std::string& Keyword, const std::optional<DataDefault>& Default, std::int16_t Scope,
             const std::string& PropertyName, std::int16_t& Found) {
    Found = 0;
    std::optional<std::string> value;
    if (Scope == ScopeGlobal) value = findGlobal(Keyword);
    else if (Scope == ScopeBlock) value = findInBlocks(Keyword, PropertyName);

    if (value) {
        Found = 1;
        storeValue(IntegerTarget, SingleTarget, TextTarget, *value);
    } else if (Default) {
        storeDefault(IntegerTarget, SingleTarget, TextTarget, *Default);
    } else {
        critical("ERROR Reading Keyword " + Keyword + " Sub GetData");
    }
}

std::int16_t GetInteger(std::int16_t Scope, const std::string& PropertyName, const std::string& Keyword,
                        std::int16_t Default, std::int16_t* Found) {
    std::int16_t value = Default;
    std::int16_t found = 0;
    GetData(&value, nullptr, nullptr, Keyword, DataDefault(int{Default}), Scope, PropertyName, found);
    if (Found) *Found = found;
    return value;
}

float GetSingle(std::int16_t Scope, const std::string& PropertyName, const std::string& Keyword,
                float Default) {
    float value = Default;
    std::int16_t found = 0;
    GetData(nullptr, &value, nullptr, Keyword, DataDefault(Default), Scope, PropertyName, found);
    return value;
}

std::string GetText(std::int16_t Scope, const std::string& PropertyName, const std::string& Keyword,
                    const std::string& Default, std::int16_t* Found) {
    std::string value = Default;
    std::int16_t found = 0;
    GetData(nullptr, nullptr, &value, Keyword, DataDefault(Default), Scope, PropertyName, found);
    if (Found) *Found = found;
    return value;
}

void ModuleDataHandler_SetSearchScope(std::int16_t* First, std::int16_t* Second) {
    if (First && !Second) *First = ScopeGlobal;
    else if (Second && !First) *Second = ScopeBlock;
}

bool ModuleDataHandler_IsKeywordOnAnywhere(const std::string& Keyword) {
    for (const auto& line : image.FileLines) {
        const auto value = KeywordLineValue(line, Keyword);
        if (value && LeadingNumberSingle(*value) == 1.0f) return true;
    }
    return false;
}

std::int16_t ModuleDataHandler_GetPropertyCount() {
    std::int16_t count = 0;
    for (const DataBlock& block : image.Blocks) count += block.Valid;
    return count;
}

void ModuleDataHandler_GetPropertyNames(std::vector<std::string>& Names) {
    Names.clear();
    for (const DataBlock& block : image.Blocks)
        if (block.Valid) Names.push_back(block.Name);
}

}  // namespace selvane
