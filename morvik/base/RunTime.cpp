#include "base/RunTime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "base/FixedText.h"

namespace morvik {

namespace {

// Per thread: how many FatalStopScope objects live, and the console lines
// written while one does.
thread_local int stopScopeDepth = 0;
thread_local std::vector<std::string> scopeConsoleLines;

// The function a stop runs before it ends the process.
std::atomic<BeforeFatalExit> beforeFatalExit{nullptr};

// Held, never released, by the first stop that ends the process, so that one
// stop alone runs the function and ends the process: a stop on another thread
// waits here for that end, and a stop raised on the same thread by the
// function itself ends the process at once.
std::mutex processEnding;
thread_local bool endingHere = false;

void RunBeforeFatalExit() {
    if (endingHere) return;
    processEnding.lock();
    endingHere = true;
    if (const BeforeFatalExit action = beforeFatalExit.load()) action();
}

void WriteConsole(std::string line) {
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    if (stopScopeDepth > 0) {
        line.pop_back();
        scopeConsoleLines.push_back(std::move(line));
    }
}

}  // namespace

void ConsoleWriteLine(std::string_view text) {
    std::string line(" ");
    line.append(text);
    WriteConsole(std::move(line));
}

void ConsoleEmptyLine() { WriteConsole(std::string()); }

void ConsoleWriteRecord(std::string_view text) { WriteConsole(std::string(text)); }

void StopProgram(std::string_view stopText) { StopProgram(stopText, std::string()); }

void StopProgram(std::string_view stopText, std::string libraryReason) {
    if (!stopText.empty()) ConsoleWriteRecord(stopText);
    if (stopScopeDepth > 0) {
        std::vector<std::string> lines = std::exchange(scopeConsoleLines, {});
        throw FatalStop(std::move(lines), std::string(stopText), std::move(libraryReason));
    }
    RunBeforeFatalExit();
    std::fflush(stdout);
    std::exit(FatalStopExitStatus);
}

FatalStop::FatalStop(std::vector<std::string> consoleLines, std::string stopText, std::string libraryReason)
    : consoleLines_(std::move(consoleLines)),
      stopText_(std::move(stopText)),
      libraryReason_(std::move(libraryReason)),
      what_(Message()) {}

std::string FatalStop::Message() const {
    std::string message;
    for (const std::string& line : consoleLines_) {
        const std::string_view text = TrimBlanks(line);
        if (text.empty()) continue;
        if (!message.empty()) message.push_back('\n');
        message.append(text);
    }
    return message;
}

const char* FatalStop::what() const noexcept { return what_.c_str(); }

FatalStopScope::FatalStopScope() { ++stopScopeDepth; }

FatalStopScope::~FatalStopScope() {
    if (--stopScopeDepth == 0) scopeConsoleLines.clear();
}

bool FatalStopThrows() { return stopScopeDepth > 0; }

void SetBeforeFatalExit(BeforeFatalExit action) { beforeFatalExit.store(action); }

}  // namespace morvik
