#pragma once
// Reporting an HDF file that could not be read: after a fatal stop inside the
// HDF module was turned into an exception, or when the library's helper
// found that HDF4 fails on the file.

#include <string_view>

class QWidget;

namespace morvik {

class FatalStop;

// Shows a critical message box owned by `owner` that names the file and the
// failure: that the file does not exist, or the module's lines with HDF4's
// own reason beside them.
void ShowFileFailure(QWidget* owner, std::string_view fileName, const FatalStop& failure);

// Shows a critical message box owned by `owner` that names the file and says
// that it is damaged: the HDF4 library failed while reading it.
void ShowDamagedFile(QWidget* owner, std::string_view fileName);

}  // namespace morvik
