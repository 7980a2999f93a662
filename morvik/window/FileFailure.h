#pragma once
// Reporting an HDF file that could not be read: a fatal stop of the HDF
// module (in the helper program or, without it, here), a lack of memory, a
// file that is not there, a helper that HDF4 ended, a helper stopped at its
// time limit, a helper that cannot be run, or no means to run or hear the
// helper now.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

class QWidget;

namespace morvik {

class FatalStop;

// Shows a critical message box owned by `owner` that names the file and the
// failure: that the file does not exist, or the module's lines with HDF4's
// own reason beside them.
void ShowFileFailure(QWidget* owner, std::string_view fileName, const FatalStop& failure);

// Shows a critical message box owned by `owner` that says the file does not
// exist.
void ShowMissingFile(QWidget* owner, std::string_view fileName);

// Shows a critical message box owned by `owner` that names the file and says
// that there is not enough memory to read it; bytesNeeded is what the work
// asked for (0: not known), bytesFree what there was.
void ShowOutOfMemory(QWidget* owner, std::string_view fileName, std::size_t bytesNeeded,
                     std::optional<std::size_t> bytesFree = std::nullopt);

// Shows a critical message box owned by `owner` that names the file and says
// that the browser's helper program cannot be run (nothing of the file).
void ShowHelperUnusable(QWidget* owner, std::string_view fileName, std::string_view program);

// Shows a critical message box owned by `owner` that says the file cannot be
// read now, with the system's reason.
void ShowNotReadableNow(QWidget* owner, std::string_view fileName, std::string_view reason);

// Shows a critical message box owned by `owner` that names the file and says
// that it is damaged: the HDF4 library failed while reading it.
void ShowDamagedFile(QWidget* owner, std::string_view fileName);

// Shows a critical message box owned by `owner` that names the file and says
// that it could not be read within `timeLimit`, the time allowed for it, and
// that its reading was stopped: the file may be damaged, or slow to read.
void ShowReadingTimedOut(QWidget* owner, std::string_view fileName, std::chrono::seconds timeLimit);

// True when nothing at all is found by that name (not an unreadable file);
// blanks around the name are not part of it.
bool FileMissing(std::string_view fileName);

}  // namespace morvik
