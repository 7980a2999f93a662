#pragma once
// Whether the browser's work on a file may take a block of memory: a file can
// declare extents far beyond what it stores, and beyond what the machine
// holds. Asking first keeps the work from being ended by the system for lack
// of memory (an allocation the system grants on credit and then cannot give),
// and lets it say why it stops instead.

#include <cstddef>
#include <new>

namespace morvik {

// Thrown when the browser's work on a file needs more memory than it may
// take: `Bytes()` is what it asked for.
class NotEnoughMemory : public std::bad_alloc {
public:
    explicit NotEnoughMemory(std::size_t bytes) : bytes_(bytes) {}
    std::size_t Bytes() const noexcept { return bytes_; }
    const char* what() const noexcept override { return "not enough memory"; }

private:
    std::size_t bytes_;
};

// Throws NotEnoughMemory unless `bytes` more fit in this process: within the
// machine's memory, and within the address space the process may still take
// (its RLIMIT_AS, less what it holds).
void CheckMemoryRoom(std::size_t bytes);

// CheckMemoryRoom of count x each; a product beyond any size never fits.
void CheckMemoryRoom(std::size_t count, std::size_t each);

}  // namespace morvik
