#pragma once
// Where the library lies: found through the loader by the address of its
// entry point, so that what ships beside it (its helper program) is found
// wherever it is installed.

#include <optional>
#include <string>

namespace morvik {

// The library's file (the program's, when the browser is linked into one),
// made absolute and without symbolic links when it can be; nothing when the
// loader cannot place the library.
std::optional<std::string> LibraryFile();

}  // namespace morvik
