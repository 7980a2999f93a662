#include "datafile/KeywordLine.h"

namespace selvane {

bool LineBelongsToKeyword(std::string_view, std::string_view) { return false; }
std::optional<std::string> KeywordLineValue(std::string_view, std::string_view) { return {}; }
std::string ValueAfterFirstColon(std::string_view) { return {}; }
double LeadingNumber(std::string_view) { return 0; }
float LeadingNumberSingle(std::string_view) { return 0; }
std::int16_t LeadingNumberInteger(std::string_view) { return 0; }

}  // namespace selvane
