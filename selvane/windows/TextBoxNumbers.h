#pragma once
// Numbers in the text boxes of the windows.
//
// Shown in the program's short decimal form with a zero before the point
// ("0.5", "3600", "1E-08"): "." whatever the locale, so a number reads back
// the same on every machine. Read back by the leading-number rule of the data
// file: blanks skipped, an optional sign, digits with at most one ".", an
// optional exponent; reading stops at the first other character, and text
// without a leading number gives 0 ("12abc" gives 12, "abc" gives 0).

#include <QString>

#include <string>

namespace selvane {

QString TextBoxNumberText(float value);
float TextBoxNumberValue(const QString& text);

// The plain conversion of a whole number text such as "1e-3" (the IS
// coefficient, which the program itself puts into its box); 0 when the text
// is not a number.
float PlainNumber(const std::string& text);

}  // namespace selvane
