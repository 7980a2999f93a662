#include "datafile/DataFileRewrite.h"

#include "datafile/DataFile.h"
#include "datafile/KeywordLine.h"
#include "datafile/MessageBox.h"
#include "datafile/TextFile.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace selvane {
namespace {

constexpr std::string_view BeginTag = "<beginproperty>";

void critical(const std::string& text) { ShowMessage(text, MessageIcon::Critical); }

const std::string& dataFilePath() { return ModuleDataHandler_Image().DataFilePath; }

// Reads the file again and again until the read reports a clean file. Each
// pass that is not clean has erased one block, so the loop ends.
void rereadUntilClean() {
    bool ok = false;
    do {
        OpenWaterPropertiesFile(ok);
    } while (!ok);
}

// The image could not take the whole file at the last read: writing it back
// would lose the rest.
bool refuseWhenIncomplete() {
    if (ModuleDataHandler_Image().Writable) return false;
    critical("The data file \"" + dataFilePath() + "\" could not be read, so it is not changed.");
    return true;
}

void reportWriteFailure(TextFileStatus status, const std::string& path) {
    critical(TextFile_StatusMessage(status, path) + " The file was left as it was.");
}

// The text of a new data file, built line by line with the image's line end.
class NewFileText {
public:
    NewFileText() : ending(ModuleDataHandler_Image().Ending == LineEnd::CRLF ? "\r\n" : "\n") {
        bytes.reserve(ModuleDataHandler_Image().FileLines.size() * 40 + 4096);
    }
    void add(std::string_view line) {
        bytes += line;
        bytes += ending;
        ++lines;
    }
    void addEmpty() { add({}); }
    std::string bytes;
    std::size_t lines = 0;

private:
    std::string_view ending;
};

bool hasNonEmptyGlobalLine(const DataFileImage& image) {
    for (std::size_t i = 0; i < image.FileLines.size(); ++i)
        if (image.IsGlobal(i) && !image.FileLines[i].empty()) return true;
    return false;
}

// The non-empty global lines in file order, except the one at index Skip.
std::vector<std::string> nonEmptyGlobalLines(std::size_t skip = std::size_t(-1)) {
    const DataFileImage& image = ModuleDataHandler_Image();
    std::vector<std::string> globals;
    for (std::size_t i = 0; i < image.FileLines.size(); ++i)
        if (i != skip && image.IsGlobal(i) && !image.FileLines[i].empty())
            globals.push_back(image.FileLines[i]);
    return globals;
}

// The global lines, one empty line, then each block as it stands followed by
// one empty line.
NewFileText globalLinesThenBlocks(const std::vector<std::string>& globals) {
    const DataFileImage& image = ModuleDataHandler_Image();
    NewFileText text;
    for (const auto& line : globals) text.add(line);
    text.addEmpty();
    for (const DataBlock& block : image.Blocks) {
        for (int i = block.BeginLine; i <= block.EndLine; ++i) text.add(image.FileLines[i]);
        text.addEmpty();
    }
    return text;
}

// The first valid block named Name, or nothing.
const DataBlock* firstBlockNamed(const std::string& name) {
    for (const DataBlock& block : ModuleDataHandler_Image().Blocks)
        if (block.Valid && block.Name == name) return &block;
    return nullptr;
}

// The non-empty lines of the image without the lines of Dropped, with one
// empty line before each begin line.
NewFileText normalisedLines(const DataBlock* dropped) {
    NewFileText text;
    const auto& fileLines = ModuleDataHandler_Image().FileLines;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        if (dropped && int(i) >= dropped->BeginLine && int(i) <= dropped->EndLine) continue;
        const std::string& line = fileLines[i];
        if (line.empty()) continue;
        if (line.find(BeginTag) != std::string::npos) text.addEmpty();
        text.add(line);
    }
    return text;
}

// Replaces the data file by the text. False, after a message, when it could
// not be written; the file is then as it was.
bool writeDataFile(const NewFileText& text) {
    if (refuseWhenIncomplete()) return false;
    const std::string& path = dataFilePath();
    if (text.lines > std::size_t(MaxDataFileLines)) {
        critical("The data file \"" + path + "\" would have more than " + std::to_string(MaxDataFileLines) +
                 " lines. The file was left as it was.");
        return false;
    }
    const TextFileStatus status = TextFile_WriteAllBytes(path, text.bytes);
    if (status != TextFileStatus::Ok) {
        reportWriteFailure(status, path);
        return false;
    }
    return true;
}

std::string latin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

std::string ModuleDataHandler_BuildKeywordLine(const std::string& Keyword, const std::string& Value) {
    std::string line = Keyword;
    if (line.size() < KeywordFieldWidth) line.resize(KeywordFieldWidth, ' ');
    line += ": ";
    line += Value;
    return line;
}

