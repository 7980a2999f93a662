#include "window/ItemDialogs.h"

namespace morvik {

// The properties and export dialogs are not part of the library yet: the two
// commands open nothing.
void ShowItemProperties(QWidget*, const T_HDFItem&) {}
void ShowExportDialog(QWidget*, const T_HDFItem&) {}

}  // namespace morvik
