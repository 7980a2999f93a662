/*
 * Checks whether an ELF program file is truncated. It reads the 64-bit header at offset 0. Only
 * for a native-order ELF64 file with standard program header entries does it read the program
 * header table and compare each loadable segment's file extent with the file size. A file it
 * cannot open, stat or recognise counts as not cut short.
 */
#include "window/ProgramCutShort.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace morvik {
namespace {

// Exactly `size` bytes from `offset`; false when the file ends before them.
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        // An interrupted read is retried at the same offset.
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before `size` bytes; any other error fails too.
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool CutShort(int fd) {
    struct stat file {};
    if (::fstat(fd, &file) != 0) return false;
    const auto size = static_cast<std::uint64_t>(file.st_size);
    Elf64_Ehdr header{};
    // A file too short for the header is not judged: false.
    if (!ReadAt(fd, &header, sizeof header, 0)) return false;
    constexpr unsigned char NativeOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != NativeOrder || header.e_phentsize != sizeof(Elf64_Phdr) ||
        header.e_phnum == PN_XNUM)
        return false;
    // The table of the parts to load, then each part that is loaded.
    std::vector<Elf64_Phdr> parts(header.e_phnum);
    // From here the file is a recognised ELF, so a table starting past the end, or read short,
    // counts as cut short.
    if (header.e_phoff > size || !ReadAt(fd, parts.data(), parts.size() * sizeof(Elf64_Phdr), header.e_phoff))
        return true;
    for (const Elf64_Phdr& part : parts)
        if (part.p_type == PT_LOAD && (part.p_offset > size || part.p_filesz > size - part.p_offset))
            return true;
    return false;
}

}  // namespace

bool ProgramCutShort(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool cutShort = CutShort(fd);
    ::close(fd);
    return cutShort;
}

}  // namespace morvik
