/*
 * Reads typed values out of the loaded keyword buffer. Delimiter finds where a line's keyword ends
 * and its value begins; ScanBufferLine caches that position per buffer line, and LineKeyword cuts
 * the keyword out. LookForLineInBlock searches the scope picked by ScopeLines (whole buffer,
 * current block or block in block) for the first line whose keyword matches. Each GetData overload
 * takes a read lock, finds the value line by keyword or by explicit buffer line (FindValueLine),
 * parses the text after the delimiter with free-format reading, falls back to a default, reports a
 * missing keyword, logs a keyword lookup and sets STAT. Each overload's stop texts come from its
 * own MemberTexts set.
 */
#include "base/EnterDataLookups.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "base/ErrorFile.h"
#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/RunTimeFreeFormat.h"

namespace morvik {

namespace {

// A line is a text of this many characters, blank-padded.
constexpr std::size_t LineLength = 1024;

// Logged as the client name when ClientName is not given.
constexpr std::string_view UnknownClient = "Unknown Client";
// Logged as the default text when the call has no default.
constexpr std::string_view NoDefault = "Do not have";

// The stop texts of one GetData member.
struct MemberTexts {
    std::string_view NeitherGiven;  // neither Keyword nor BufferLine
    // Used when both Keyword and BufferLine are given.
    std::string_view BothGiven;
    std::string_view ReportFailed;  // WriteKeywordNotFound failed
    // Passed to StopOnBadBufferLine when BufferLine lies outside 1..BufferSize.
    std::string_view BadBufferLine;
};

// One set per GetData overload; both string overloads share StringTexts through ReadString, and
// each vector set goes to ReadVector.
constexpr MemberTexts IntegerTexts{"GetData (ReadInteger_New); ModuleEnter_Data. ERR01.",
                                   "GetData (ReadInteger_New); ModuleEnter_Data. ERR02.",
                                   "GetData (ReadInteger_New); ModuleEnter_Data. ERR03.",
                                   "GetData (ReadInteger_New); ModuleEnter_Data. ERR05."};
constexpr MemberTexts RealTexts{
    "GetData (ReadReal_New); ModuleEnter_Data. ERR01.", "GetData (ReadReal_New); ModuleEnter_Data. ERR02.",
    "GetData (ReadReal_New); ModuleEnter_Data. ERR03.", "GetData (ReadReal_New); ModuleEnter_Data. ERR05."};
constexpr MemberTexts DbleTexts{
    "GetData (ReadDble_New); ModuleEnter_Data. ERR01.", "GetData (ReadDble_New); ModuleEnter_Data. ERR02.",
    "GetData (ReadDble_New); ModuleEnter_Data. ERR03.", "GetData (ReadDble_New); ModuleEnter_Data. ERR05."};
constexpr MemberTexts LogicalTexts{"GetData (ReadLogical_New); ModuleEnter_Data. ERR01.",
                                   "GetData (ReadLogical_New); ModuleEnter_Data. ERR02.",
                                   "Subroutine GetData (ReadLogical_New); module ModuleEnterData. ERR04.",
                                   "GetData (ReadLogical_New); ModuleEnter_Data. ERR05."};
constexpr MemberTexts StringTexts{"GetData (ReadString_New); ModuleEnter_Data. ERR01.",
                                  "GetData (ReadString_New); ModuleEnter_Data. ERR02.",
                                  "GetData (ReadString_New); ModuleEnter_Data. ERR03.",
                                  "GetData (ReadString_New); ModuleEnter_Data. ERR05."};
constexpr MemberTexts TimeTexts{"Subroutine GetData (ReadTime); module ModuleEnterData. ERR01.",
                                "Subroutine GetData (ReadTime); module ModuleEnterData. ERR02.",
                                "Subroutine GetData (ReadTime); module ModuleEnterData. ERR03.",
                                "Subroutine GetData (ReadTime); module ModuleEnterData. ERR05."};
constexpr MemberTexts IntegerVectorTexts{"Error 01 ReadIntegerVector_New - ModuleEnter_Data",
                                         "Error 02 ReadIntegerVector_New - ModuleEnter_Data",
                                         "Subroutine ReadIntegerVector_New; module ModuleEnterData. ERR01.",
                                         "Error 05 ReadIntegerVector_New - ModuleEnter_Data"};
constexpr MemberTexts RealVectorTexts{"Error 01 ReadRealVector_New - ModuleEnter_Data",
                                      "Error 02 ReadRealVector_New - ModuleEnter_Data",
                                      "Subroutine ReadRealVector_New; module ModuleEnterData. ERR01.",
                                      "Error 05 ReadRealVector_New - ModuleEnter_Data"};
constexpr MemberTexts DbleVectorTexts{"Error 01 ReadDbleVector_New - ModuleEnter_Data",
                                      "Error 02 ReadDbleVector_New - ModuleEnter_Data",
                                      "Subroutine ReadDbleVector_New; module ModuleEnterData. ERR01.",
                                      "Error 05 ReadDbleVector_New - ModuleEnter_Data"};

// ScanLine's rule on a text; colonAtEnd is set when the delimiter is a ":"
// that ends the text.
std::int32_t Delimiter(std::string_view text, bool& colonAtEnd) {
    // The returned position is 1-based: the delimiter's own position, so the keyword is the
    // characters before it and the value starts at that index counted from 0. n is the length
    // without trailing blanks.
    const std::size_t n = TrimRight(text).size();
    // One past the first blank's index, i.e. its 1-based position. A text with no blank that is
    // shorter than a full line gets size + 1; a full-length text with no blank gets 0, which gives
    // an empty keyword.
    const auto firstBlank = [text]() -> std::size_t {
        const std::size_t blank = text.find(' ');
        if (blank != std::string_view::npos) return blank + 1;
        return text.size() < LineLength ? text.size() + 1 : 0;  // the padding's first blank
    };
    const std::size_t colon = text.find(':');
    std::size_t p = colon == std::string_view::npos ? 0 : colon + 1;
    // A colon directly followed by a slash or backslash belongs to a value such as a path, so the
    // first blank delimits instead. Example: "FILE C:\data" has its colon at index 6 followed by a
    // backslash, so p is 5, the keyword "FILE" and the value "C:\data".
    if (p == 0) {
        p = firstBlank();
    } else if (p < n && (text[p] == '/' || text[p] == '\\')) {
        p = firstBlank();
    }
    // Only the colon rule can give n: a first blank lies inside the trimmed text before its last
    // character, and size + 1 always exceeds n. Example: "X :" has n 3 and its colon at index 2,
    // so p is 3.
    colonAtEnd = p == n;
    return static_cast<std::int32_t>(p);
}

[[noreturn]] void StopOnColonAtEnd() {
    ConsoleEmptyLine();
    ConsoleWriteLine("Found : at the end of line.");
    StopProgram("Subroutine ScanLine; Module ModuleEnterData. ERR01.");
}

// The value text of a scanned line: everything after the delimiter.
std::string_view ValueText(const T_Line& line) {
    // Negative positions (unset) count as 0, so the whole text is the value; a position at or past
    // the end gives an empty value, as for a line holding only a tag.
    const auto p = static_cast<std::size_t>(std::max(line.DelimiterPosition, 0));
    return p < line.Text.size() ? std::string_view(line.Text).substr(p) : std::string_view();
}

// Steps shared by every member once the instance is read-locked: the
// argument checks, then the keyword's line or the given buffer line in work.
// True when there is a line to read.
template <class D>
bool FindValueLine(T_EnterData* EnterDataID, const GetDataArgs<D>& args, const MemberTexts& texts,
                   T_Line& work, std::int32_t& Flag) {
    // Flag starts at 0 and ends at 1 only when a line was found. Exactly one of Keyword and
    // BufferLine must be given, else the program stops.
    Flag = 0;
    if (!args.Keyword && !args.BufferLine) StopProgram(texts.NeitherGiven);
    if (args.Keyword && args.BufferLine) StopProgram(texts.BothGiven);
    // Keyword mode searches the scope of SearchType and returns whether the keyword's line was
    // found.
    if (args.Keyword) {
        LookForLineInBlock(*args.Keyword, EnterDataID, work, args.SearchType, Flag, args.CaseSensitive);
        return Flag == 1;
    }
    // Buffer-line mode always yields a line: the whole line, with delimiter 0, is the value text.
    const std::int32_t line = *args.BufferLine;
    if (line < 1 || line > EnterDataID->BufferSize)
        StopOnBadBufferLine(*EnterDataID, line, texts.BadBufferLine);
    work.Text = EnterDataID->LineText(line);
    work.DelimiterPosition = 0;
    Flag = 1;
    return true;
}

// A missing keyword without a default, reported under the client module.
template <class D>
void ReportMissing(const GetDataArgs<D>& args, const MemberTexts& texts) {
    // Silent when a default exists or no client module is given. It is only reached in keyword
    // mode, because buffer-line mode never fails to find its line, so the Keyword is always
    // present.
    if (args.Default || !args.ClientModule) return;
    std::int32_t status = 0;
    WriteKeywordNotFound(*args.Keyword, *args.ClientModule, &status);
    if (status != 0) StopProgram(texts.ReportFailed);
}

template <class D>
void LogLookup(const GetDataArgs<D>& args, std::string_view defaultText, std::string_view valueText) {
    // Only called when Keyword is given; the name falls back to UnknownClient.
    WriteUsedKeyword(*args.Keyword, args.SearchType, args.ClientName.value_or(UnknownClient), defaultText,
                     ToLogical(args.CaseSensitive), valueText);
}

// The integer is widened to 64 bits for FreeFormatText.
std::string NumberText(std::int32_t value) { return FreeFormatText(static_cast<std::int64_t>(value)); }
std::string NumberText(float value) { return FreeFormatText(value); }
std::string NumberText(double value) { return FreeFormatText(value); }

template <class T>
std::string NumbersText(std::span<const T> values) {
    // Integral types go through Integer, every other type through Real, all into one free-format
    // line.
    FreeFormatLine line;
    for (const T value : values) {
        if constexpr (std::is_integral_v<T>) {
            line.Integer(value);
        } else {
            line.Real(value);
        }
    }
    return std::string(line.Items());
}

std::string TimeText(const T_Time& t) {
    // The six date and time fields, each written as a real, in year-to-second order.
    return std::string(FreeFormatLine()
                           .Real(t.Year)
                           .Real(t.Month)
                           .Real(t.Day)
                           .Real(t.Hour)
                           .Real(t.Minute)
                           .Real(t.Second)
                           .Items());
}

std::string_view LogicalText(bool value) { return value ? "TRUE" : "FALSE"; }

// ReadInteger_New, ReadReal_New, ReadDble_New.
template <class T>
void ReadNumber(T& Value, T null, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<T>& args,
                const MemberTexts& texts) {
    // When the read lock cannot be taken, STAT gets the ready code and both Value and Flag are
    // left untouched.
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(args.STAT, lock.ReadyCode());
    // Value holds the null value until a read or a default replaces it.
    Value = null;
    std::int32_t status = StatusCode::Success;
    T_Line work;
    if (FindValueLine(EnterDataID, args, texts, work, Flag)) {
        T read = null;
        // An unreadable value leaves Value at null with status ValueUnreadable while Flag stays 1,
        // since the line itself was found.
        if (ReadFreeFormat(ValueText(work), std::span(&read, 1)) == FreeReadStatus::Ok) {
            Value = read;
        } else {
            status = StatusCode::ValueUnreadable;
        }
    } else if (args.Default) {
        Value = *args.Default;
    } else {
        ReportMissing(args, texts);
    }
    // The log shows the default, or NoDefault, beside the final value, including a null one.
    if (args.Keyword)
        LogLookup(args, args.Default ? NumberText(*args.Default) : std::string(NoDefault), NumberText(Value));
    lock.Release();
    SetStatus(args.STAT, status);
}

// ReadIntegerVector_New, ReadRealVector_New, ReadDbleVector_New.
template <class T>
void ReadVector(std::span<T> Value, T null, T_EnterData* EnterDataID, std::int32_t& Flag,
                const GetDataArgs<T>& args, const MemberTexts& texts, std::int32_t missingStatus) {
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(args.STAT, lock.ReadyCode());
    // Every element starts at null, so elements beyond the values read stay null.
    std::fill(Value.begin(), Value.end(), null);
    std::int32_t status = StatusCode::Success;
    T_Line work;
    if (FindValueLine(EnterDataID, args, texts, work, Flag)) {
        const std::string_view text = TrimBlanks(ValueText(work));
        // Counts the words of the trimmed text as one plus each blank that follows a non-blank.
        // Example: "1 2  3" gives 3. An empty text still counts 1.
        std::size_t words = 1;
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == ' ' && text[i - 1] != ' ') ++words;
        }
        // At most Value.size() words are read. Example: three elements and text "1 2" read two,
        // leave the third at null, set Flag 2 and report ValueUnreadable; five words into three
        // elements read the first three with the same status.
        const std::size_t count = std::min(words, Value.size());
        if (ReadFreeFormat(text, Value.first(count)) != FreeReadStatus::Ok) {
            Flag = 0;  // no value counts as read
            lock.Release();
            // On a read failure the call returns without logging.
            return SetStatus(args.STAT, -99);
        }
        Flag = static_cast<std::int32_t>(count);
        if (words != Value.size()) status = StatusCode::ValueUnreadable;
    } else if (args.Default) {
        // A default fills every element, not just the first.
        std::fill(Value.begin(), Value.end(), *args.Default);
    } else {
        ReportMissing(args, texts);
        // The status for a missing keyword without a default differs by overload.
        status = missingStatus;
    }
    if (args.Keyword) {
        LogLookup(args, args.Default ? NumberText(*args.Default) : std::string(NoDefault),
                  NumbersText(std::span<const T>(Value)));
    }
    lock.Release();
    SetStatus(args.STAT, status);
}

