/*
 * Writes "keyword: value" records to a unit, with one writer per value type. Each writer turns its
 * value into text and hands keyword and text to WriteKeywordLine. Reals take a fixed-point form
 * chosen by magnitude, and integers take free-format text. WriteKeywordLine picks a short line
 * with the keyword padded to 24 columns or a long "keyword : value" line, skips lines whose value
 * is blank, and trims trailing blanks. Vector writers fit as many whole elements as the record
 * allows and report left-out ones on the console.
 */
#include "base/KeywordLineWriters.h"

#include <algorithm>
#include <cmath>

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/RunTimeFormat.h"
#include "base/RunTimeFreeFormat.h"
#include "base/RunTimeUnits.h"

namespace morvik {

namespace {

// A keyword of up to 24 characters is padded to this width, so a short line's value starts at
// column 27.
constexpr std::size_t ShortKeywordLength = 24;
constexpr std::size_t RealValueLength = 15;
constexpr std::size_t RealElementLength = 10;
// The minimum slot of each integer vector element; shorter texts are padded with blanks up to it.
constexpr std::size_t IntegerSlot = 10;
// The value length passed for strings and dates, so their short lines carry up to 229 characters
// of value.
constexpr std::size_t StringValueLength = 229;

// ChooseRealFormat's text without its padding.
std::string RealText(float value) {
    const float magnitude = std::fabs(value);
    // NaN, infinities and magnitudes of a million or more skip the table and use free-format text.
    if (std::isnan(magnitude) || magnitude >= 1000000.0f) return FreeFormatText(value);
    // The defaults (width 8, no decimals) remain only for magnitudes from 100000 up to a million.
    int width = 8;
    int decimals = 0;
    // -1 is tested exactly, before the ranges, so it gets width 5 with 2 decimals instead of the 3
    // decimals that other magnitudes up to 1 get.
    if (value == -1.0f) {
        width = 5, decimals = 2;
    } else if (magnitude < 0.01f) {
        width = 6, decimals = 3;
    } else if (magnitude < 0.1f) {
        width = 7, decimals = 3;
    } else if (magnitude <= 1.0f) {
        width = 5, decimals = 3;
    } else if (magnitude < 10.0f) {
        width = 5, decimals = 2;
    } else if (magnitude < 100.0f) {
        width = 6, decimals = 2;
    } else if (magnitude < 1000.0f) {
        width = 7, decimals = 2;
    } else if (magnitude < 100000.0f) {
        width = 8, decimals = 1;
    }
    std::string text = FormatF(value, width, decimals);
    // A negative value rounded up to the next power of ten ("-1.000" in
    // f5.3) takes one more column rather than losing its digits.
    if (IsOverflowField(text)) text = FormatF(value, width + 1, decimals);
    // Leading blanks from the fixed width are dropped, so the result carries no padding.
    return std::string(TrimBlanks(text));
}

// The real's text in a slot of width characters, rounded, never cut.
std::string RealText(float value, std::size_t width) {
    std::string text = RealText(value);
    if (text.size() > width) text = FitFreeFormat(value, width);
    return text;
}

std::string IntegerText(std::int32_t value) { return FreeFormatText(std::int64_t{value}); }

// The room left for the value of a keyword line within one record.
std::size_t ValueRoom(std::string_view keyword) {
    // A short keyword uses the 26 columns of the padded keyword and ": ". A long one uses its
    // length plus 4, so 30 characters leave MaxRecordLength minus 34.
    const std::size_t prefix =
        keyword.size() <= ShortKeywordLength ? ShortKeywordLength + 2 : 1 + keyword.size() + 3;
    // A keyword as long as the record leaves no room, so a vector writer then writes no element.
    return prefix < MaxRecordLength ? MaxRecordLength - prefix : 0;
}

void WarnValuesLeftOut(std::string_view writer, std::string_view keyword, std::size_t written,
                       std::size_t asked, std::size_t available) {
    ConsoleEmptyLine();
    ConsoleWriteLine(FreeFormatLine()
                         .Text(writer)
                         .Text(": keyword ")
                         .Text(keyword)
                         .Text(",")
                         .Integer(static_cast<std::int64_t>(written))
                         .Text(" of")
                         .Integer(static_cast<std::int64_t>(asked))
                         .Text(" values written.")
                         .Items());
    // available is the caller's array size here. The message names the array when it held fewer
    // values than N asked for, and the record length otherwise.
    if (available < asked) {
        ConsoleWriteLine(FreeFormatLine()
                             .Text("The array holds")
                             .Integer(static_cast<std::int64_t>(available))
                             .Text(" values.")
                             .Items());
    } else {
        ConsoleWriteLine(FreeFormatLine()
                             .Text("A keyword line holds at most")
                             .Integer(static_cast<std::int64_t>(MaxRecordLength))
                             .Text(" characters.")
                             .Items());
    }
}

// Builds the value part of a vector writer from the element texts, as many
// whole elements as fit, and warns when some are left out.
template <class T, class AppendElement>
std::string VectorValue(std::string_view writer, std::string_view keyword, std::int32_t N,
                        std::span<const T> values, AppendElement append) {
    // A zero or negative N asks for nothing: no element is written and no warning is given.
    const std::size_t asked = N > 0 ? static_cast<std::size_t>(N) : 0;
    const std::size_t available = std::min(asked, values.size());
    const std::size_t room = ValueRoom(keyword);
    std::string value;
    std::size_t written = 0;
    while (written < available && append(value, values[written], room)) ++written;
    if (written < asked) WarnValuesLeftOut(writer, keyword, written, asked, values.size());
    return value;
}

}  // namespace

void WriteKeywordLine(std::int32_t Unit, std::string_view Keyword, std::string_view Value,
                      KeywordLineRecord shortForm, std::size_t shortValueLength) {
    const std::string_view keyword = TrimBlanks(Keyword);
    const bool shortLine = keyword.size() <= ShortKeywordLength;
    // A line that would end in its colon stops the keyword reader.
    if (TrimBlanks(shortLine ? Value.substr(0, shortValueLength) : Value).empty()) {
        ConsoleEmptyLine();
        ConsoleWriteLine("Keyword " + std::string(keyword) + " has no value; its line is left out.");
        return;
    }
    std::string line;
    if (shortLine) {
        // "START" becomes "START" plus 19 blanks, then ": " and the value.
        line = FitText(keyword, ShortKeywordLength);
        line += ": ";
        line += Value.substr(0, shortValueLength);
        line.resize(TrimRight(line).size());
        if (shortForm == KeywordLineRecord::Formatted) {
            WriteRecord(Unit, line);
        } else {
            WriteFreeFormatRecord(Unit, line);
        }
        return;
    }
    // A long keyword always goes out as a free-format record holding the whole value, regardless
    // of shortForm.
    line = keyword;
    line += " : ";
    line += Value;
    line.resize(TrimRight(line).size());
    WriteFreeFormatRecord(Unit, line);
}

void WriteDataLineInteger(std::int32_t Unit, std::string_view Keyword, std::int32_t Value) {
    WriteKeywordLine(Unit, Keyword, IntegerText(Value), KeywordLineRecord::Formatted);
}

void WriteDataLineReal(std::int32_t Unit, std::string_view Keyword, float Value,
                       std::optional<std::string_view> Format) {
    std::string text;
    if (Format) {
        // A format that does not parse, or that FormatReal does not take, writes the message below
        // and falls back to the table.
        const std::optional<EditDescriptor> descriptor = ParseEditDescriptor(*Format);
        const std::optional<std::string> formatted =
            descriptor ? FormatReal(*descriptor, Value) : std::optional<std::string>();
        if (formatted) {
            text = TrimBlanks(*formatted);
            if (IsOverflowField(text)) {
                text.resize(std::min(text.size(), RealValueLength));
            } else if (text.size() > RealValueLength) {
                text = FitFreeFormat(Value, RealValueLength);
            }
        } else {
            ConsoleEmptyLine();
            ConsoleWriteLine("WriteDataLineReal: the format " + std::string(TrimBlanks(*Format)) +
                             " is not an F or E edit descriptor.");
        }
    }
    // Also reached when the formatted text trims to nothing.
    if (text.empty()) text = RealText(Value, RealValueLength);
    WriteKeywordLine(Unit, Keyword, text, KeywordLineRecord::Formatted);
}

void WriteDataLineString(std::int32_t Unit, std::string_view Keyword, std::string& Value) {
    // The caller's string is changed: a blank one becomes "No data" padded to its old length, at
    // least 7. Ten blanks become "No data" followed by three blanks.
    if (TrimBlanks(Value).empty()) Value = FitText("No data", std::max<std::size_t>(Value.size(), 7));
    WriteKeywordLine(Unit, Keyword, TrimBlanks(Value), KeywordLineRecord::Formatted, StringValueLength);
}

void WriteDataLineLogical(std::int32_t Unit, std::string_view Keyword, Logical32 Value) {
    // Only the lowest bit counts: -1 writes "1" and 2 writes "0".
    WriteKeywordLine(Unit, Keyword, IsTrue(Value) ? "1" : "0", KeywordLineRecord::Formatted);
}

void WriteDataLineRealVector(std::int32_t Unit, std::string_view Keyword, std::int32_t N,
                             std::span<const float> Values) {
    const std::string value = VectorValue("WriteDataLineRealVector", TrimBlanks(Keyword), N, Values,
                                          [](std::string& text, float element, std::size_t room) {
                                              const std::string elementText =
                                                  RealText(element, RealElementLength);
                                              // The one-blank separator is counted, so each
                                              // element adds its text plus 1, and the value starts
                                              // with a blank.
                                              if (text.size() + 1 + elementText.size() > room) return false;
                                              text += ' ';
                                              text += elementText;
                                              return true;
                                          });
    WriteKeywordLine(Unit, Keyword, value, KeywordLineRecord::Formatted);
}

void WriteDataLineIntVector(std::int32_t Unit, std::string_view Keyword, std::int32_t N,
                            std::span<const std::int32_t> Values) {
    const std::string value =
        VectorValue("WriteDataLineIntVector", TrimBlanks(Keyword), N, Values,
                    [](std::string& text, std::int32_t element, std::size_t room) {
                        const std::string elementText = IntegerText(element);
                        const std::size_t start = text.size();
                        // Only the element's own text must fit. The padding after it may run past
                        // room and is trimmed when the line is written.
                        if (start + elementText.size() > room) return false;
                        text += elementText;
                        // Each element takes at least 10 columns, left-aligned: "-5" gets 8 blanks
                        // after it, and a text of 10 or more characters gets one blank.
                        text.resize(start + std::max(IntegerSlot, elementText.size() + 1), ' ');
                        return true;
                    });
    WriteKeywordLine(Unit, Keyword, value, KeywordLineRecord::Formatted);
}

void WriteDataLineOther(std::int32_t Unit, std::string_view Keyword, std::int32_t First,
                        std::int32_t Second) {
    // Both integers go on one free-format record, even under a short keyword.
    WriteKeywordLine(Unit, Keyword, IntegerText(First) + " " + IntegerText(Second),
                     KeywordLineRecord::FreeFormat);
}

void WriteDataLineDate(std::int32_t Unit, std::string_view Keyword, const T_Time& Value) {
    float year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ExtractDate(Value, &year, &month, &day, &hour, &minute, &second);
    FormattedRecord text;
    // The year takes 5 columns. Each of the other five fields follows one blank in 3 columns, all
    // with no decimals, and the leading blanks are trimmed afterwards.
    text.F(year, 5, 0);
    for (float field : {month, day, hour, minute, second}) text.X(1).F(field, 3, 0);
    WriteKeywordLine(Unit, Keyword, TrimBlanks(text.Text()), KeywordLineRecord::FreeFormat,
                     StringValueLength);
}

// The line is written as given, minus trailing blanks, with no keyword or blank-value check.
void WriteDataLineBlock(std::int32_t Unit, std::string_view Line) { WriteRecord(Unit, TrimRight(Line)); }

// The table's text with no slot limit, blank-padded or cut to 128 characters.
std::string ChooseRealFormat(float Value) { return FitText(RealText(Value), 128); }

}  // namespace morvik
