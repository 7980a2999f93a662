#include "window/ItemPropertiesDialog.h"

#include "ui_HDF_PROP.h"

#include "base/FixedText.h"
#include "base/RunTimeFreeFormat.h"
#include "window/DialogControls.h"
#include "window/Utf8OrLatin1.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace morvik {
namespace {

// Attributes that the dialog does not list.
constexpr std::array<std::string_view, 3> HiddenAttributes = {"long_name", "units", "valid_range"};

// A text field of the record as shown: cut at a terminator (the empty
// selection is all zero bytes), trailing blanks removed.
std::string_view Shown(const char* field, std::size_t length) {
    return TrimRight(CutAtTerminator(std::string_view(field, length)));
}

template <std::size_t N>
std::string_view Shown(const char (&field)[N]) {
    return Shown(field, N);
}

// A number attribute's value: the real as one free-format record writes it,
// its leading blank kept.
std::string AttributeValueText(float value) { return FreeFormatLine().Real(value).Record(); }

}  // namespace

ItemPropertiesDialog::ItemPropertiesDialog(QWidget* owner, const T_HDFItem& item)
    : QDialog(owner), ui_(std::make_unique<Ui::HDF_PROP>()) {
    ui_->setupUi(this);
    setFixedSize(size());
    connect(ui_->id1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->id2, &QPushButton::clicked, this, &QDialog::reject);

    ui_->id1005->setText(Utf8OrLatin1(Shown(item.ItemName)));
    ui_->id1005->setCursorPosition(0);
    ui_->id1006->setText(QString::number(static_cast<std::uint32_t>(item.RefNum)));
    if (item.Tag == TagDataSet) {
        ui_->id1009->setText(QString::number(static_cast<std::uint32_t>(item.Rank)));
        ui_->id1008->setText(QStringLiteral("HDF Data Set"));
    } else {
        ui_->id1008->setText(QStringLiteral("HDF V Group"));
    }

    QTableWidget* list = ui_->id1014;
    InsertListColumn(list, "Attribute", 120, 0);
    InsertListColumn(list, "Value", 120, 1);
    const int filled = std::min(item.NAttributes, T_HDFItem::AttributeSlots);
    for (int i = 0; i < filled; ++i) {
        const std::string_view name = Shown(item.AttrName[i]);
        if (std::find(HiddenAttributes.begin(), HiddenAttributes.end(), name) != HiddenAttributes.end())
            continue;
        InsertListItem(list, name, 0);
        if (item.AttrType[i] == AttrTypeText) {
            SetListSubItem(list, Shown(item.AttrText[i]), 0, 1);
        } else {
            SetListSubItem(list, AttributeValueText(item.AttrValue[i]), 0, 1);
        }
    }
}

ItemPropertiesDialog::~ItemPropertiesDialog() = default;

}  // namespace morvik
