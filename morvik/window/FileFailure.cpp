/*
 * Turns each way an HDF file can fail to be read into one critical message box titled "Error",
 * through ShowError. The messages about the module's fatal stop, a lack of memory and an unusable
 * helper start with the shared CantRead heading, while the missing, not-readable-now, damaged and
 * timed-out messages name the file in their own sentence. The HDF file's name has its blanks
 * trimmed and is decoded as a path (FileNameText), while texts that come from the file go through
 * Utf8OrLatin1. ShowFileFailure checks the file system first, so a fatal stop on a file that is
 * gone is reported as missing.
 */
#include "window/FileFailure.h"

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "window/FileNameText.h"
#include "window/MessageBox.h"
#include "window/Utf8OrLatin1.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

namespace morvik {
namespace {

QString CantRead(std::string_view fileName) {
    return QStringLiteral("Can't read the HDF file \"%1\":\n\n").arg(FileNameText(TrimBlanks(fileName)));
}

void ShowError(QWidget* owner, const QString& text) {
    ShowMessage(owner, text, QStringLiteral("Error"), MessageIcon::Critical);
}

}  // namespace

bool FileMissing(std::string_view fileName) {
    struct stat status {};
    // Only ENOENT counts as missing. A stat that fails for another reason, such as a folder that
    // cannot be searched, leaves the file counted as present, and its failure is then reported as
    // unreadable.
    return ::stat(std::string(TrimBlanks(fileName)).c_str(), &status) != 0 && errno == ENOENT;
}

void ShowFileFailure(QWidget* owner, std::string_view fileName, const FatalStop& failure) {
    if (FileMissing(fileName)) return ShowMissingFile(owner, fileName);
    // The module's message may quote names from the file.
    QString text = CantRead(fileName) + Utf8OrLatin1(failure.Message());
    if (!failure.LibraryReason().empty())
        text += QStringLiteral("\n\nHDF4's reason: %1").arg(Utf8OrLatin1(failure.LibraryReason()));
    ShowError(owner, text);
}

void ShowMissingFile(QWidget* owner, std::string_view fileName) {
    ShowError(owner,
              QStringLiteral("The HDF file \"%1\" does not exist.").arg(FileNameText(TrimBlanks(fileName))));
}

void ShowOutOfMemory(QWidget* owner, std::string_view fileName, std::size_t bytesNeeded,
                     std::optional<std::size_t> bytesFree) {
    QString text = CantRead(fileName) + QStringLiteral("There is not enough memory to read it");
    constexpr double MB = 1024.0 * 1024.0;
    // The largest size_t marks a need that overflowed, so no MB figure is shown. A need of 0 means
    // unknown and adds nothing before the closing period.
    if (bytesNeeded == std::numeric_limits<std::size_t>::max()) {
        text += QStringLiteral(": it declares more values than any memory holds");
    } else if (bytesNeeded > 0) {
        // Rounded so that the need never looks smaller, nor the room larger.
        text += QStringLiteral(": the work asks for %1 MB")
                    .arg(std::ceil(static_cast<double>(bytesNeeded) / MB), 0, 'f', 0);
        // With 1,572,864 bytes needed (1.5 MB) the text says 2 MB. A free count, added only when
        // it is known, of 1,572,863 bytes says 1 MB.
        if (bytesFree)
            text += QStringLiteral(", more than the %1 MB free")
                        .arg(std::floor(static_cast<double>(*bytesFree) / MB), 0, 'f', 0);
    }
    ShowError(owner, text + QLatin1Char('.'));
}

void ShowHelperUnusable(QWidget* owner, std::string_view fileName, std::string_view program) {
    ShowError(
        owner,
        CantRead(fileName) +
            QStringLiteral("The browser's helper program %1 cannot be run.").arg(FileNameText(program)));
}

void ShowNotReadableNow(QWidget* owner, std::string_view fileName, std::string_view reason) {
    ShowError(owner, QStringLiteral("The HDF file \"%1\" cannot be read now: %2.")
                         .arg(FileNameText(TrimBlanks(fileName)),
                              QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()))));
}

void ShowDamagedFile(QWidget* owner, std::string_view fileName) {
    ShowError(owner,
              QStringLiteral("The HDF file \"%1\" is damaged: the HDF4 library failed while reading it.")
                  .arg(FileNameText(TrimBlanks(fileName))));
}

void ShowReadingTimedOut(QWidget* owner, std::string_view fileName, std::chrono::seconds timeLimit) {
    // The count picks the noun: 1 gives "1 second", and 30 gives "30 seconds".
    const long long seconds = timeLimit.count();
    ShowError(owner,
              QStringLiteral("The HDF file \"%1\" could not be read within %2 %3, the time allowed for "
                             "it, and its reading was stopped: the file may be damaged, or slow to read "
                             "where it is stored.")
                  .arg(FileNameText(TrimBlanks(fileName)))
                  .arg(seconds)
                  .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

}  // namespace morvik
