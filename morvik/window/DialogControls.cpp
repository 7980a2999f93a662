/*
 * Moves values between dialog controls and the library's types: list cells through a QTableWidget,
 * other controls found by their object name "id" plus a number. Every read goes through
 * ReadControlText, which takes up to 256 characters in the system's 8-bit encoding, cuts at a
 * terminator and drops leading blanks; reals and date fields are then parsed from that text. List
 * cells keep the bytes they were given under a user role, so reading an unchanged cell returns
 * those bytes exactly, while an edited cell falls back to its shown text. Reals are written
 * through ChooseRealFormat2, which picks a fixed field by magnitude.
 */
#include "window/DialogControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/FixedText.h"
#include "base/RunTimeFormat.h"
#include "base/RunTimeFreeFormat.h"
#include "window/Utf8OrLatin1.h"

namespace morvik {
namespace {

// The longest control text the helpers read, as the dialogs' buffers hold.
constexpr qsizetype MaxControlText = 256;

// A list cell keeps the bytes it was given beside the text it shows.
constexpr int CellBytesRole = Qt::UserRole;

// The control of that id in the dialog, or null.
QWidget* DialogItem(const QWidget* dialog, int id) {
    // A null dialog gives a null control, which every helper below treats as no control:
    // ControlText yields none and each qobject_cast fails.
    if (!dialog) return nullptr;
    return dialog->findChild<QWidget*>(QStringLiteral("id%1").arg(id));
}

// A check box is a QAbstractButton, so its caption is read; any widget of another kind gives none,
// and the read fails.
std::optional<QString> ControlText(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return std::nullopt;
}

// A non-editable combo box, or a control of any other kind, is left as it was.
void SetControlText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // With the cursor at the start, a text longer than the edit shows its beginning.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        combo->setEditText(text);
    }
}

// The control's text as the helpers read it: at most 256 characters, cut at
// a terminator, leading blanks removed.
std::optional<std::string> ReadControlText(const QWidget* dialog, int id) {
    const std::optional<QString> text = ControlText(DialogItem(dialog, id));
    if (!text) return std::nullopt;
    const std::string bytes = text->left(MaxControlText).toLocal8Bit().toStdString();
    std::string_view view = CutAtTerminator(bytes);
    // Example: "  12.5" gives "12.5"; an all-blank text gives an empty string, since
    // find_first_not_of returns npos and the min clamps it to the size.
    view.remove_prefix(std::min(view.size(), view.find_first_not_of(' ')));
    return std::string(view);
}

// An unsigned whole number with nothing but blanks around it.
std::optional<std::uint32_t> ReadUnsigned(const QWidget* dialog, int id) {
    const std::optional<std::string> text = ReadControlText(dialog, id);
    if (!text) return std::nullopt;
    // Trailing blanks are dropped here too. from_chars takes no sign, so "-3" and "+3" fail, a
    // value above 4294967295 fails as out of range, and "007" gives 7.
    const std::string_view digits = TrimBlanks(*text);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The field as an unsigned whole number, truncated toward zero; none when it
// has no such number.
std::optional<std::uint32_t> WholeField(float field) {
    // The tests are negated so that NaN fails both. -0.5 passes and truncates to 0, while -1.0 and
    // anything at or past 2^32 give none.
    if (!(field > -1.0f) || !(field < 4294967296.0f)) return std::nullopt;
    return static_cast<std::uint32_t>(std::trunc(field));
}

// The cell item is made on first use, and the table takes ownership of it through setItem.
void SetCellText(QTableWidget* list, int row, int column, std::string_view text) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    item->setText(Utf8OrLatin1(text));
    item->setData(CellBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// The bytes the cell was given while it still shows them; else its text in
// the system's 8-bit encoding.
std::string CellBytes(const QTableWidgetItem& item) {
    // The given bytes count only while decoding them still gives the shown text. An edit in the
    // cell changes that text, and the stored bytes are then ignored.
    const QByteArray given = item.data(CellBytesRole).toByteArray();
    if (item.text() ==
        Utf8OrLatin1(std::string_view(given.constData(), static_cast<std::size_t>(given.size()))))
        return given.toStdString();
    return item.text().toLocal8Bit().toStdString();
}

// The real written with Fw.d or Ew.d, left-adjusted and trimmed; one column
// wider when the field overflows.
std::string FixedFieldText(float value, int width, int decimals, bool exponent) {
    // Only one retry is made, and the wider text is kept whatever it holds.
    auto write = [&](int w) { return exponent ? FormatE(value, w, decimals) : FormatF(value, w, decimals); };
    std::string text = write(width);
    if (IsOverflowField(text)) text = write(width + 1);
    return std::string(TrimBlanks(text));
}

}  // namespace

int InsertListColumn(QTableWidget* list, std::string_view text, int width, int column) {
    // Clamped, so a negative column goes first and one past the end goes last.
    const int index = std::clamp(column, 0, list->columnCount());
    list->insertColumn(index);
    auto* header = new QTableWidgetItem(Utf8OrLatin1(text));
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->setHorizontalHeaderItem(index, header);
    list->setColumnWidth(index, width);
    return index;
}

// A list with no columns gets a row with no cell set.
int InsertListItem(QTableWidget* list, std::string_view text, int row) {
    const int index = std::clamp(row, 0, list->rowCount());
    list->insertRow(index);
    if (list->columnCount() > 0) SetCellText(list, index, 0, text);
    return index;
}

bool SetListSubItem(QTableWidget* list, std::string_view text, int row, int column) {
    // The check is made here because SetCellText takes any row and column it is given.
    if (row < 0 || row >= list->rowCount() || column < 0 || column >= list->columnCount()) return false;
    SetCellText(list, row, column, text);
    return true;
}

int GetListItemText(const QTableWidget* list, std::string& text, int row, int column) {
    // A cell that is out of range, or never set, gives null and reads as empty; the length is
    // counted in bytes.
    const QTableWidgetItem* item = list->item(row, column);
    text = item ? CellBytes(*item) : std::string();
    return static_cast<int>(text.size());
}

bool GetDlgItemReal(const QWidget* dialog, int id, float& Value) {
    const std::optional<std::string> text = ReadControlText(dialog, id);
    if (!text) return false;
    // A free-format read also succeeds on a null value ("," "/" "3*"), which
    // leaves the item as it was: that is no number either.
    const std::string_view first = std::string_view(*text).substr(0, text->find_first_of(" \t,/"));
    // The first token is empty when the text is empty or starts with a tab, comma or slash, as in
    // ",5".
    if (first.empty() || first.back() == '*') return false;
    // Starting from the old value, Value changes only after a successful read.
    float read = Value;
    FreeFormatReader reader(*text);
    if (!reader.Read(read)) return false;
    Value = read;
    return true;
}

void SetDlgItemReal(QWidget* dialog, int id, float Value) {
    // A missing control changes nothing, because SetControlText is given null.
    SetControlText(DialogItem(dialog, id), QString::fromStdString(ChooseRealFormat2(Value)));
}

void CheckDlgButtonLogical(QWidget* dialog, int id, Logical32 Value) {
    QWidget* control = DialogItem(dialog, id);
    // The check box is tried first because it is also an abstract button; setting an explicit
    // two-state value clears any partial state.
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setCheckState(IsTrue(Value) ? Qt::Checked : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setChecked(IsTrue(Value));
    }
}

void IsDlgButtonCheckedLogical(const QWidget* dialog, int id, Logical32& Value) {
    const QWidget* control = DialogItem(dialog, id);
    bool checked = false;
    // A partially checked box reads as false here.
    if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
        checked = check->checkState() == Qt::Checked;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        checked = button->isChecked();
    }
    Value = ToLogical(checked);
}

