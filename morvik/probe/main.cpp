// morvik-probe: the helper program of libmorvik.so, installed beside it.
//
// HDF4 crashes, or writes past its buffers, on some damaged files. The
// browser never reads a file the user picked in its host's process: for
// each piece of work on a file (the tree, the values of a data set to
// export, the data sets of a group) the library runs this program, which
// opens the file, does the work, closes the file and writes its answer on
// descriptor 3 (filework/HelperAnswer.h). If HDF4 crashes, only this process
// goes; the library sees it die. If HDF4 never returns, the host kills it at
// its time limit; and it never outlives its host: it ends with it, and at
// its own time limit besides.
//
// Usage (filework/HelperRequest.h), PID being the host's process id:
//   morvik-probe --host PID --list FILE
//   morvik-probe --host PID --values FILE REF RANK DIM1 DIM2 DIM3
//   morvik-probe --host PID --group FILE REF

#include "filework/HelperAnswer.h"
#include "filework/HelperRequest.h"
#include "filework/HelperTasks.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <span>
#include <vector>

namespace {

using namespace morvik;

// Gathers small writes and writes them on the descriptor in blocks; one of a
// block or more (a data set's values) goes out as it is, not copied first.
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

    static constexpr std::size_t Block = 1 << 16;
    int fd_;
    std::vector<char> buffer_;
};

}  // namespace

int main(int argc, char** argv) {
    // Killed when the host's thread that started it ends (the host dies):
    // posix_spawn cannot ask for that, so it is asked here, first of all.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);

    // HDF4 crashing on a damaged file is this program's expected end, not a
    // fault to look into: it writes no core into the folder the host was
    // started from, whatever core limit it inherits.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    const std::optional<HelperCommand> command =
        ParseHelperArguments(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!command) return ProbeUsageExit;
    // A host that died before the signal was asked for has left this process
    // to another parent (not always process 1: a subreaper may adopt it).
    if (::getppid() != command->host) return ProbeUsageExit;
    const HelperRequest& request = command->request;

    // A backstop of its own, no sooner than the host gives up on it: SIGALRM
    // ends the process, whatever disposition it inherited.
    std::signal(SIGALRM, SIG_DFL);
    const auto limit = std::chrono::ceil<std::chrono::seconds>(HelperTimeLimit(request));
    ::alarm(static_cast<unsigned>(limit.count()));

    // As the browser works on the file, with the module's stops and a lack
    // of memory turned into the outcome; the whole need of the work counts
    // what the host takes for the request.
    HelperResult result;
    const ReadingOutcome outcome = RunHelperRequest(request, result, {.elsewhere = LibraryBytes(request)});

    BufferedWriter out(AnswerDescriptor);
    const bool written =
        WriteHelperAnswer([&](const void* data, std::size_t size) { return out.write(data, size); }, request,
                          outcome, result) &&
        out.flush();
    return written ? 0 : 1;
}
