#include "datafile/DataFile.h"

namespace selvane {
namespace {
DataFileImage image;
}

const DataFileImage& ModuleDataHandler_Image() { return image; }
DataFileImage& ModuleDataHandler_MutableImage() { return image; }
void OpenWaterPropertiesFile(bool& ok) { ok = true; }
void GetData(std::int16_t*, float*, std::string*, const std::string&,
             const std::optional<DataDefault>&, std::int16_t, const std::string&,
             std::int16_t& Found) {
    Found = 0;
}
void ModuleDataHandler_SetSearchScope(std::int16_t*, std::int16_t*) {}
bool ModuleDataHandler_IsKeywordOnAnywhere(const std::string&) { return false; }
std::int16_t ModuleDataHandler_GetPropertyCount() { return 0; }
void ModuleDataHandler_GetPropertyNames(std::vector<std::string>& Names) { Names.clear(); }
void ModuleDataHandler_ResetImage() { image = DataFileImage{}; }

}  // namespace selvane