// ReadString_New into Value; fieldLength is the length of the caller's
// fixed-length field (none: a text of any length). False when the instance
// was in no state to read (Value untouched).
bool ReadString(std::string& Value, std::optional<std::size_t> fieldLength, T_EnterData* EnterDataID,
                std::int32_t& Flag, const GetDataArgs<std::string_view>& args) {
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) {
        SetStatus(args.STAT, lock.ReadyCode());
        return false;
    }
    const auto store = [&](std::string_view text) {
        // With a field length the text is fitted to that length; without one it is stored as it
        // is.
        Value = fieldLength ? FitText(text, *fieldLength) : std::string(text);
    };
    // Value starts as NullText, so a missing keyword without a default leaves that text.
    store(NullText);
    T_Line work;
    if (FindValueLine(EnterDataID, args, StringTexts, work, Flag)) {
        const std::string_view text = TrimBlanks(ValueText(work));
        // A value longer than the caller's field stops the program instead of being cut.
        if (fieldLength && text.size() > *fieldLength)
            StopProgram("GetData (ReadString_New); ModuleEnter_Data. ERR04.");
        store(text);
    } else if (args.Default) {
        store(*args.Default);
    } else {
        ReportMissing(args, StringTexts);
    }
    // The default and the stored value are logged; with a field length the stored value is the
    // fitted text.
    if (args.Keyword) LogLookup(args, args.Default.value_or(NoDefault), Value);
    lock.Release();
    SetStatus(args.STAT, StatusCode::Success);
    return true;
}

}  // namespace

