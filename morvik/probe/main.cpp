// morvik-probe: the helper program of libmorvik.so, installed beside it.
//
// HDF4 crashes, or writes past its buffers, on some damaged files. The
// browser never reads a file the user picked in its host's process: for
// each piece of work on a file (the tree, the values of a data set to
// export, the data sets of a group) the library runs this program, which
// opens the file, does the work, closes the file and writes its answer on
// descriptor 3 (filework/HelperAnswer.h). If HDF4 crashes, only this process
// goes; the library sees it die.
//
// Usage (filework/HelperRequest.h):
//   morvik-probe --list FILE
//   morvik-probe --values FILE REF RANK DIM1 DIM2 DIM3
//   morvik-probe --group FILE REF

#include "filework/HelperAnswer.h"
#include "filework/HelperRequest.h"
#include "filework/HelperTasks.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <vector>

namespace {

using namespace morvik;

// Gathers small writes and writes them on the descriptor in large blocks;
// a large one goes out as it is.
class BufferedWriter {
public:
    explicit BufferedWriter(int fd) : fd_(fd) { buffer_.reserve(Block); }

    bool write(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        if (size >= Block) return flush() && writeAll(bytes, size);
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return buffer_.size() < Block || flush();
    }

    bool flush() {
        const bool written = writeAll(buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

private:
    bool writeAll(const char* bytes, std::size_t size) const {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    static constexpr std::size_t Block = 1 << 20;
    int fd_;
    std::vector<char> buffer_;
};

}  // namespace

int main(int argc, char** argv) {
    // HDF4 crashing on a damaged file is this program's expected end, not a
    // fault to look into: it writes no core into the folder the host was
    // started from, whatever core limit it inherits.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    const std::optional<HelperRequest> request =
        ParseHelperArguments(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!request) return ProbeUsageExit;

    // As the browser works on the file, with the module's stops and a lack
    // of memory turned into the outcome.
    HelperResult result;
    const ReadingOutcome outcome = RunHelperRequest(*request, result);

    BufferedWriter out(AnswerDescriptor);
    const bool written =
        WriteHelperAnswer([&](const void* data, std::size_t size) { return out.write(data, size); }, *request,
                          outcome, result) &&
        out.flush();
    return written ? 0 : 1;
}
