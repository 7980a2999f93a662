#include "window/ItemDialogs.h"

#include "window/ItemPropertiesDialog.h"
#include "window/ModalDialog.h"

namespace morvik {

void ShowItemProperties(QWidget* owner, const T_HDFItem& item) {
    RunModal<ItemPropertiesDialog>(
        owner, [](ItemPropertiesDialog&) {}, item);
}

// The export dialog is not part of the library yet: the command opens nothing.
void ShowExportDialog(QWidget*, const T_HDFItem&) {}

}  // namespace morvik
