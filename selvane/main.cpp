// Selvane: the water-properties data file editor.
//
//   selvane -f PATH
#include "datafile/ModuleMain.h"
#include "datafile/PropertyRecords.h"

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string path;
    bool endAtOnce = false;
    selvane::ModuleMain_ParseCommandLine(arguments, path, endAtOnce);
    if (endAtOnce) return EXIT_FAILURE;
    selvane::ModuleProperty_SetDataFilePath(path);
    return EXIT_SUCCESS;
}
