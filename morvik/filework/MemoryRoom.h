#pragma once
// Whether the browser's work on a file may take the memory it needs: a file
// can declare extents far beyond what it stores, and beyond what the machine
// holds. Asking first, for the whole of the work, keeps it from being ended
// by the system for lack of memory (an allocation the system grants on
// credit and then cannot give), or from pushing the machine into its last
// pages, and lets it say why it stops instead.

#include <cstddef>
#include <new>
#include <optional>
#include <string>

namespace morvik {

// Thrown when the browser's work on a file needs more memory than it may
// take: `Bytes()` is what it asked for, `Free()` what there was (nothing
// when not known).
class NotEnoughMemory : public std::bad_alloc {
public:
    explicit NotEnoughMemory(std::size_t bytes, std::optional<std::size_t> free = std::nullopt)
        : bytes_(bytes), free_(free) {}
    std::size_t Bytes() const noexcept { return bytes_; }
    std::optional<std::size_t> Free() const noexcept { return free_; }
    const char* what() const noexcept override { return "not enough memory"; }

private:
    std::size_t bytes_;
    std::optional<std::size_t> free_;
};

// count x each; SIZE_MAX when the product is beyond any size.
std::size_t SizeProduct(std::size_t count, std::size_t each);

// bytes + more; SIZE_MAX when the sum is beyond any size.
std::size_t SizeSum(std::size_t bytes, std::size_t more);

// The memory the system can give this process without swapping or taking it
// from others: /proc/meminfo's MemAvailable and, for the process's cgroup and
// each of its parents that has a memory limit (v2 or v1), that limit less
// the cgroup's use without its file cache (active and inactive, which the
// kernel takes back before an allocation fails); the least of them.
// SIZE_MAX when none is known. The files are read below `root` ("" for the
// system's own: root + "/proc/meminfo", root + "/proc/self/cgroup", the
// cgroup mounts of root + "/proc/self/mountinfo" below root).
std::size_t MemoryAvailable(const std::string& root = "");

// What this process may still add to its address space: its RLIMIT_AS less
// what it holds; SIZE_MAX without a limit.
std::size_t AddressSpaceLeft();

// Throws NotEnoughMemory unless the work fits: `bytesHere` in this
// process's address space (AddressSpaceLeft), and `bytesHere` together with
// `bytesElsewhere`, what other processes take for the same work at the same
// time, in the memory available (MemoryAvailable). A need of SIZE_MAX never
// fits.
void CheckMemoryRoom(std::size_t bytesHere, std::size_t bytesElsewhere = 0);

}  // namespace morvik
