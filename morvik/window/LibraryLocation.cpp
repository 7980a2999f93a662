#include "window/LibraryLocation.h"

#include "morvik.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace morvik {

std::optional<std::string> LibraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&::Morvik), &info) == 0 || !info.dli_fname) return std::nullopt;
    // The loader keeps the name the library was loaded by, which may be
    // relative to the folder of that moment.
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return std::string(info.dli_fname);
    return std::string(resolved);
}

}  // namespace morvik
