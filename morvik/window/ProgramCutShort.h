#pragma once
// Whether a program's file is whole. An install broken off leaves a file
// whose header is there and whose code is not: the system starts it, and it
// dies at once, as if the work it was given had killed it.

#include <string>

namespace morvik {

// True when `path` is an ELF program of this system's form whose header or
// loaded parts reach past the end of the file. Anything else (a script, a
// file that cannot be read, another form) is not judged here: false.
bool ProgramCutShort(const std::string& path);

}  // namespace morvik
