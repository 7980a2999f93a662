/*
 * Converts between floats and the text of parameter and global window boxes: parameter boxes use
 * the short decimal form and the leading-number rule, while LocaleNumberValue tries the C locale's
 * form before the user's.
 */
#include "windows/ParameterBoxes.h"

#include "datafile/KeywordLine.h"
#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/NumberFormat.h"
#include "windows/WindowControls.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace selvane {

QString ParameterNumberText(float value) {
    const std::string text = FormatShortDecimal(value);
    // Reads the first character, so FormatShortDecimal must give at least one character.
    return FromLatin1(text.front() == '-' ? text : " " + text);
}

float ParameterNumberValue(const QString& text) { return LeadingNumberSingle(TrimBlanks(ToLatin1(text))); }

bool StoreRequiredBoxes(std::initializer_list<RequiredBox> boxes) {
    for (const RequiredBox& entry : boxes) {
        if (!entry.inUse) continue;
        // Only an empty text is refused; letters pass and are read as the leading number, so "abc"
        // stores 0.
        if (entry.box->text().isEmpty()) {
            ShowMessage(entry.message, MessageIcon::Exclamation);
            return false;
        }
        entry.field = ParameterNumberValue(entry.box->text());
    }
    return true;
}

std::optional<float> LocaleNumberValue(const QString& text) {
    // The program's own period form first, then the locale's form. Group
    // separators are refused in both, so "1.027" and "1,027" never turn
    // into 1027.
    const QString trimmed = text.trimmed();
    bool ok = false;
    QLocale programForm = QLocale::c();
    programForm.setNumberOptions(QLocale::RejectGroupSeparator);
    double value = programForm.toDouble(trimmed, &ok);
    if (!ok) {
        QLocale userForm;
        userForm.setNumberOptions(QLocale::RejectGroupSeparator);
        value = userForm.toDouble(trimmed, &ok);
    }
    // A double beyond float's largest value would become infinite on the cast, so text such as
    // "1e39" is refused rather than stored.
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

void EnableTextBox(QLineEdit* box, bool on) {
    box->setEnabled(on);
    PaintTextBox(box, on ? BoxColour::Window : BoxColour::ButtonFace);
}

}  // namespace selvane
