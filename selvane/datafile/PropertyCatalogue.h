#pragma once
// The fixed catalogue of the 44 water properties the modelling system knows,
// with the names that may be particulate and those that may be taken as
// suspended particulate matter (SPM). All comparisons are exact: same
// characters, same case, no trimming.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace selvane {

inline constexpr int PropertyCatalogueSize = 44;

// The 44 names in catalogue order (catalogue number n is index n - 1).
const std::array<std::string_view, PropertyCatalogueSize>& PropertyCatalogueNames();

// Resizes Names to 44 and stores the catalogue names in order
// (catalogue number n at index n - 1).
void ModuleGlobalData_FillPropertyNames(std::vector<std::string>& Names);

bool ModuleGlobalData_IsKnownProperty(std::string_view Name);
bool ModuleGlobalData_CanBeParticulate(std::string_view Name);
bool ModuleGlobalData_CanBeSPM(std::string_view Name);

}  // namespace selvane
