#pragma once
// GlobalData: process-wide reference data of the keyword-input modules.
// - The name of the file-name index that the keyword reader consults:
//   "nomfich.dat", or a folder path followed by "/nomfich.dat".
// - A list of 109 property names with integer identifiers, built on first
//   use and looked up both ways. The built entries never change; a caller
//   may append entries of its own with AddPropList, which the look-ups find
//   like the built ones.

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

// Appends one entry (the name blank-padded or cut to 128 characters) and sets
// Count to the number of entries. The list is built first when it is not yet,
// so an entry appended by a caller always comes after the 109 built ones and
// is found by CheckPropertyName and GetPropertyName from then on. An entry
// whose name or identifier the list already holds is not added: the list
// keeps answering as before. With LastCall, nothing is added, nothing is
// removed and Count is left as it was.
void AddPropList(std::int32_t Identifier, std::string_view Name, std::int32_t& Count, bool LastCall = false);

// True when the name is in the list (trailing blanks do not matter; letter
// case and leading blanks do); Identifier then receives its identifier and is
// otherwise left as it was.
bool CheckPropertyName(std::string_view Name, std::int32_t* Identifier = nullptr);

// The name of an identifier: STAT 0 and Name set to it (without padding), or
// STAT -99 and Name left as it was.
void GetPropertyName(std::int32_t Identifier, std::string& Name, std::int32_t& STAT);

// The number of entries of the list (it is built when needed): 109 and those
// appended since.
std::int32_t PropertyListCount();

}  // namespace morvik
