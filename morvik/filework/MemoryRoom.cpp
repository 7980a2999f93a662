#include "filework/MemoryRoom.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <optional>

namespace morvik {
namespace {

std::size_t PhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

// The address space this process holds now (/proc/self/statm's first field).
std::size_t AddressSpaceHeld() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// What the process may still add to its address space.
std::size_t AddressSpaceLeft() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    const std::size_t held = AddressSpaceHeld();
    const auto allowed = static_cast<std::size_t>(limit.rlim_cur);
    return allowed > held ? allowed - held : 0;
}

// count x each, or nothing when the product does not fit a size.
std::optional<std::size_t> BytesOf(std::size_t count, std::size_t each) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, each, &bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

void CheckMemoryRoom(std::size_t bytes) {
    if (bytes >= PhysicalMemory() || bytes >= AddressSpaceLeft()) throw NotEnoughMemory(bytes);
}

void CheckMemoryRoom(std::size_t count, std::size_t each) {
    const std::optional<std::size_t> bytes = BytesOf(count, each);
    if (!bytes) throw NotEnoughMemory(std::numeric_limits<std::size_t>::max());
    CheckMemoryRoom(*bytes);
}

}  // namespace morvik