void SetDlgItemDate(QWidget* dialog, const DateEditIds& ids, const T_Time& Time) {
    float fields[6];
    // ExtractDate gives each field as a float, and WholeField then decides which of them can be
    // shown.
    ExtractDate(Time, &fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5]);
    const int edits[6] = {ids.Year, ids.Month, ids.Day, ids.Hour, ids.Minute, ids.Second};
    // Example: a field of 12.9 shows "12", and a NaN field leaves its edit empty.
    for (int i = 0; i < 6; ++i) {
        const std::optional<std::uint32_t> whole = WholeField(fields[i]);
        SetControlText(DialogItem(dialog, edits[i]), whole ? QString::number(*whole) : QString());
    }
}

bool GetDlgItemDate(const QWidget* dialog, const DateEditIds& ids, T_Time& Time) {
    const int edits[6] = {ids.Year, ids.Month, ids.Day, ids.Hour, ids.Minute, ids.Second};
    float fields[6];
    // The loop returns at the first edit without a number, before SetDate, so Time is left
    // untouched.
    for (int i = 0; i < 6; ++i) {
        const std::optional<std::uint32_t> value = ReadUnsigned(dialog, edits[i]);
        if (!value) return false;
        // A float holds every whole number only up to 16777216, so 16777217 becomes 16777216.
        fields[i] = static_cast<float>(*value);
    }
    SetDate(Time, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    return true;
}

std::string ChooseRealFormat2(float Value) {
    // The thresholds are single-precision constants.
    const float a = std::fabs(Value);
    int width = 0, decimals = 0;
    bool exponent = false;
    // The magnitude bands are tested from the largest down. Example: 12345.0 falls in (10000, 1E8]
    // and takes e8.2; above 1E8, infinity and NaN match no band.
    if (a > 10000.0f && a <= 100000000.0f) {
        width = 8, decimals = 2, exponent = true;
    } else if (a > 1000.0f && a <= 10000.0f) {
        width = 8, decimals = 1;
    } else if (a > 10.0f && a <= 1000.0f) {
        width = 7, decimals = 2;
    } else if (a > 1.0f && a <= 10.0f) {
        width = 6, decimals = 2;
    } else if (a > 0.1f && a <= 1.0f) {
        width = 5, decimals = 3;
    } else if (a > 0.01f && a <= 0.1f) {
        width = 7, decimals = 3;
    } else if (a <= 0.01f) {
        width = 8, decimals = 2, exponent = true;
    }
    // Exact values override the band: -1 would take f5.3, -10 f6.2 and -100 f7.2, and zero, -0.0
    // included, would take e8.2.
    if (Value == 0.0f) {
        width = 5, decimals = 3, exponent = false;
    } else if (Value == -1.0f) {
        width = 5, decimals = 2, exponent = false;
    } else if (Value == -10.0f) {
        width = 7, decimals = 2, exponent = false;
    } else if (Value == -100.0f) {
        width = 6, decimals = 1, exponent = false;
    }
    // The width stays 0 only for a magnitude above 1E8, for infinity or for NaN.
    if (width == 0) return FreeFormatText(Value);
    return FixedFieldText(Value, width, decimals, exponent);
}

}  // namespace morvik
