#include "window/FileProbe.h"

#include "base/RunTime.h"
#include "filework/DataSetValues.h"
#include "filework/HelperAnswer.h"
#include "filework/HelperTasks.h"
#include "filework/MemoryRoom.h"
#include "window/LibraryLocation.h"
#include "window/ProgramCutShort.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace morvik {
namespace {

using Clock = std::chrono::steady_clock;

// The pipe's size asked for: the most an unprivileged process gets by default.
constexpr int PipeSize = 1 << 20;

std::string& ProgramOverride() {
    static std::string path;
    return path;
}

std::chrono::milliseconds& TimeLimitOverride() {
    static std::chrono::milliseconds limit{0};
    return limit;
}

HelperSpawn& SpawnOverride() {
    static HelperSpawn spawn;
    return spawn;
}

// The helper beside the library, or empty when the library cannot be placed.
std::string HelperBesideLibrary() {
    const std::optional<std::string> library = LibraryFile();
    if (!library) return {};
    const std::size_t slash = library->rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : library->substr(0, slash + 1);
    return folder + std::string(ProbeProgramName);
}

// What is found by the helper's name.
struct HelperEntry {
    bool absent = false;   // no directory entry of that name: the library may read files itself
    std::string unusable;  // there, but it cannot be run: why (empty: it may be started)
};

// Looks at the helper's name before it is started. Only a name that is not
// there at all makes it absent: a link to nothing, or a name that cannot be
// looked at, is there and cannot be run; so is a program cut short, which the
// system would start and which would then die as if the file had killed it.
// Whether the system starts it is for the start to say (it may not be
// executable, or not a program), never taken as its absence.
HelperEntry LookAtHelper(const std::string& program) {
    HelperEntry found;
    struct stat entry {};
    if (::lstat(program.c_str(), &entry) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) found.absent = true;
        else found.unusable = std::strerror(errno);
        return found;
    }
    struct stat target = entry;
    if (S_ISLNK(entry.st_mode) && ::stat(program.c_str(), &target) != 0) {
        found.unusable = errno == ENOENT ? "it is a link to a file that is not there" : std::strerror(errno);
    } else if (S_ISDIR(target.st_mode)) {
        found.unusable = "it is a folder";
    } else if (!S_ISREG(target.st_mode)) {
        found.unusable = "it is not a regular file";
    } else if (ProgramCutShort(program)) {
        found.unusable = "it is cut short: its file ends inside the program it holds";
    }
    return found;
}

// A failure to start the helper that may pass: the system is out of
// processes or memory for the moment.
bool MayPass(int error) { return error == EAGAIN || error == ENOMEM; }

// Why the system refused to start the helper, whose file is there.
std::string StartFailure(int error) {
    std::string reason = std::strerror(error);
    // The file itself was found: what is missing is what it asks for.
    if (error == ENOENT) reason += ": the interpreter or loader it names is missing";
    else if (error == ENOEXEC) reason += ": it is empty, cut short or no program for this system";
    return reason;
}

// Says on the console that the helper cannot be run, why, and what follows
// from it (`then`): once per process, whichever way it failed.
void SayHelperCannotRun(const std::string& program, const std::string& reason, const char* then) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "Morvik: the helper program %s cannot be run (%s); %s.\n",
                 program.empty() ? std::string(ProbeProgramName).c_str() : program.c_str(), reason.c_str(),
                 then);
}

// Files are read without the helper, in this process.
void SayNoHelper(const std::string& program, const std::string& reason) {
    SayHelperCannotRun(program, reason,
                       "results files are read without it, so a file that crashes HDF4 ends this program");
}

// The helper is there but cannot be run, or started and cannot be used:
// nothing is read.
void SayUnusable(const std::string& program, const std::string& reason) {
    SayHelperCannotRun(program, reason, "results files are not read");
}

// The helper's end of the pipe, read with a deadline.
class PipeReader {
public:
    PipeReader(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline), buffer_(1 << 16) {}

