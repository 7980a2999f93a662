#include "datafile/EraseLog.h"

#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/TextFile.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace selvane {

std::string ModuleDataHandler_EraseLogPath(const DataFileImage& Image) {
    return Image.DataFolder + "Selvane.log";
}

bool ModuleDataHandler_WriteEraseLog(const DataFileImage& Image) {
    const std::string logPath = ModuleDataHandler_EraseLogPath(Image);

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

    std::vector<std::string> kept;
    kept.reserve(Image.FileLines.size());
    for (const auto& line : Image.FileLines) {
        if (line.ends_with(ErasedLineTag)) entry.push_back(line.substr(0, line.size() - ErasedLineTagLength));
        else kept.push_back(line);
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
    const TextFileStatus written = Image.Writable
                                       ? TextFile_WriteAllLines(Image.DataFilePath, kept, Image.Ending)
                                       : TextFileStatus::NotWritable;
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
