#include "window/FileFailure.h"

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "window/MessageBox.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace morvik {
namespace {

QString LocalText(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// True when nothing at all is found by that name (not an unreadable file).
bool FileMissing(std::string_view name) {
    struct stat status {};
    return ::stat(std::string(name).c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace

void ShowFileFailure(QWidget* owner, std::string_view fileName, const FatalStop& failure) {
    const std::string_view name = TrimBlanks(fileName);
    QString text;
    if (FileMissing(name)) {
        text = QStringLiteral("The HDF file \"%1\" does not exist.").arg(LocalText(name));
    } else {
        text = QStringLiteral("Can't read the HDF file \"%1\":\n\n%2")
                   .arg(LocalText(name), LocalText(failure.Message()));
        if (!failure.LibraryReason().empty())
            text += QStringLiteral("\n\nHDF4's reason: %1").arg(LocalText(failure.LibraryReason()));
    }
    ShowMessage(owner, text, QStringLiteral("Error"), MessageIcon::Critical);
}

void ShowDamagedFile(QWidget* owner, std::string_view fileName) {
    const QString text =
        QStringLiteral("The HDF file \"%1\" is damaged: the HDF4 library failed while reading it.")
            .arg(LocalText(TrimBlanks(fileName)));
    ShowMessage(owner, text, QStringLiteral("Error"), MessageIcon::Critical);
}

}  // namespace morvik
