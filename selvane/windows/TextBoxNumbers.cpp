/*
 * Thin adapters between box text and floats: display uses the leading-zero short form, reading
 * uses the leading-number rule, and PlainNumber requires the whole text to parse.
 */
#include "windows/TextBoxNumbers.h"

#include "datafile/KeywordLine.h"
#include "datafile/Latin1Text.h"
#include "datafile/NumberFormat.h"

#include <charconv>

namespace selvane {

QString TextBoxNumberText(float value) { return FromLatin1(FormatShortDecimalWithLeadingZero(value)); }

float TextBoxNumberValue(const QString& text) { return LeadingNumberSingle(ToLatin1(text)); }

float PlainNumber(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

}  // namespace selvane
