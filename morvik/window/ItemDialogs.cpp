/*
 * Opens the popup menu's two dialogs modally through RunModal; both setup callbacks are empty,
 * since each dialog fills itself from its constructor's arguments.
 */
#include "window/ItemDialogs.h"

#include "window/ExportDialog.h"
#include "window/ItemPropertiesDialog.h"
#include "window/ModalDialog.h"

#include <utility>

namespace morvik {

void ShowItemProperties(QWidget* owner, const T_HDFItem& item) {
    RunModal<ItemPropertiesDialog>(
        owner, [](ItemPropertiesDialog&) {}, item);
}

void ShowExportDialog(QWidget* owner, const T_HDFItem& item, std::string hdfFileName) {
    RunModal<ExportDialog>(
        owner, [](ExportDialog&) {}, item, std::move(hdfFileName));
}

}  // namespace morvik
