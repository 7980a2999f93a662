#pragma once
// GlobalData: process-wide reference data of the keyword-input modules.
// - The name of the file-name index that the keyword reader consults:
//   "nomfich.dat", or a folder path followed by "/nomfich.dat".
// - A fixed list of 109 property names with integer identifiers, built on
//   first use and unchanged afterwards, looked up both ways.

#include <cstdint>
#include <string>
#include <string_view>

namespace morvik {

// The file-name index name, "nomfich.dat" until SetFileIndexPath changes it.
const std::string& FileIndexName();

// An all-blank path changes nothing; otherwise the index name becomes the
// path without trailing blanks followed by "/nomfich.dat", whole however long
// the path is (leading blanks stay; no other separator is added or removed).
void SetFileIndexPath(std::string_view Path);

// Builds the property list once (later calls return at once): every entry
// appended with AddPropList in the list's order, then a last call with
// -9999999 and "No name" that adds nothing. Two entries with the same name
// or the same identifier stop the program ("ConstructPropList - GlobalData,
// ERR01").
void ConstructPropList();

// Appends one entry (the name blank-padded or cut to 128 characters) and
// counts it in Count; with LastCall, adds nothing and ends the construction.
void AddPropList(std::int32_t Identifier, std::string_view Name, std::int32_t& Count, bool LastCall = false);

// True when the name is in the list (trailing blanks do not matter; letter
// case and leading blanks do); Identifier then receives its identifier and is
// otherwise left as it was.
bool CheckPropertyName(std::string_view Name, std::int32_t* Identifier = nullptr);

// The name of an identifier: STAT 0 and Name set to it (without padding), or
// STAT -99 and Name left as it was.
void GetPropertyName(std::int32_t Identifier, std::string& Name, std::int32_t& STAT);

// The number of entries of the built list (it is built when needed).
std::int32_t PropertyListCount();

}  // namespace morvik