bool ModuleDataHandler_SetGlobalKeyword(const std::string& Keyword, const std::string& Value) {
    if (refuseWhenIncomplete()) return false;
    const DataFileImage& image = ModuleDataHandler_Image();
    const bool hasGlobal = hasNonEmptyGlobalLine(image);
    const bool hasBlocks = !image.Blocks.empty();

    if (image.FileLines.empty() || (!hasGlobal && !hasBlocks)) {
        const bool written = ModuleDataHandler_WriteKeywordLine(Keyword, Value, WriteModeOverwrite, true);
        rereadUntilClean();
        return written;
    }
    if (!hasGlobal) {
        const bool written = ModuleDataHandler_WriteKeywordLine(Keyword, Value, WriteModeAppend, true);
        rereadUntilClean();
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
    const bool written = writeDataFile(globalLinesThenBlocks(globals));
    rereadUntilClean();
    return written;
}

bool ModuleDataHandler_RemoveGlobalKeyword(const std::string& Keyword) {
    const DataFileImage& image = ModuleDataHandler_Image();
    std::size_t first = 0;
    while (first < image.FileLines.size() &&
           !(image.IsGlobal(first) && LineBelongsToKeyword(image.FileLines[first], Keyword)))
        ++first;
    if (first == image.FileLines.size()) return true;  // no lines, or no global line of the keyword
    if (refuseWhenIncomplete()) return false;

    const bool written = writeDataFile(globalLinesThenBlocks(nonEmptyGlobalLines(first)));
    rereadUntilClean();
    return written;
}

bool ModuleDataHandler_ReplacePropertyBlock(const std::string& Name,
                                            const std::vector<std::string>& BlockLines) {
    if (refuseWhenIncomplete()) return false;
    NewFileText text = normalisedLines(firstBlockNamed(Name));
    text.addEmpty();
    for (const auto& line : BlockLines) text.add(line);
    text.addEmpty();
    const bool written = writeDataFile(text);
    rereadUntilClean();
    return written;
}

void ModuleDataHandler_RemovePropertyBlock(const std::string& Name) {
    if (refuseWhenIncomplete()) return;
    NewFileText text = normalisedLines(firstBlockNamed(Name));
    text.addEmpty();
    writeDataFile(text);
    rereadUntilClean();
}

bool ModuleDataHandler_WriteAllLines(const std::vector<std::string>& Lines) {
    NewFileText text;
    for (const auto& line : Lines) text.add(line);
    return writeDataFile(text);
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
    if (refuseWhenIncomplete()) return false;
    const std::string& path = dataFilePath();
    TextLines current;
    const TextFileStatus read = TextFile_ReadAllLines(path, current, std::size_t(MaxDataFileLines));
    if (read != TextFileStatus::Ok && read != TextFileStatus::Missing) {
        reportWriteFailure(read, path);
        return false;
    }
    if (current.Lines.size() + lines.size() > std::size_t(MaxDataFileLines)) {
        critical("The data file \"" + path + "\" would have more than " + std::to_string(MaxDataFileLines) +
                 " lines. The file was left as it was.");
        return false;
    }
    current.Lines.insert(current.Lines.end(), lines.begin(), lines.end());
    const TextFileStatus written = TextFile_WriteAllLines(path, current.Lines, current.Ending);
    if (written != TextFileStatus::Ok) {
        reportWriteFailure(written, path);
        return false;
    }
    return true;
}

std::string ModuleDataHandler_EraseLogPath() { return ModuleDataHandler_Image().DataFolder + "Selvane.log"; }

bool ModuleDataHandler_WriteEraseLog() {
    const DataFileImage& image = ModuleDataHandler_Image();
    const std::string logPath = ModuleDataHandler_EraseLogPath();

    std::vector<std::string> entry;
    if (!TextFile_Exists(logPath)) {
        entry.emplace_back();
        entry.emplace_back("Tavro Selvane LOG");
    }
    const QLocale locale = QLocale::system();
    entry.emplace_back();
    entry.push_back("This property block has been erased from file " + image.DataFilePath);
    entry.push_back("Date: " + latin1(locale.toString(QDate::currentDate(), QLocale::ShortFormat)) +
                    "  Time: " + latin1(locale.toString(QTime::currentTime(), QLocale::ShortFormat)));
    entry.emplace_back();

    std::vector<std::string> kept;
    kept.reserve(image.FileLines.size());
    for (const auto& line : image.FileLines) {
        if (line.ends_with(ErasedLineTag)) entry.push_back(line.substr(0, line.size() - ErasedLineTagLength));
        else kept.push_back(line);
    }
    entry.emplace_back();

    // The log entry is written first: a block never leaves the data file
    // without its copy in the log.
    const TextFileStatus logged = TextFile_AppendLines(logPath, entry, image.Ending);
    if (logged != TextFileStatus::Ok) {
        critical(TextFile_StatusMessage(logged, logPath) +
                 " The property block was not erased from the data file.");
        return false;
    }
    const TextFileStatus written = image.Writable
                                       ? TextFile_WriteAllLines(image.DataFilePath, kept, image.Ending)
                                       : TextFileStatus::NotWritable;
    if (written != TextFileStatus::Ok) {
        const std::string failure = TextFile_StatusMessage(written, image.DataFilePath) +
                                    " The property block was not erased from the data file.";
        // The entry above says the block was erased: the log must not keep
        // that claim alone.
        TextFile_AppendLines(logPath, {failure, ""}, image.Ending);
        critical(failure);
        return false;
    }
    return true;
}

}  // namespace selvane
