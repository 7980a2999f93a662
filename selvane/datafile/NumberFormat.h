#pragma once
// The short decimal form in which the program writes numbers to the data file
// and shows them in its windows:
//   - "." as decimal point whatever the locale, no blank before the number;
//   - at most 7 significant digits, the value rounded to them;
//   - whole numbers without a point ("4", "-3", "3600");
//   - no zero before the point between -1 and 1 (".006", "-.5");
//   - exponent form with "E", a sign and at least two digits ("1E-08",
//     "-9.9E+16") when the rounded value is 1E+07 or more in magnitude, or
//     below 1E-04.
// Any value that came from a decimal of at most 7 significant digits reads
// back from this text to the very same single-precision value.

#include <string>

namespace selvane {

// The short decimal form described above.
std::string FormatShortDecimal(double value);

// The same form with a zero before the point between -1 and 1 ("0.5",
// "-0.25"); the data file's DT_INTERVAL is written this way.
std::string FormatShortDecimalWithLeadingZero(double value);

}  // namespace selvane
