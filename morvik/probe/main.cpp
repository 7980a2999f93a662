// morvik-probe: the helper program of libmorvik.so, installed beside it.
//
// HDF4 crashes inside its own open calls on some damaged files. Before the
// browser reads a file in its host's process, the library runs this program
// on it: it opens the file as the browser does, walks the tree the browser
// shows, closes the file, and writes its outcome (with --list, the tree) on
// descriptor 3 (window/TreeListing.h). If HDF4 crashes, only this process
// goes; the library sees it die and does not read the file itself.
//
// Usage: morvik-probe --list|--check FILE

#include "base/RunTime.h"
#include "hdf/HDFFileInstance.h"
#include "window/HDFTreeWalk.h"
#include "window/TreeListing.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using namespace morvik;

// Gathers the bytes and writes them on the descriptor in large blocks.
class BufferedWriter {
public:
    explicit BufferedWriter(int fd) : fd_(fd) { buffer_.reserve(Block); }

    bool write(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return buffer_.size() < Block || flush();
    }

    bool flush() {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        buffer_.clear();
        return true;
    }

private:
    static constexpr std::size_t Block = 1 << 20;
    int fd_;
    std::vector<char> buffer_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return ProbeUsageExit;
    const std::string_view option = argv[1];
    if (option != ListTreeOption && option != CheckOnlyOption) return ProbeUsageExit;

    // As the browser reads the file, with the module's stops turned into an
    // outcome: a file that cannot be opened is no crash.
    TreeListing listing;
    ListingOutcome outcome = ListingOutcome::Walked;
    T_HDFOutput* instance = nullptr;
    try {
        FatalStopScope recoverable;
        std::int32_t read = 0, status = 0;
        GetHDFAccessModes(&read);
        HDFOpenFile(instance, instance, argv[2], read, &status);
        BuildHDFTree(instance, listing, &status);
        HDFCloseFile(instance, &status);
    } catch (const FatalStop&) {
        AbandonHDFObj(instance);  // as the browser's boundary does
        outcome = ListingOutcome::Stopped;
    }
    if (option == CheckOnlyOption) listing.nodes.clear();

    BufferedWriter out(ListingDescriptor);
    const bool written =
        WriteTreeListing([&](const void* data, std::size_t size) { return out.write(data, size); }, outcome,
                         &listing) &&
        out.flush();
    return written ? 0 : 1;
}
