#pragma once
// The run-time services of Morvik's modules: console lines and the fatal stop.
//
// Console lines go to standard output. A free-format line begins with one
// blank, as list-directed output does; a record line is written as given.
//
// A fatal stop writes its stop text and ends the process with a non-zero
// exit status; just before the end it runs the function set with
// SetBeforeFatalExit, once. While a FatalStopScope lives on the calling
// thread, the last step of the stop throws morvik::FatalStop instead, so that
// a caller such as the browser window can unwind to its own boundary and tell
// the user; the routine that failed is never returned into.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace morvik {

// Writes " " + text as one console line (free-format output).
void ConsoleWriteLine(std::string_view text);
// Writes one empty console line (a free-format write without items).
void ConsoleEmptyLine();
// Writes text as one console line, exactly as given.
void ConsoleWriteRecord(std::string_view text);

// Writes the stop text (when not empty) as a console line and stops: runs the
// function set with SetBeforeFatalExit and ends the process with exit status
// 1, or throws FatalStop inside a FatalStopScope.
[[noreturn]] void StopProgram(std::string_view stopText);
// The same stop; inside a FatalStopScope the FatalStop also carries
// libraryReason, a library's own words for the failure that led to the stop.
// The console lines are the same as without it.
[[noreturn]] void StopProgram(std::string_view stopText, std::string libraryReason);

// Exit status of a process ended by StopProgram.
inline constexpr int FatalStopExitStatus = 1;

// What a module does at a stop that ends the process, so that the end loses
// nothing that it holds (such as files it has open for writing).
using BeforeFatalExit = void (*)();

// Sets the function that a fatal stop runs after its stop text, just before
// it ends the process (null: none; a later call replaces an earlier one). It
// runs at most once in a process: a stop that it raises itself ends the
// process at once, and a stop on another thread while it runs waits for the
// end that the first stop makes. A stop inside a FatalStopScope does not run
// it. It may write console lines; the exit status stays FatalStopExitStatus.
void SetBeforeFatalExit(BeforeFatalExit action);

// Thrown by StopProgram inside a FatalStopScope. Carries every console line
// written on this thread since the outermost scope began (or since the last
// stop thrown within it), the stop text included, exactly as written.
class FatalStop : public std::exception {
public:
    FatalStop(std::vector<std::string> consoleLines, std::string stopText, std::string libraryReason = {});

    const std::vector<std::string>& ConsoleLines() const noexcept { return consoleLines_; }
    const std::string& StopText() const noexcept { return stopText_; }
    // What the library whose call failed said about it (such as HDF4's error text),
    // or empty. Not part of the console lines nor of Message().
    const std::string& LibraryReason() const noexcept { return libraryReason_; }
    // The non-empty console lines without their leading blanks, one per line:
    // a text to show to the user.
    std::string Message() const;
    const char* what() const noexcept override;

private:
    std::vector<std::string> consoleLines_;
    std::string stopText_;
    std::string libraryReason_;
    std::string what_;
};

// While an object of this class lives, fatal stops on this thread throw
// FatalStop instead of ending the process. Scopes nest.
class FatalStopScope {
public:
    FatalStopScope();
    ~FatalStopScope();
    FatalStopScope(const FatalStopScope&) = delete;
    FatalStopScope& operator=(const FatalStopScope&) = delete;
};

// True while a FatalStopScope lives on this thread.
bool FatalStopThrows();

}  // namespace morvik
