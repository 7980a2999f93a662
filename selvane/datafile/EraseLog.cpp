#include "datafile/EraseLog.h"

#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/TextFile.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <filesystem>
#include <system_error>

namespace selvane {

namespace {

// The erase log's path: the data folder + "Selvane.log".
std::string ModuleDataHandler_EraseLogPath(const DataFileImage& Image) {
    return Image.DataFolder + "Selvane.log";
}

}  // namespace

bool ModuleDataHandler_WriteEraseLog(const DataFileImage& Image, const DataBlock& Erased) {
    const std::string logPath = ModuleDataHandler_EraseLogPath(Image);
    // A data file that is the log (named so, or reached through a link): the
    // entry would go into the data file and be overwritten with it, so the
    // block would be in neither file.
    std::error_code error;
    if (std::filesystem::equivalent(logPath, Image.DataFilePath, error)) {
        ShowMessage("The erase log \"" + logPath +
                        "\" is the data file itself. The property block was not erased from the data file.",
                    MessageIcon::Critical);
        return false;
    }

    // The log's own lines take the log's line end (None); the block's lines
    // keep the ends they had in the data file, so that the log holds every
    // byte of them (a CR before a CR LF included).
    TextLines entry;
    entry.Ending = Image.Ending;
    const auto add = [&entry](std::string line, LineEnd end = LineEnd::None) {
        entry.Lines.push_back(std::move(line));
        entry.Ends.push_back(end);
    };
    if (!TextFile_Exists(logPath)) {
        add({});
        add("Tavro Selvane LOG");
    }
    const QLocale locale = QLocale::system();
    add({});
    add("This property block has been erased from file " + Image.DataFilePath);
    add("Date: " + ToLatin1(locale.toString(QDate::currentDate(), QLocale::ShortFormat)) +
        "  Time: " + ToLatin1(locale.toString(QTime::currentTime(), QLocale::ShortFormat)));
    add({});

    TextLines kept;
    kept.Ending = Image.Ending;
    kept.Lines.reserve(Image.FileLines.size());
    kept.Ends.reserve(Image.FileLines.size());
    for (std::size_t i = 0; i < Image.FileLines.size(); ++i) {
        if (int(i) >= Erased.BeginLine && int(i) <= Erased.EndLine) {
            add(Image.FileLines[i], Image.LineEnds[i]);
        } else {
            kept.Lines.push_back(Image.FileLines[i]);
            kept.Ends.push_back(Image.LineEnds[i]);
        }
    }
    add({});

    // The log entry is written first: a block never leaves the data file
    // without its copy in the log.
    const TextFileStatus logged = TextFile_AppendLines(logPath, entry);
    if (logged != TextFileStatus::Ok) {
        ShowMessage(TextFile_StatusMessage(logged, logPath) +
                        " The property block was not erased from the data file.",
                    MessageIcon::Critical);
        return false;
    }
    const TextFileStatus written =
        Image.Writable ? TextFile_WriteAllLines(Image.DataFilePath, kept) : TextFileStatus::NotWritable;
    if (written != TextFileStatus::Ok) {
        const std::string failure = TextFile_StatusMessage(written, Image.DataFilePath) +
                                    " The property block was not erased from the data file.";
        // The entry above says the block was erased: the log must not keep
        // that claim alone.
        TextFile_AppendLines(logPath, {failure, ""}, Image.Ending);
        ShowMessage(failure, MessageIcon::Critical);
        return false;
    }
    return true;
}

}  // namespace selvane
