#pragma once
// The file-name index of a model run, and dated file names.
//
// The index is a keyword file (named by FileIndexName(), "nomfich.dat" unless
// SetFileIndexPath moved it; GlobalData) whose lines each give a keyword, a
// colon and a file name, plus one line ROOT (or RAIZ) giving a root path. It
// is loaded for each ReadFileName call and killed again.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/TimeValue.h"

namespace morvik {

// The file name that the index gives for Keyword (the string look-up of the
// whole index). When the index lacks the keyword: with Time and Extension, a
// dated name under the index's root path (CreateName; no ROOT nor RAIZ line
// stops the program, "Keyword ROOT not found in nomfich.dat"); without them
// STAT 6 and FileName holds the look-up's null text. ClientModule, when
// given, records a missing keyword in the error log. STAT: 0, 3 when the
// index file does not exist, -99 when it does not load (FileName untouched
// then), 6. The index instance is killed again in every case (a failed kill
// stops the program, ERR02).
// A std::string FileName receives the name whole; a fixed-length field
// (EnterData.h) receives it blank-padded, and a longer name stops the
// program.
void ReadFileName(std::string_view Keyword, std::string& FileName,
                  std::optional<std::string_view> ClientModule = {}, const T_Time* Time = nullptr,
                  std::optional<std::string_view> Extension = {}, std::int32_t* STAT = nullptr);
void ReadFileName(std::string_view Keyword, std::span<char> FileName,
                  std::optional<std::string_view> ClientModule = {}, const T_Time* Time = nullptr,
                  std::optional<std::string_view> Extension = {}, std::int32_t* STAT = nullptr);

// Root (trailing blanks removed), the stamp YYMMDDHH of Time (the year
// within its century above 100, each field truncated to a whole number in two
// columns, blanks written as "0"), ".", and Extension (trailing blanks
// removed): /data/run/ and hdf at 2004-03-07 09:00 give
// /data/run/04030709.hdf. A std::string Name receives it whole; a
// fixed-length field receives it blank-padded, and one too short for it
// stops the program ("Root too long.").
void CreateName(std::string& Name, std::string_view Root, std::string_view Extension, const T_Time& Time);
void CreateName(std::span<char> Name, std::string_view Root, std::string_view Extension, const T_Time& Time);

}  // namespace morvik
