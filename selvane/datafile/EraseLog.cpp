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

std::string ModuleDataHandler_EraseLogPath(const DataFileImage& Image) {
    return Image.DataFolder + "Selvane.log";
}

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

    std::vector<std::string> entry;
    if (!TextFile_Exists(logPath)) {
        entry.emplace_back();
        entry.emplace_back("Tavro Selvane LOG");
    }
    const QLocale locale = QLocale::system();
    entry.emplace_back();
    entry.push_back("This property block has been erased from file " + Image.DataFilePath);
    entry.push_back("Date: " + ToLatin1(locale.toString(QDate::currentDate(), QLocale::ShortFormat)) +
                    "  Time: " + ToLatin1(locale.toString(QTime::currentTime(), QLocale::ShortFormat)));
    entry.emplace_back();

    TextLines kept;
    kept.Ending = Image.Ending;
    kept.Lines.reserve(Image.FileLines.size());
    kept.Ends.reserve(Image.FileLines.size());
    for (std::size_t i = 0; i < Image.FileLines.size(); ++i) {
        if (int(i) >= Erased.BeginLine && int(i) <= Erased.EndLine) {
            entry.push_back(Image.FileLines[i]);
        } else {
            kept.Lines.push_back(Image.FileLines[i]);
            kept.Ends.push_back(Image.LineEnds[i]);
        }
    }
    entry.emplace_back();

    // The log entry is written first: a block never leaves the data file
    // without its copy in the log.
    const TextFileStatus logged = TextFile_AppendLines(logPath, entry, Image.Ending);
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
