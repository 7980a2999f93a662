#pragma once
// Reporting an HDF file that could not be read, after a fatal stop inside the
// HDF module was turned into an exception.

#include <string_view>

class QWidget;

namespace morvik {

class FatalStop;

// Shows a critical message box owned by `owner` that names the file and the
// failure.
void ShowFileFailure(QWidget* owner, std::string_view fileName, const FatalStop& failure);

}  // namespace morvik
