#pragma once
// Reading one global keyword of the data-file image with its default, the way
// the global windows do (global search scope, no message when it is absent).

#include <cstdint>
#include <string>

namespace selvane {

float GlobalSingle(const std::string& keyword, float defaultValue);
std::int16_t GlobalInteger(const std::string& keyword, std::int16_t defaultValue);
std::string GlobalText(const std::string& keyword, const std::string& defaultValue);

}  // namespace selvane
