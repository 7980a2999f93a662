/*
 * Parses the start-up arguments token by token. A "-d" form is skipped, and an "-f" form takes the
 * next token as the data-file path. Any other token stops the parse with a critical message. A
 * fault leaves EndAtOnce false and Path with whatever it last held; only an empty argument list
 * sets EndAtOnce.
 */
#include "datafile/ModuleMain.h"

#include "datafile/MessageBox.h"

#include <algorithm>

namespace selvane {
namespace {

const char* const NotFromMainInterface =
    "You have tried to run this executable without using the main Tavro graphical user "
    "interface. The WaterProperties input data file editing can only be done from the main "
    "interface.";

// Lowers ASCII A-Z only, so Latin-1 letters are unchanged and the locale plays no part; "/F" gives
// "/f".
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

bool isFileSwitch(const std::string& lower) { return lower == "-f" || lower == "/f"; }
bool isIgnoredSwitch(const std::string& lower) { return lower == "-d" || lower == "/d"; }

// The token after "-f" cannot be a path when it is an option. Paths begin with
// "/" here, so only the slash forms of the switches themselves are refused.
bool looksLikeOption(const std::string& token) {
    const std::string lower = lowerCase(token);
    // For example "-x" and "/D" are refused as paths, while "/data/a.dat" and "a.dat" are
    // accepted.
    return (!token.empty() && token.front() == '-') || lower == "/f" || lower == "/d";
}

void critical(const std::string& text) { ShowMessage(text, MessageIcon::Critical); }

}  // namespace

void ModuleMain_ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Path,
                                 bool& EndAtOnce) {
    EndAtOnce = false;
    if (Arguments.empty()) {
        critical(NotFromMainInterface);
        EndAtOnce = true;
        return;
    }
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const std::string lower = lowerCase(Arguments[i]);
        if (isIgnoredSwitch(lower)) continue;
        if (!isFileSwitch(lower)) {
            critical("Invalid argument: " + Arguments[i]);
            return;
        }
        // An "-f" as the last token has no path after it.
        if (i + 1 == Arguments.size()) {
            critical("Filename not specified.");
            return;
        }
        if (looksLikeOption(Arguments[i + 1])) {
            critical("Invalid filename.");
            return;
        }
        // The pre-increment also skips the path token, so "-f a -d -f b" leaves Path as "b".
        Path = Arguments[++i];
    }
}

}  // namespace selvane