void ScanLine(T_Line& Line) {
    bool colonAtEnd = false;
    // Unlike ScanBufferLine, this works on a free-standing line and caches nothing.
    const std::int32_t p = Delimiter(Line.Text, colonAtEnd);
    if (colonAtEnd) StopOnColonAtEnd();
    Line.DelimiterPosition = p;
}

std::int32_t ScanBufferLine(T_EnterData& EnterData, std::int32_t i) {
    // i is 1-based. The delimiter is computed on first use and cached in the buffer line.
    T_BufferLine& line = EnterData.BufferLines[static_cast<std::size_t>(i - 1)];
    if (line.DelimiterPosition == EnterDataUnset) {
        bool colonAtEnd = false;
        line.DelimiterPosition = Delimiter(EnterData.LineText(i), colonAtEnd);
    }
    // Stored lines have no trailing blanks: a delimiter at the last
    // character is a ":" that ends the line.
    if (line.Length > 0 && static_cast<std::uint32_t>(line.DelimiterPosition) == line.Length)
        StopOnColonAtEnd();
    return line.DelimiterPosition;
}

std::string_view LineKeyword(std::string_view text, std::int32_t p) {
    // p is the 1-based delimiter position from Delimiter; p - 1 characters precede it. Example:
    // "START_TIME : 2000" has p 12, giving "START_TIME" after the trailing blank is removed. A p
    // of 0 or unset gives an empty keyword.
    if (p < 1) return {};
    return TrimRight(text.substr(0, static_cast<std::size_t>(p - 1)));
}

