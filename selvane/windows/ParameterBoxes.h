#pragma once
// Text boxes of the global and parameter windows: how they show and read
// numbers, and how they are switched on and off.
//
// The parameter dialogs (advection-diffusion, vertical movement, radiation)
// show a number in the data file's short decimal form with one blank before
// it when it is not negative (" .006", " 4", "-.5") and read it back by the
// leading-number rule (period decimal, 0 when there is no number).
//
// The global windows (density, output times) read their boxes with the
// locale's number conversion; the program's own period form, in which the
// boxes are filled, is accepted in every locale. Group separators are not.

#include <QString>

#include <initializer_list>
#include <optional>

class QLineEdit;

namespace selvane {

// " .006" for 0.006, "-.5" for -0.5.
QString ParameterNumberText(float value);

// The box text trimmed of blanks and read by the leading-number rule.
float ParameterNumberValue(const QString& text);

// A box of a parameter dialog that must not be left empty while it is in
// use: the record field its number goes to, and the message (exclamation)
// shown when it is empty.
struct RequiredBox {
    QLineEdit* box;
    float& field;
    const char* message;
    bool inUse = true;  // a box not in use is skipped and its field kept
};

// Checks the boxes in order: the first box in use that is empty shows its
// message and gives false (the fields of the boxes before it are stored
// already); otherwise every box in use stores its number and gives true.
bool StoreRequiredBoxes(std::initializer_list<RequiredBox> boxes);

// The number the text stands for (blanks around it allowed), or nothing when
// it is not a number that fits a single.
std::optional<float> LocaleNumberValue(const QString& text);

// Enables a box and gives it the window-background colour, or disables it and
// gives it the button-face colour.
void EnableTextBox(QLineEdit* box, bool on);

}  // namespace selvane
