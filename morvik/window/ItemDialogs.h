#pragma once
// The dialogs that the popup menu opens on the selected item: its properties
// and the export of a data set to a text file.

#include "morvik.h"

class QWidget;

namespace morvik {

void ShowItemProperties(QWidget* owner, const T_HDFItem& item);
void ShowExportDialog(QWidget* owner, const T_HDFItem& item);

}  // namespace morvik
