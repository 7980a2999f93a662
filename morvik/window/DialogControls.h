#pragma once
// Helpers that move values between dialog controls and the library's own
// types: list-view rows and columns, reals, logicals and dates.
//
// A list view is a QTableWidget in report form (one row per item, a header
// per column). The other helpers reach a control through its dialog and its
// id, as the forms name them ("id" + number); a control that the dialog does
// not hold is left alone (and a read from it fails).
//
// The texts given are bytes, shown as Utf8OrLatin1 decodes them; a list cell
// gives back the bytes it was given. A text typed by the user is read in the
// system's 8-bit encoding.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/InstanceProtocol.h"
#include "base/TimeValue.h"

class QTableWidget;
class QWidget;

namespace morvik {

// Inserts a left-aligned column of the given header text and width (pixels)
// before `column` (at the end when `column` is past it); returns its index.
int InsertListColumn(QTableWidget* list, std::string_view text, int width, int column);
// Inserts a row before `row` (at the end when `row` is past it) with its
// first cell's text; returns the row's index.
int InsertListItem(QTableWidget* list, std::string_view text, int row);
// Sets the text of one cell; false when the list has no such cell.
bool SetListSubItem(QTableWidget* list, std::string_view text, int row, int column);
// Reads one cell's text (empty when there is no such cell): the bytes it was
// given, unless its text has changed since. Returns its length.
int GetListItemText(const QTableWidget* list, std::string& text, int row, int column);

// Reads one real from the control's text as free-format input (leading
// blanks and anything after the first value ignored). Returns false, and
// leaves Value alone, when the text holds no number (or one too large for a
// single-precision real), or when there is no such control.
bool GetDlgItemReal(const QWidget* dialog, int id, float& Value);
// Writes the real as ChooseRealFormat2 gives it as the control's text.
void SetDlgItemReal(QWidget* dialog, int id, float Value);

// Checks the button when bit 0 of Value is set, else unchecks it.
void CheckDlgButtonLogical(QWidget* dialog, int id, Logical32 Value);
// True (-1) when the button is checked, false (0) otherwise, an
// indeterminate check box included.
void IsDlgButtonCheckedLogical(const QWidget* dialog, int id, Logical32& Value);

// The six edits of a date, by id.
struct DateEditIds {
    int Year, Month, Day, Hour, Minute, Second;
};

// Writes each of the six fields of the time, truncated toward zero, as an
// unsigned whole number into its edit. A field that has none (unset, below 0
// after the truncation, not a number, or beyond the 32-bit range) leaves its
// edit empty.
void SetDlgItemDate(QWidget* dialog, const DateEditIds& ids, const T_Time& Time);
// Reads each edit as an unsigned whole number and builds the time from the
// six (SetDate). Returns false, and leaves Time alone, when an edit holds no
// such number.
bool GetDlgItemDate(const QWidget* dialog, const DateEditIds& ids, T_Time& Time);

// The real as text for display, in a fixed form chosen by its magnitude a:
//   10000 < a <= 1E8: e8.2      1000 < a <= 10000: f8.1     10 < a <= 1000: f7.2
//   1 < a <= 10: f6.2           0.1 < a <= 1: f5.3          0.01 < a <= 0.1: f7.3
//   a <= 0.01: e8.2
// then 0 in f5.3, -1 in f5.2, -10 in f7.2 and -100 in f6.1. Larger values and
// NaN are written in free format. The text is left-adjusted and trimmed. A
// negative value that its sign or rounding widens past its field (-1000 in
// f7.2) gets one column more instead of asterisks.
std::string ChooseRealFormat2(float Value);

}  // namespace morvik
