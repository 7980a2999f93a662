#include "datafile/ModuleMain.h"

namespace selvane {

void ModuleMain_ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Path,
                                 bool& EndAtOnce) {
    (void)Arguments;
    (void)Path;
    EndAtOnce = false;
}

}  // namespace selvane
