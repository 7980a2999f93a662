#include "window/ItemDialogs.h"

#include "base/FixedText.h"
#include "window/BrowserState.h"
#include "window/ExportDialog.h"
#include "window/ItemPropertiesDialog.h"
#include "window/ModalDialog.h"

#include <string>

namespace morvik {

void ShowItemProperties(QWidget* owner, const T_HDFItem& item) {
    RunModal<ItemPropertiesDialog>(
        owner, [](ItemPropertiesDialog&) {}, item);
}

void ShowExportDialog(QWidget* owner, const T_HDFItem& item) {
    // The file is opened by the whole name the browser was given: the
    // record's FileName keeps only 128 characters.
    std::string fileName = Browser().selectedFileName;
    if (fileName.empty()) fileName = std::string(FieldText(item.FileName));
    RunModal<ExportDialog>(
        owner, [](ExportDialog&) {}, item, std::move(fileName));
}

}  // namespace morvik
