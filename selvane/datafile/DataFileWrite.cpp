/*
 * Rebuilds and writes the data file whole. DataFileText gathers the new file's bytes and line
 * count while following blocks the way the read does. WriteDataFileText checks, in order, an image
 * that did not take the whole file, a line count over the limit and a global line that would land
 * inside a block, and only then writes the bytes. Every refusal or failure shows a critical
 * message naming the path.
 */
#include "datafile/DataFileWrite.h"

#include "datafile/MessageBox.h"

namespace selvane {
namespace {

void critical(const std::string& text) { ShowMessage(text, MessageIcon::Critical); }

}  // namespace

DataFileText::DataFileText(const DataFileImage& Image) : ending(Image.Ending) {
    // Only a capacity hint, 40 bytes a line plus 4096, so that most rebuilds do not grow the
    // buffer while adding; it changes no byte of the text.
    bytes.reserve(Image.FileLines.size() * 40 + 4096);
}

bool RefuseWhenIncomplete(const DataFileImage& Image) {
    if (Image.Writable) return false;
    critical("The data file \"" + Image.DataFilePath + "\" could not be read, so it is not changed.");
    return true;
}

bool RefuseWhenTooLong(const std::string& Path, std::size_t LineCount) {
    // A count equal to MaxDataFileLines is still accepted; only one line more is refused.
    if (LineCount <= std::size_t(MaxDataFileLines)) return false;
    critical("The data file \"" + Path + "\" would have more than " + std::to_string(MaxDataFileLines) +
             " lines. The file was left as it was.");
    return true;
}

void ReportWriteFailure(TextFileStatus Status, const std::string& Path) {
    critical(TextFile_StatusMessage(Status, Path) + " The file was left as it was.");
}

bool WriteDataFileText(const DataFileImage& Image, const DataFileText& Text) {
    if (RefuseWhenIncomplete(Image)) return false;
    const std::string& path = Image.DataFilePath;
    if (RefuseWhenTooLong(path, Text.lines)) return false;
    // Set by DataFileText::add when a line marked Global arrived between a begin line and its end
    // line; the bytes built so far are then dropped unwritten.
    if (Text.globalLineInBlock) {
        critical("The data file \"" + path + "\" holds a property block without an \"" +
                 std::string(EndPropertyTag) +
                 "\" line, which could not be erased: this change would put lines that stand outside "
                 "every block inside it. The file was left as it was.");
        return false;
    }
    const TextFileStatus status = TextFile_WriteAllBytes(path, Text.bytes);
    if (status != TextFileStatus::Ok) {
        ReportWriteFailure(status, path);
        return false;
    }
    return true;
}

}  // namespace selvane
