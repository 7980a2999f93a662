#include "window/FileProbe.h"

#include "window/LibraryLocation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

extern char** environ;

namespace morvik {
namespace {

using Clock = std::chrono::steady_clock;

std::string& ProgramOverride() {
    static std::string path;
    return path;
}

std::chrono::milliseconds& TimeLimitOverride() {
    static std::chrono::milliseconds limit{0};
    return limit;
}

// The helper beside the library, or empty when the library cannot be placed.
std::string HelperBesideLibrary() {
    const std::optional<std::string> library = LibraryFile();
    if (!library) return {};
    const std::size_t slash = library->rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : library->substr(0, slash + 1);
    return folder + std::string(ProbeProgramName);
}

// Says once per process that files are read without the helper.
void SayNoHelper(const std::string& program, const char* reason) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "Morvik: the helper program %s cannot be run (%s); results files are read without it, "
                 "so a file that crashes HDF4 ends this program.\n",
                 program.empty() ? std::string(ProbeProgramName).c_str() : program.c_str(), reason);
}

// The helper's end of the pipe, read with a deadline.
class PipeReader {
public:
    PipeReader(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline), buffer_(1 << 16) {}

    bool read(void* data, std::size_t size) {
        auto* out = static_cast<char*>(data);
        while (size > 0) {
            if (begin_ == end_ && !fill()) return false;
            const std::size_t n = std::min(size, end_ - begin_);
            std::memcpy(out, buffer_.data() + begin_, n);
            begin_ += n;
            out += n;
            size -= n;
        }
        return true;
    }

    // Reads and drops whatever follows, up to the end of the stream.
    void drain() {
        begin_ = end_;
        while (fill()) begin_ = end_;
    }

    bool timedOut() const { return timedOut_; }

private:
    bool fill() {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) {
                timedOut_ = true;
                return false;
            }
            pollfd entry{fd_, POLLIN, 0};
            const int ready =
                ::poll(&entry, 1, static_cast<int>(std::min<long long>(left.count() + 1, 60'000)));
            if (ready < 0 && errno != EINTR) return false;
            if (ready <= 0) continue;
            const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) return false;  // the end of the stream, or a failure
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
    }

    int fd_;
    Clock::time_point deadline_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool timedOut_ = false;
};

// How the helper ended.
struct HelperEnd {
    bool known = false;     // false when the status could not be had (SIGCHLD ignored)
    bool timedOut = false;  // killed at the deadline
    int status = 0;         // as waitpid gives it
};

HelperEnd AwaitHelper(pid_t pid, Clock::time_point deadline) {
    HelperEnd end;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            end.known = true;
            end.status = status;
            return end;
        }
        if (done < 0 && errno != EINTR) return end;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20'000));
    }
    ::kill(pid, SIGKILL);
    end.timedOut = true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return end;
}

// Starts the helper on the file with its listing on the write end of `pipe`.
// Returns its process id, or an errno value.
std::optional<pid_t> StartHelper(const std::string& program, std::string_view fileName, ProbeMode mode,
                                 int writeEnd, int& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // HDF4's complaints and the module's console lines are the helper's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, ListingDescriptor);
    // Nothing else of the host's leaks into the helper.
    posix_spawn_file_actions_addclosefrom_np(&actions, ListingDescriptor + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string option(mode == ProbeMode::ListTree ? ListTreeOption : CheckOnlyOption);
    const std::string file(fileName);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()),
                    const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return std::nullopt;
    return pid;
}

// The verdict on how the helper ended and what it wrote.
ProbeVerdict Judge(const HelperEnd& end, bool message, ListingOutcome outcome, const std::string& program) {
    if (end.timedOut) return ProbeVerdict::Damaged;
    if (end.known && WIFSIGNALED(end.status)) return ProbeVerdict::Damaged;
    const int code = end.known && WIFEXITED(end.status) ? WEXITSTATUS(end.status) : 0;
    if (end.known && (code == 126 || code == 127 || code == ProbeUsageExit)) {
        // Not started, or a helper of another build.
        SayNoHelper(program, "it does not start or does not understand this library");
        return ProbeVerdict::NoHelper;
    }
    if (message && code == 0)
        return outcome == ListingOutcome::Walked ? ProbeVerdict::Walked : ProbeVerdict::Stopped;
    if (message && end.known) return ProbeVerdict::Damaged;  // wrote everything, then failed
    if (!message && end.known && code == 0) {
        SayNoHelper(program, "it answers in a form this library does not know");
        return ProbeVerdict::NoHelper;
    }
    // It ended without its answer: HDF4 ended it (an exit of its own, an
    // abort caught by a sanitizer), or its status is lost and nothing says
    // otherwise.
    return ProbeVerdict::Damaged;
}

}  // namespace

void SetProbeProgram(std::string path) { ProgramOverride() = std::move(path); }

void SetProbeTimeLimit(std::chrono::milliseconds limit) { TimeLimitOverride() = limit; }

ProbeResult ProbeFile(std::string_view fileName, ProbeMode mode) {
    ProbeResult result;
    const std::string program = ProgramOverride().empty() ? HelperBesideLibrary() : ProgramOverride();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        SayNoHelper(program, "it is not beside the library");
        return result;
    }

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        SayNoHelper(program, std::strerror(errno));
        return result;
    }
    if (ends[1] <= ListingDescriptor) {
        // Above the helper's standard descriptors, which its redirections
        // replace (a host may run with them closed, and the pipe then takes
        // their numbers), and above the listing's: duplicated onto itself it
        // would keep its close-on-exec flag.
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, ListingDescriptor + 1);
        const int error = errno;
        ::close(ends[1]);
        ends[1] = moved;
        if (moved < 0) {
            ::close(ends[0]);
            SayNoHelper(program, std::strerror(error));
            return result;
        }
    }
    int error = 0;
    const std::optional<pid_t> pid = StartHelper(program, fileName, mode, ends[1], error);
    ::close(ends[1]);
    if (!pid) {
        ::close(ends[0]);
        SayNoHelper(program, std::strerror(error));
        return result;
    }

    const auto limit = TimeLimitOverride().count() > 0 ? TimeLimitOverride() : ProbeTimeLimit;
    const Clock::time_point deadline = Clock::now() + limit;
    PipeReader pipe(ends[0], deadline);
    ListingOutcome outcome = ListingOutcome::Stopped;
    bool message = ReadTreeListing([&](void* data, std::size_t size) { return pipe.read(data, size); },
                                   outcome, result.listing);
    // The helper exits once it has written everything; wait for it to be sure
    // that nothing after its answer failed.
    if (!pipe.timedOut()) pipe.drain();
    ::close(ends[0]);
    const HelperEnd end = AwaitHelper(*pid, pipe.timedOut() ? Clock::now() : deadline);
    if (pipe.timedOut()) message = false;

    result.verdict = Judge(end, message, outcome, program);
    if (result.verdict != ProbeVerdict::Walked) result.listing = TreeListing{};
    return result;
}

}  // namespace morvik
