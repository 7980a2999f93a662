/*
 * Calls OpenWaterPropertiesFile until it sets ok, copying the image's FileLines before each retry
 * so that a retry which changed nothing can be detected.
 */
#include "windows/ReReadDataFile.h"

#include "datafile/DataFile.h"

namespace selvane {

void ReReadDataFile() {
    bool ok = false;
    OpenWaterPropertiesFile(ok);
    while (!ok) {
        const std::vector<std::string> before = ModuleDataHandler_Image().FileLines;
        OpenWaterPropertiesFile(ok);
        if (!ok && ModuleDataHandler_Image().FileLines == before) break;
    }
}

}  // namespace selvane
