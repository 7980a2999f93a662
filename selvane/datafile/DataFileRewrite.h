#pragma once
// Every change the program makes to the data file: setting or removing a
// global keyword, replacing or removing a property block. (Erasing a block
// without a valid name is the read's work: EraseLog.h.)
//
// Each editing routine rebuilds the whole file from the image, replaces the
// file atomically, and reads it back until the read reports a clean file.
// Lines carried over keep their bytes and line ends; new lines get the line
// end of the file (LF, CRLF or CR).
// A failed write leaves the file as it was and shows a critical message that
// names the path; the image is then read again from the unchanged file.

#include <cstdint>
#include <string>
#include <vector>

namespace selvane {

// Modes of ModuleDataHandler_WriteKeywordLine.
inline constexpr std::int16_t WriteModeOverwrite = 2;
inline constexpr std::int16_t WriteModeAppend = 8;

// The width the keyword is padded to with blanks before ": ".
inline constexpr std::size_t KeywordFieldWidth = 25;

// 'KEYWORD' + blanks to 25 characters + ": " + Value (a longer keyword is not
// cut: ": " follows it directly).
std::string ModuleDataHandler_BuildKeywordLine(const std::string& Keyword, const std::string& Value);

// Sets the global keyword to the value, replacing its line or adding one.
// False, after a message, when the file could not be written, or when the
// line would not be read back as a global line (a value holding a line break
// or "<beginproperty>", or a line to be added after a last block that has no
// end line); the file is then as it was.
bool ModuleDataHandler_SetGlobalKeyword(const std::string& Keyword, const std::string& Value);

// Removes the first global line of the keyword; writes nothing when no global
// line holds it. False, after a message, when the file could not be written.
bool ModuleDataHandler_RemoveGlobalKeyword(const std::string& Keyword);

// Drops the first block named Name and appends BlockLines (begin to end line)
// at the end of the file. False, after a message, when the file could not be
// written (it is then as it was).
bool ModuleDataHandler_ReplacePropertyBlock(const std::string& Name,
                                            const std::vector<std::string>& BlockLines);

// Drops the first block named Name; the file is rewritten in its normalised
// form even when no block has that name.
void ModuleDataHandler_RemovePropertyBlock(const std::string& Name);

// Writes the lines as the whole data file, with the image's line end.
// Returns false (after a critical message) when the file could not be written.
bool ModuleDataHandler_WriteAllLines(const std::vector<std::string>& Lines);

// Opens the data file in Mode (WriteModeOverwrite or WriteModeAppend), writes
// an empty line when BlankFirst is set, then the keyword line. Returns false
// (after a critical message) when the file could not be written.
bool ModuleDataHandler_WriteKeywordLine(const std::string& Keyword, const std::string& Value,
                                        std::int16_t Mode, bool BlankFirst);

}  // namespace selvane
