#pragma once
// Lets this process take only `extra` bytes more address space than it holds
// now, so that a larger allocation fails. Only the soft limit is set: a
// process it starts may raise its own. False when the limit cannot be set.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace morvik::test {

inline bool LimitAddressSpace(std::size_t extra) {
    std::size_t pages = 0;
    if (!(std::ifstream("/proc/self/statm") >> pages)) return false;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = static_cast<rlim_t>(pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + extra);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace morvik::test
