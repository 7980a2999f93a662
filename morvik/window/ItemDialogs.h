#pragma once
// The dialogs that the popup menu opens on the selected item: its properties
// and the export of a data set to a text file.

#include "HDFItem.h"

#include <string>

class QWidget;

namespace morvik {

void ShowItemProperties(QWidget* owner, const T_HDFItem& item);
// The export of `item`, read from the HDF file of that whole name (the
// record's FileName keeps only 128 characters).
void ShowExportDialog(QWidget* owner, const T_HDFItem& item, std::string hdfFileName);

}  // namespace morvik
