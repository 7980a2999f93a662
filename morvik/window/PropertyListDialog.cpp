/*
 * Builds the "Available Properties" dialog from its form, fills its one-column list with the fixed
 * names in order, and ends it with the selected row's name. Select and a double click both go
 * through select(), which stores the name and accepts; Cancel rejects. ChooseAvailableProperty
 * runs it through RunModal and copies the name out before the dialog is deleted.
 */
#include "window/PropertyListDialog.h"

#include "ui_EULERIAN_PROPS.h"

#include "window/DialogControls.h"
#include "window/ModalDialog.h"

#include <algorithm>

namespace morvik {

// Row n shows entry n. The chosen name is read back from the list cell, not from this array.
const std::array<std::string_view, 25> AvailablePropertyNames = {
    "temperature",
    "salinity",
    "phytoplankton",
    "zooplankton",
    "particulate organic phosphorus",
    "dissolved refractory organic phosphorus",
    "dissolved non-refractory organic phosphorus",
    "inorganic phosphorus",
    "particulate organic nitrogen",
    "dissolved refractory organic nitrogen",
    "dissolved non-refractory organic nitrogen",
    "ammonia",
    "nitrate",
    "nitrite",
    "biochemical oxygen demand",
    "oxygen",
    "cohesive sediment",
    "fecal coliforms",
    "oil",
    "ciliate",
    "bacteria",
    "particulate arsenic",
    "dissolved arsenic",
    "larvae",
    "age",
};

PropertyListDialog::PropertyListDialog(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::EULERIAN_PROPS>()) {
    ui_->setupUi(this);
    // Fixed at the form's designed size once setup has applied it, so the dialog cannot be
    // resized.
    setFixedSize(size());
    QTableWidget* list = ui_->id1210;
    InsertListColumn(list, "Name", 250, 0);
    int row = 0;
    for (std::string_view name : AvailablePropertyNames) InsertListItem(list, name, row++);
    // In a larger font than the form was drawn for, the longest names need
    // more than 250 pixels: the column then fits them and the list scrolls
    // sideways, so that no name is shown cut.
    const int width = list->columnWidth(0);
    list->resizeColumnToContents(0);
    // Only widens: if the form gives 250 and the contents need 310, the column becomes 310; if
    // they need 200, it stays 250.
    list->setColumnWidth(0, std::max(width, list->columnWidth(0)));
    // No row is selected yet, so Select starts disabled until the selection handler enables it.
    ui_->id1209->setEnabled(false);

    connect(list, &QTableWidget::itemSelectionChanged, this,
            [this] { ui_->id1209->setEnabled(!ui_->id1210->selectedItems().isEmpty()); });
    connect(list, &QTableWidget::itemDoubleClicked, this, [this] { select(); });
    connect(ui_->id1209, &QPushButton::clicked, this, [this] { select(); });
    connect(ui_->id2, &QPushButton::clicked, this, &QDialog::reject);
}

void PropertyListDialog::select() {
    const QList<QTableWidgetItem*> selected = ui_->id1210->selectedItems();
    // A double click or Select arriving with nothing selected leaves the dialog open.
    if (selected.isEmpty()) return;
    std::string name;
    // The name comes from column 0 of the first selected item's row.
    GetListItemText(ui_->id1210, name, selected.front()->row(), 0);
    chosen_ = std::move(name);
    accept();
}

std::optional<std::string> ChooseAvailableProperty(QWidget* owner) {
    std::optional<std::string> chosen;
    // The lambda runs only if the dialog outlived exec. After Cancel, chosen_ was never set, so
    // nothing is returned. If the dialog went with its owner, chosen stays empty.
    RunModal<PropertyListDialog>(owner, [&](PropertyListDialog& dialog) { chosen = dialog.chosenName(); });
    return chosen;
}

// Defined here, where Ui::EULERIAN_PROPS is a complete type, as the unique_ptr's deleter requires.
PropertyListDialog::~PropertyListDialog() = default;

}  // namespace morvik
