#include "datafile/DataFileRewrite.h"

namespace selvane {

std::string ModuleDataHandler_BuildKeywordLine(const std::string& Keyword, const std::string& Value) {
    return Keyword + ": " + Value;
}
void ModuleDataHandler_SetGlobalKeyword(const std::string&, const std::string&) {}
void ModuleDataHandler_RemoveGlobalKeyword(const std::string&) {}
void ModuleDataHandler_ReplacePropertyBlock(const std::string&, const std::vector<std::string>&) {}
void ModuleDataHandler_RemovePropertyBlock(const std::string&) {}
bool ModuleDataHandler_WriteAllLines(const std::vector<std::string>&) { return false; }
bool ModuleDataHandler_WriteKeywordLine(const std::string&, const std::string&, std::int16_t, bool) {
    return false;
}
bool ModuleDataHandler_WriteEraseLog() { return false; }
std::string ModuleDataHandler_EraseLogPath() { return {}; }

}  // namespace selvane