bool CompareKeyword(std::string_view String1, std::string_view String2, bool CaseSensitive) {
    // Case folding covers only the ASCII letters A-Z and applies only to nonempty strings of equal
    // length.
    if (!CaseSensitive && String1.size() == String2.size() && !String1.empty()) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return std::equal(String1.begin(), String1.end(), String2.begin(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    }
    // Otherwise the comparison counts case, and the longer string may exceed the shorter only by
    // blanks: "abc" equals "abc  ". Two empty strings compare equal.
    if (String1.size() > String2.size()) std::swap(String1, String2);
    return String2.substr(0, String1.size()) == String1 &&
           String2.find_first_not_of(' ', String1.size()) == std::string_view::npos;
}

bool ScopeLines(const T_EnterData& EnterData, std::int32_t SearchType, std::int32_t& First,
                std::int32_t& Last) {
    // The bounds are returned as stored, so they can be unset; an unknown SearchType returns false
    // and leaves First and Last untouched.
    switch (SearchType) {
        case SearchFromFile:
            First = 1;
            Last = EnterData.BufferSize;
            return true;
        case SearchFromBlock:
            First = EnterData.BlockBegin;
            Last = EnterData.BlockEnd;
            return true;
        case SearchFromBlockInBlock:
            First = EnterData.BlockInBlockBegin;
            Last = EnterData.BlockInBlockEnd;
            return true;
        default:
            return false;
    }
}

void LookForLineInBlock(std::string_view Keyword, T_EnterData* EnterDataID, T_Line& Line,
                        std::int32_t SearchType, std::int32_t& Flag, bool CaseSensitive) {
    RequireEnterData(EnterDataID);
    T_EnterData& data = *EnterDataID;
    // Line and Flag are reset first, so a failed search leaves an empty line and Flag 0.
    Line = T_Line();
    Flag = 0;
    std::int32_t first = EnterDataUnset;
    std::int32_t last = EnterDataUnset;
    if (!ScopeLines(data, SearchType, first, last)) {
        ConsoleEmptyLine();
        ConsoleWriteLine("Error SearchType_ = 0.");
        StopProgram("Subroutine LookForLineInBlock; Module ModuleEnterData. ERR01.");
    }
    // An unset level, such as no current block, means there is nothing to search.
    if (first == EnterDataUnset || last == EnterDataUnset) return;
    // The scope includes the block's begin and end lines themselves.
    first = std::max(first, 1);
    last = std::min(last, data.BufferSize);

    // Only trailing blanks are trimmed, so a keyword with leading blanks does not match.
    const std::string_view keyword = TrimRight(Keyword);
    // The first matching line wins; later duplicates are never seen.
    for (std::int32_t i = first; i <= last; ++i) {
        const std::string_view text = data.LineText(i);
        const std::int32_t p = ScanBufferLine(data, i);
        const std::string_view lineKeyword = LineKeyword(text, p);
        // Both are without trailing blanks: texts of different lengths differ.
        if (lineKeyword.size() != keyword.size() || !CompareKeyword(lineKeyword, keyword, CaseSensitive))
            continue;
        Line.Text = text;
        Line.DelimiterPosition = p;
        Flag = 1;
        return;
    }
}

void GetData(std::int32_t& Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::int32_t>& args) {
    ReadNumber(Value, NullInteger, EnterDataID, Flag, args, IntegerTexts);
}

void GetData(float& Value, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<float>& args) {
    ReadNumber(Value, NullReal, EnterDataID, Flag, args, RealTexts);
}

void GetData(double& Value, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<double>& args) {
    // NullReal is widened to double as the null value.
    ReadNumber(Value, static_cast<double>(NullReal), EnterDataID, Flag, args, DbleTexts);
}

void GetData(bool& Value, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<bool>& args) {
    // Flag is cleared before the lock check, so it is 0 even when the instance cannot be read;
    // Value is left untouched in that case.
    Flag = 0;
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(args.STAT, lock.ReadyCode());
    T_Line work;
    if (FindValueLine(EnterDataID, args, LogicalTexts, work, Flag)) {
        // Anything but the integer 0 or 1 (a text that is not an integer
        // included) stops: it must not pass for a setting.
        std::int32_t code = -1;
        if (ReadFreeFormat(ValueText(work), std::span(&code, 1)) != FreeReadStatus::Ok ||
            (code != 0 && code != 1)) {
            ConsoleEmptyLine();
            ConsoleWriteLine("Value in front of a logical keyword must be 0 or 1.");
            ConsoleWriteLine("Keyword: " + std::string(TrimRight(args.Keyword.value_or(""))));
            StopProgram("Subroutine GetData (ReadLogical_New); module ModuleEnterData. ERR03.");
        }
        Value = code == 1;
    } else if (args.Default) {
        Value = *args.Default;
    } else {
        // A missing keyword without a default reads as false.
        Value = false;
        ReportMissing(args, LogicalTexts);
    }
    if (args.Keyword)
        LogLookup(args, args.Default ? LogicalText(*args.Default) : NoDefault, LogicalText(Value));
    lock.Release();
    SetStatus(args.STAT, StatusCode::Success);
}

void GetData(std::string& Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::string_view>& args) {
    // ReadString's result is not needed here: on failure Value is simply left untouched.
    ReadString(Value, std::nullopt, EnterDataID, Flag, args);
}

void GetData(std::span<char> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::string_view>& args) {
    // The caller's field is written only when ReadString succeeded; otherwise it keeps its
    // contents.
    std::string text;
    if (ReadString(text, Value.size(), EnterDataID, Flag, args))
        SetFieldText(Value.data(), Value.size(), text);
}

void GetData(T_Time& Value, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<T_Time>& args) {
    // Value and Flag are reset before the lock check, so they are cleared even when STAT reports
    // the ready code.
    Value = T_Time();
    Flag = 0;
    EnterDataReadLock lock(EnterDataID);
    if (!lock.Held()) return SetStatus(args.STAT, lock.ReadyCode());
    std::int32_t status = StatusCode::Success;
    T_Line work;
    if (FindValueLine(EnterDataID, args, TimeTexts, work, Flag)) {
        float fields[6];
        // All six fields start at UnsetTimeValue before the read.
        std::fill(std::begin(fields), std::end(fields), UnsetTimeValue);
        if (ReadFreeFormat(ValueText(work), std::span(fields)) == FreeReadStatus::Ok) {
            SetDate(Value, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        } else {
            // An unreadable value leaves Value at the default-constructed T_Time.
            status = StatusCode::ValueUnreadable;
        }
    } else if (args.Default) {
        Value = *args.Default;
    } else {
        ReportMissing(args, TimeTexts);
    }
    if (args.Keyword)
        LogLookup(args, args.Default ? TimeText(*args.Default) : std::string(NoDefault), TimeText(Value));
    lock.Release();
    SetStatus(args.STAT, status);
}

void GetData(std::span<std::int32_t> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::int32_t>& args) {
    // A missing keyword without a default gives KeywordMissing here, unlike the real and double
    // vectors, which report Success.
    ReadVector(Value, NullInteger, EnterDataID, Flag, args, IntegerVectorTexts, StatusCode::KeywordMissing);
}

void GetData(std::span<float> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<float>& args) {
    ReadVector(Value, NullReal, EnterDataID, Flag, args, RealVectorTexts, StatusCode::Success);
}

void GetData(std::span<double> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<double>& args) {
    ReadVector(Value, static_cast<double>(NullReal), EnterDataID, Flag, args, DbleVectorTexts,
               StatusCode::Success);
}

}  // namespace morvik