    bool read(void* data, std::size_t size) {
        auto* out = static_cast<char*>(data);
        while (size > 0) {
            if (begin_ == end_) {
                // A large block (a data set's values) comes straight into
                // the caller's memory.
                if (size >= buffer_.size()) {
                    const std::size_t got = receive(out, size);
                    if (got == 0) return false;
                    out += got;
                    size -= got;
                    continue;
                }
                if (!fill()) return false;
            }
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
        begin_ = 0;
        end_ = receive(buffer_.data(), buffer_.size());
        return end_ > 0;
    }

    // Up to `capacity` bytes as soon as some come; 0 at the end of the
    // stream, on a failure, or past the deadline.
    std::size_t receive(char* into, std::size_t capacity) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) {
                timedOut_ = true;
                return 0;
            }
            pollfd entry{fd_, POLLIN, 0};
            const int ready =
                ::poll(&entry, 1, static_cast<int>(std::min<long long>(left.count() + 1, 60'000)));
            if (ready < 0 && errno != EINTR) return 0;
            if (ready <= 0) continue;
            const ssize_t got = ::read(fd_, into, capacity);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return got > 0 ? static_cast<std::size_t>(got) : 0;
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

// The host's environment, with glibc's malloc told to back large blocks with
// huge pages where the system offers them: the helper's buffers of a data
// set's values are fresh memory that the kernel must clear, which costs less
// than half as much in huge pages. Another system ignores the setting.
std::vector<std::string> HelperEnvironment() {
    constexpr std::string_view Tunables = "GLIBC_TUNABLES=";
    constexpr std::string_view HugePages = "glibc.malloc.hugetlb=1";
    std::vector<std::string> environment;
    bool tuned = false;
    for (char** variable = environ; *variable; ++variable) {
        std::string text(*variable);
        if (text.starts_with(Tunables)) {
            text += (text.size() > Tunables.size() ? ":" : "") + std::string(HugePages);
            tuned = true;
        }
        environment.push_back(std::move(text));
    }
    if (!tuned) environment.push_back(std::string(Tunables) + std::string(HugePages));
    return environment;
}

// Starts the helper on the request with its answer on the write end of a
// pipe. Returns its process id, or nothing with an errno value.
std::optional<pid_t> StartHelper(const std::string& program, const HelperRequest& request, int writeEnd,
                                 int& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // HDF4's complaints and the module's console lines are the helper's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, AnswerDescriptor);
    // Nothing else of the host's leaks into the helper.
    posix_spawn_file_actions_addclosefrom_np(&actions, AnswerDescriptor + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> arguments = HelperArguments(request, static_cast<std::int32_t>(::getpid()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    std::vector<std::string> environment = HelperEnvironment();
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const HelperSpawn& spawn = SpawnOverride();
    error = spawn ? spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data())
                  : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return std::nullopt;
    return pid;
}

// The helper ended by its own alarm (main.cpp): at its time limit.
bool EndedByItsAlarm(const HelperEnd& end) {
    return end.known && WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGALRM;
}

// The verdict on how the helper ended and what it answered: the one place
// where it is decided. Answered: the answer stands, and the outcome it
// carries is the verdict (ProbeResultOf). `noRoomHere`: this process had no
// memory for the answer (and ended the helper); `pastDeadline`: this process
// stopped waiting for it at its deadline.
ProbeVerdict Judge(const HelperEnd& end, AnswerRead answer, bool noRoomHere, bool pastDeadline,
                   const std::string& program) {
    if (noRoomHere) return ProbeVerdict::OutOfMemory;
    // Stopped at its time limit, by this process or by its own alarm, which
    // may come first on a loaded machine: the file may be damaged, or only
    // slow to read.
    if (pastDeadline || EndedByItsAlarm(end)) return ProbeVerdict::TimedOut;
    if (end.known && WIFSIGNALED(end.status)) return ProbeVerdict::Damaged;
    const int code = end.known && WIFEXITED(end.status) ? WEXITSTATUS(end.status) : 0;
    if (end.known) {
        // A helper that started but cannot be used says nothing of the file,
        // which is not read here either.
        const char* unusable = nullptr;
        if (code == 126) unusable = "it exits with 126: it cannot be executed";
        else if (code == 127) unusable = "it exits with 127: it cannot load what it needs";
        else if (code == ProbeUsageExit) unusable = "it does not take this library's command line";
        else if (code == 0 && answer == AnswerRead::OtherForm)
            unusable = "it ends without this library's answer";
        if (unusable) {
            SayUnusable(program, unusable);
            return ProbeVerdict::Unusable;
        }
    }
    if (answer == AnswerRead::Whole && code == 0) return ProbeVerdict::Answered;
    // It wrote everything, then failed; or it broke its answer off, or ended
    // without one: HDF4 ended it (an exit of its own, an abort caught by a
    // sanitizer), or its status is lost and nothing says otherwise.
    return ProbeVerdict::Damaged;
}

// How long this process waits for the helper: never longer than the
// helper's own limit.
std::chrono::milliseconds HostTimeLimit(const HelperRequest& request) {
    const std::chrono::milliseconds own = HelperTimeLimit(request);
    return TimeLimitOverride().count() > 0 ? std::min(TimeLimitOverride(), own) : own;
}

// The pipe the helper answers on: its read end, and its write end above the
// answer's descriptor; false with the reason when there is none.
bool OpenAnswerPipe(int (&ends)[2], std::string& reason) {
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (ends[1] <= AnswerDescriptor) {
        // Above the helper's standard descriptors, which its redirections
        // replace (a host may run with them closed, and the pipe then takes
        // their numbers), and above the answer's: duplicated onto itself it
        // would keep its close-on-exec flag.
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, AnswerDescriptor + 1);
        const int error = errno;
        ::close(ends[1]);
        ends[1] = moved;
        if (moved < 0) {
            ::close(ends[0]);
            reason = std::strerror(error);
            return false;
        }
    }
    // A data set's values come through in large blocks, not the default 64 KB.
    ::fcntl(ends[0], F_SETPIPE_SZ, PipeSize);
    return true;
}

// The helper is there but cannot be run: said on the console, nothing read.
ProbeResult Unusable(const std::string& program, const std::string& reason) {
    SayUnusable(program, reason);
    ProbeResult probe;
    probe.verdict = ProbeVerdict::Unusable;
    probe.program = program;
    return probe;
}

ProbeResult OutOfMemory(const NotEnoughMemory& shortage) {
    ProbeResult probe;
    probe.verdict = ProbeVerdict::OutOfMemory;
    probe.bytesNeeded = shortage.Bytes();
    probe.bytesFree = shortage.Free();
    return probe;
}

}  // namespace

ProbeResult ProbeResultOf(ReadingOutcome outcome) {
    ProbeResult result;
    switch (outcome.kind) {
        case ReadingOutcome::Kind::Done:
            result.verdict = ProbeVerdict::Answered;
            break;
        case ReadingOutcome::Kind::Stopped:
            result.verdict = ProbeVerdict::Stopped;
            result.stop = std::move(outcome.stop);
            break;
        case ReadingOutcome::Kind::OutOfMemory:
            result.verdict = ProbeVerdict::OutOfMemory;
            result.bytesNeeded = outcome.bytesNeeded;
            result.bytesFree = outcome.bytesFree;
            break;
    }
    return result;
}

void SetProbeProgram(std::string path) { ProgramOverride() = std::move(path); }

void SetProbeTimeLimit(std::chrono::milliseconds limit) { TimeLimitOverride() = limit; }

void SetHelperSpawn(HelperSpawn spawn) { SpawnOverride() = std::move(spawn); }

ProbeResult ProbeFile(const HelperRequest& request, HelperResult& result) {
    ProbeResult probe;
    const std::string program = ProgramOverride().empty() ? HelperBesideLibrary() : ProgramOverride();
    if (program.empty()) {
        SayNoHelper(program, "the library's own folder is not known");
        return probe;
    }
    // Decided from the name, before anything is started: a start that fails
    // says nothing of whether the helper is there (a missing interpreter
    // fails as a missing file does).
    const HelperEntry entry = LookAtHelper(program);
    if (entry.absent) {
        SayNoHelper(program, "it is not beside the library");
        return probe;
    }
    if (!entry.unusable.empty()) return Unusable(program, entry.unusable);
    // The whole need first, before the helper takes anything: what this
    // process takes for the request (its copy of the answer, the export's
    // block), and the least the helper takes beside it (it checks its own
    // exactly once it knows the data set).
    try {
        CheckMemoryRoom(LibraryBytes(request), LeastWorkBytes(request));
    } catch (const NotEnoughMemory& shortage) {
        return OutOfMemory(shortage);
    }

    int ends[2];
    if (!OpenAnswerPipe(ends, probe.reason)) {
        probe.verdict = ProbeVerdict::NotNow;
        return probe;
    }
    int error = 0;
    // Started on this thread, which waits for it: see ProbeFile's note. A
    // failure that may pass is tried again a few times, for under a second.
    std::optional<pid_t> pid;
    std::chrono::milliseconds wait = FirstSpawnWait;
    for (int tries = 1;; ++tries) {
        pid = StartHelper(program, request, ends[1], error);
        if (pid || !MayPass(error) || tries == SpawnTries) break;
        std::this_thread::sleep_for(wait);
        wait *= 2;
    }
    ::close(ends[1]);
    if (!pid) {
        ::close(ends[0]);
        if (!MayPass(error)) return Unusable(program, StartFailure(error));
        probe.verdict = ProbeVerdict::NotNow;
        probe.reason = std::strerror(error);
        return probe;
    }

    const Clock::time_point deadline = Clock::now() + HostTimeLimit(request);
    PipeReader pipe(ends[0], deadline);
    ReadingOutcome outcome;
    AnswerRead answer = AnswerRead::BrokenOff;
    bool noMemoryHere = false;
    try {
        answer = ReadHelperAnswer([&](void* data, std::size_t size) { return pipe.read(data, size); },
                                  request, outcome, result);
    } catch (const std::bad_alloc&) {
        // Its whole need was found to fit before the helper started; the
        // memory went elsewhere since.
        noMemoryHere = true;
    } catch (const std::length_error&) {
        noMemoryHere = true;
    }
    if (noMemoryHere) {
        // The rest of the answer is of no use: the helper goes at once.
        ::kill(*pid, SIGKILL);
    } else if (!pipe.timedOut()) {
        // The helper exits once it has written everything; wait for it to be
        // sure that nothing after its answer failed.
        pipe.drain();
    }
    ::close(ends[0]);
    const HelperEnd end = AwaitHelper(*pid, pipe.timedOut() || noMemoryHere ? Clock::now() : deadline);
    if (pipe.timedOut()) answer = AnswerRead::BrokenOff;
    const bool pastDeadline = pipe.timedOut() || (end.timedOut && !noMemoryHere);

    probe.verdict = Judge(end, answer, noMemoryHere, pastDeadline, program);
    if (probe.verdict == ProbeVerdict::Answered) return ProbeResultOf(std::move(outcome));
    if (probe.verdict == ProbeVerdict::Unusable) probe.program = program;
    if (probe.verdict == ProbeVerdict::TimedOut)
        // This process's limit, or the helper's own when its alarm came first.
        probe.timeLimit = std::chrono::ceil<std::chrono::seconds>(pastDeadline ? HostTimeLimit(request)
                                                                               : HelperTimeLimit(request));
    return probe;
}

}  // namespace morvik
