#include "windows/ParameterBoxes.h"

#include "datafile/KeywordLine.h"
#include "datafile/NumberFormat.h"
#include "windows/WindowControls.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace selvane {

QString ParameterNumberText(float value) {
    const std::string text = FormatShortDecimal(value);
    return QString::fromLatin1(text.front() == '-' ? text : " " + text);
}

float ParameterNumberValue(const QString& text) {
    return LeadingNumberSingle(TrimBlanks(TextBytes(text)));
}

std::optional<float> LocaleNumberValue(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok) value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

void EnableTextBox(QLineEdit* box, bool on) {
    box->setEnabled(on);
    PaintTextBox(box, on ? BoxColour::Window : BoxColour::ButtonFace);
}

}  // namespace selvane
