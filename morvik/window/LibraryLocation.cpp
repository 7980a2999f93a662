#include "window/LibraryLocation.h"

#include "morvik.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace morvik {
namespace {

std::optional<std::string> Locate() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&::Morvik), &info) == 0 || !info.dli_fname) return std::nullopt;
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return std::string(info.dli_fname);
    return std::string(resolved);
}

// Found as the library is loaded: the loader keeps the name the library was
// loaded by, which may be relative to the folder of that moment, and the
// host may change folders afterwards.
const std::optional<std::string> AtLoad = Locate();

}  // namespace

std::optional<std::string> LibraryFile() { return AtLoad; }

}  // namespace morvik
