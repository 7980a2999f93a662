#include "datafile/PropertyCatalogue.h"

#include <algorithm>

namespace selvane {
namespace {

constexpr std::array<std::string_view, PropertyCatalogueSize> catalogue = {
    "temperature",
    "salinity",
    "phytoplankton",
    "zooplankton",
    "particulate organic phosphorus",
    "dissolved refractory organic phosphorus",
    "dissolved non-refractory organic phosphorus",
    "inorganic phosphorus",
    "particulate organic nitrogen",
    "dissolved refractory organic nitrogen",
    "dissolved non-refractory organic nitrogen",
    "ammonia",
    "nitrate",
    "nitrite",
    "biochemical oxygen demand",
    "oxygen",
    "cohesive sediment",
    "fecal coliforms",
    "oil",
    "ciliate",
    "bacteria",
    "particulate arsenic",
    "dissolved arsenic",
    "larvae",
    "age",
    "fish",
    "fishfood",
    "macro algae",
    "microphytobenthos",
    "particulated ammonia",
    "particulated refractory organic nitrogen",
    "nitrogen gas",
    "heterotrophic microorganism carbon",
    "heterotrophic microorganism nitrogen",
    "anaerobic microorganism carbon",
    "anaerobic microorganism nitrogen",
    "autotrophic microorganism carbon",
    "autotrophic microorganism nitrogen",
    "particulate organic carbon",
    "particulated refractory organic carbon",
    "generic property",
    "particulate contaminant",
    "dissolved contaminant",
    "sediment",
};

constexpr std::array<std::string_view, 15> particulateCapable = {
    "particulate organic phosphorus",
    "particulate organic nitrogen",
    "cohesive sediment",
    "particulate arsenic",
    "particulated ammonia",
    "particulated refractory organic nitrogen",
    "heterotrophic microorganism carbon",
    "heterotrophic microorganism nitrogen",
    "anaerobic microorganism carbon",
    "anaerobic microorganism nitrogen",
    "autotrophic microorganism carbon",
    "autotrophic microorganism nitrogen",
    "particulate organic carbon",
    "particulated refractory organic carbon",
    "particulate contaminant",
};

constexpr std::array<std::string_view, 7> spmCapable = {
    "phytoplankton",
    "zooplankton",
    "particulate organic nitrogen",
    "particulate organic phosphorus",
    "larvae",
    "cohesive sediment",
    "generic property",
};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::array<std::string_view, PropertyCatalogueSize>& PropertyCatalogueNames() { return catalogue; }

void ModuleGlobalData_FillPropertyNames(std::vector<std::string>& Names) {
    Names.assign(catalogue.begin(), catalogue.end());
}

bool ModuleGlobalData_IsKnownProperty(std::string_view Name) { return contains(catalogue, Name); }

bool ModuleGlobalData_CanBeParticulate(std::string_view Name) { return contains(particulateCapable, Name); }

bool ModuleGlobalData_CanBeSPM(std::string_view Name) { return contains(spmCapable, Name); }

}  // namespace selvane
