#pragma once
// Start-up: the command line of the program.
//
// Selvane is started by the modelling system's main interface as
//   selvane -f PATH
// The switches are "-f" or "/f" (the data-file path follows) and "-d" or "/d"
// (ignored); they compare in lower case. Each argument the platform hands the
// program is one token.

#include <string>
#include <vector>

namespace selvane {

// Parses the argument tokens (without the program's own name).
// Path receives the data-file path of the last valid "-f", or keeps its value.
// Faults are reported by critical message boxes and stop the parsing only;
// EndAtOnce is set (after its message) when there is no argument at all, and
// the program must then end without opening any window.
void ModuleMain_ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Path,
                                 bool& EndAtOnce);

}  // namespace selvane
