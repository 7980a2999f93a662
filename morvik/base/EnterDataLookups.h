#pragma once
// The typed look-ups of a loaded keyword file (EnterData).
//
// A keyword line is a keyword, a delimiter and a value. ScanLine finds the
// delimiter: the first ":", or the first blank when the line has no ":" or
// when the ":" is followed by "/" or "\" (a path such as C:\data is not split
// at its drive letter). The blanks padding a line to 1024 characters count,
// so a line holding only a word has that word as its keyword. A ":" that is
// the line's last character other than blanks stops the program, in the
// look-up that scans that line (lines after the first match are not
// scanned).
//
// GetData finds the first line of a scope whose keyword (the text before the
// delimiter, trailing blanks removed) equals Keyword (trailing blanks
// removed) and reads the text after the delimiter as the value; or, given a
// BufferLine, reads that whole line. Scopes (SearchType): 1 the whole file,
// 2 the current block, 3 the block inside it (EnterDataBlocks).
//
// Every member, on an idle or read-locked instance, under a read lock:
// - stores the null value first: -999999 (integers), -9.9E+15 (reals, a
//   double receiving that single-precision value), "************" (text),
//   every field of a T_Time -9.9E+15; a vector in every element;
// - Flag: 1 when the line was found or a buffer line was given, else 0; for
//   vectors the number of values read;
// - missing keyword: the Default when given; else the null value (the
//   logical look-up: false), and with ClientModule the keyword is reported to
//   the error log (WriteKeywordNotFound); STAT 0 (the integer vector: 6
//   without a Default);
// - a value text that does not read as the type (list-directed): STAT 4, the
//   null value kept;
// - writes one used-keywords log line per keyword look-up (found or not),
//   none for a buffer-line read: the keyword, the scope ("From File", "From
//   Block", "From Block In Block"), ClientName or "Unknown Client", the
//   Default as text or "Do not have", the final value as text, and "YES" or
//   "NO " for CaseSensitive.
// On another state STAT is the ready code and nothing is read (the time
// look-up has then stored its null value and Flag 0, the logical one Flag 0).
//
// Stops: neither or both of Keyword and BufferLine given (each member's
// ERR01 and ERR02 texts); a BufferLine outside the buffer; a SearchType other
// than 1, 2, 3 ("Error SearchType_ = 0."); a failed report of a missing
// keyword; a text value longer than a fixed-length output; a logical value other than
// the integer 0 or 1 ("Value in front of a logical keyword must be 0 or 1.").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/EnterData.h"
#include "base/TimeValue.h"

namespace morvik {

// Search scopes.
inline constexpr std::int32_t SearchFromFile = 1;
inline constexpr std::int32_t SearchFromBlock = 2;
inline constexpr std::int32_t SearchFromBlockInBlock = 3;

// The first and last buffer lines of the scope as the instance holds them
// (EnterDataUnset while unset); false, First and Last left alone, for a
// SearchType other than 1, 2, 3.
bool ScopeLines(const T_EnterData& EnterData, std::int32_t SearchType, std::int32_t& First,
                std::int32_t& Last);

// Null values stored before a look-up.
inline constexpr std::int32_t NullInteger = -999999;
inline constexpr float NullReal = -9.9E+15f;
inline constexpr std::string_view NullText = "************";

// The optional arguments of GetData, named at the call:
//     GetData(dt, data, flag, {.Keyword = "DT", .Default = 60, .STAT = &stat});
// Exactly one of Keyword and BufferLine must be given. Default is of the
// value's type (one element's type for the vectors).
template <class DefaultType>
struct GetDataArgs {
    std::int32_t SearchType = SearchFromFile;
    std::optional<std::string_view> ClientModule = {};
    std::optional<std::int32_t> BufferLine = {};
    std::optional<std::string_view> Keyword = {};
    std::optional<DefaultType> Default = {};
    std::optional<std::string_view> ClientName = {};
    bool CaseSensitive = true;
    std::int32_t* STAT = nullptr;
};

// ReadInteger_New: one list-directed integer.
void GetData(std::int32_t& Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::int32_t>& args = {});
// ReadReal_New: one list-directed single-precision real.
void GetData(float& Value, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<float>& args = {});
// ReadDble_New: one list-directed double-precision real.
void GetData(double& Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<double>& args = {});
// ReadLogical_New: the integer 1 (true) or 0 (false); any other value, or a
// text that is not an integer, stops the program.
void GetData(bool& Value, T_EnterData* EnterDataID, std::int32_t& Flag, const GetDataArgs<bool>& args = {});
// ReadString_New: the value text, left-adjusted, without trailing blanks.
// A std::string receives it whole; a fixed-length field receives it
// blank-padded, and a value longer than the field stops the program (the
// Default and the null text are cut to the field).
void GetData(std::string& Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::string_view>& args = {});
void GetData(std::span<char> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::string_view>& args = {});
// ReadTime: six list-directed numbers, year, month, day, hour, minute and
// second (SetDate).
void GetData(T_Time& Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<T_Time>& args = {});
// ReadIntegerVector_New, ReadRealVector_New, ReadDbleVector_New: the value
// text's words are counted (one plus the blanks that follow a non-blank);
// min(words, Value.size()) values are read into the first elements and that
// number is the Flag; STAT 4 when the count differs from Value.size(). A
// value that does not read ends the look-up: Flag 0, STAT -99, no log line.
void GetData(std::span<std::int32_t> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<std::int32_t>& args = {});
void GetData(std::span<float> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<float>& args = {});
void GetData(std::span<double> Value, T_EnterData* EnterDataID, std::int32_t& Flag,
             const GetDataArgs<double>& args = {});

// Sets Line.DelimiterPosition (1-based; 0 when the line has neither a ":"
// nor a blank in its 1024 characters); stops on a line that ends in ":".
void ScanLine(T_Line& Line);

// True when the strings are equal, the shorter padded with blanks. Without
// CaseSensitive, two strings of the same length are compared with "A" to "Z"
// folded to lower case.
bool CompareKeyword(std::string_view String1, std::string_view String2, bool CaseSensitive);

// The first line of the scope whose keyword equals Keyword: Flag 1 and Line
// holds it with its delimiter; else Flag 0 and Line is a fresh T_Line. An
// unset scope, or one whose end lies before its begin, holds no line.
void LookForLineInBlock(std::string_view Keyword, T_EnterData* EnterDataID, T_Line& Line,
                        std::int32_t SearchType, std::int32_t& Flag, bool CaseSensitive = true);

// The delimiter position of buffer line i (scanned once, then kept); stops
// on a line that ends in ":".
std::int32_t ScanBufferLine(T_EnterData& EnterData, std::int32_t i);
// The keyword of a text whose delimiter is at position p: the text before
// it, trailing blanks removed.
std::string_view LineKeyword(std::string_view text, std::int32_t p);

}  // namespace morvik
