/*
 * Each reader starts its output at the default, asks GetData for the keyword in the scope
 * GlobalScope() yields, and returns whatever GetData left in the value; the found flag is ignored.
 */
#include "windows/GlobalKeywordValues.h"

#include "datafile/DataFile.h"

namespace selvane {
namespace {

// A fresh scope starting at zero, filled in by ModuleDataHandler_SetSearchScope on every read.
std::int16_t GlobalScope() {
    std::int16_t scope = 0;
    ModuleDataHandler_SetSearchScope(&scope);
    return scope;
}

}  // namespace

float GlobalSingle(const std::string& keyword, float defaultValue) {
    float value = defaultValue;
    std::int16_t found = 0;
    GetData(nullptr, &value, nullptr, keyword, DataDefault(defaultValue), GlobalScope(), "", found);
    return value;
}

std::int16_t GlobalInteger(const std::string& keyword, std::int16_t defaultValue) {
    std::int16_t value = defaultValue;
    std::int16_t found = 0;
    GetData(&value, nullptr, nullptr, keyword, DataDefault(int{defaultValue}), GlobalScope(), "", found);
    return value;
}

std::string GlobalText(const std::string& keyword, const std::string& defaultValue) {
    std::string value = defaultValue;
    std::int16_t found = 0;
    GetData(nullptr, nullptr, &value, keyword, DataDefault(defaultValue), GlobalScope(), "", found);
    return value;
}

}  // namespace selvane
