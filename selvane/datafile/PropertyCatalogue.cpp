/*
 * Holds a fixed table of property names, each with two yes/no traits, and answers questions about
 * a name by searching that table for an exact match. A second array of just the names is built
 * from the table when compiling, so the two always agree, and catalogue number n sits at index n -
 * 1 in both. Every trait query goes through find, so a name that is not in the table gets false
 * for each trait instead of an error.
 */
#include "datafile/PropertyCatalogue.h"

#include <algorithm>

namespace selvane {
namespace {

// Each name views a string literal in the table, so it stays valid for the whole run.
struct CatalogueEntry {
    std::string_view name;
    bool particulate;  // may be particulate
    bool spm;          // may be taken as suspended particulate matter
};

// The catalogue in its order, each name with what it may be.
constexpr std::array<CatalogueEntry, PropertyCatalogueSize> catalogue = {{
    {"temperature", false, false},
    {"salinity", false, false},
    {"phytoplankton", false, true},
    {"zooplankton", false, true},
    {"particulate organic phosphorus", true, true},
    {"dissolved refractory organic phosphorus", false, false},
    {"dissolved non-refractory organic phosphorus", false, false},
    {"inorganic phosphorus", false, false},
    {"particulate organic nitrogen", true, true},
    {"dissolved refractory organic nitrogen", false, false},
    {"dissolved non-refractory organic nitrogen", false, false},
    {"ammonia", false, false},
    {"nitrate", false, false},
    {"nitrite", false, false},
    {"biochemical oxygen demand", false, false},
    {"oxygen", false, false},
    {"cohesive sediment", true, true},
    {"fecal coliforms", false, false},
    {"oil", false, false},
    {"ciliate", false, false},
    {"bacteria", false, false},
    {"particulate arsenic", true, false},
    {"dissolved arsenic", false, false},
    {"larvae", false, true},
    {"age", false, false},
    {"fish", false, false},
    {"fishfood", false, false},
    {"macro algae", false, false},
    {"microphytobenthos", false, false},
    {"particulated ammonia", true, false},
    {"particulated refractory organic nitrogen", true, false},
    {"nitrogen gas", false, false},
    {"heterotrophic microorganism carbon", true, false},
    {"heterotrophic microorganism nitrogen", true, false},
    {"anaerobic microorganism carbon", true, false},
    {"anaerobic microorganism nitrogen", true, false},
    {"autotrophic microorganism carbon", true, false},
    {"autotrophic microorganism nitrogen", true, false},
    {"particulate organic carbon", true, false},
    {"particulated refractory organic carbon", true, false},
    {"generic property", false, true},
    {"particulate contaminant", true, false},
    {"dissolved contaminant", false, false},
    {"sediment", false, false},
}};

// Copies each entry's name in table order, so names[i] and catalogue[i] always hold the same name,
// and no names need listing twice.
constexpr std::array<std::string_view, PropertyCatalogueSize> catalogueNames = [] {
    std::array<std::string_view, PropertyCatalogueSize> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = catalogue[i].name;
    return names;
}();

// Linear search over the 44 entries, comparing byte for byte; it returns the matching entry, or
// nullptr for any name that is absent.
const CatalogueEntry* find(std::string_view name) {
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [name](const CatalogueEntry& e) { return e.name == name; });
    return entry == catalogue.end() ? nullptr : &*entry;
}

}  // namespace

// The array is a static constant, so the returned reference stays valid for the program's life.
const std::array<std::string_view, PropertyCatalogueSize>& PropertyCatalogueNames() { return catalogueNames; }

void ModuleGlobalData_FillPropertyNames(std::vector<std::string>& Names) {
    // assign drops whatever Names held, leaving exactly 44 strings copied from the views.
    Names.assign(catalogueNames.begin(), catalogueNames.end());
}

// Matching is exact, so "Temperature" or "temperature " is unknown.
bool ModuleGlobalData_IsKnownProperty(std::string_view Name) { return find(Name) != nullptr; }

bool ModuleGlobalData_CanBeParticulate(std::string_view Name) {
    const CatalogueEntry* entry = find(Name);
    // For example, "cohesive sediment" gives true here and in CanBeSPM, while "particulate
    // arsenic" gives true here but false there.
    return entry && entry->particulate;
}

bool ModuleGlobalData_CanBeSPM(std::string_view Name) {
    const CatalogueEntry* entry = find(Name);
    return entry && entry->spm;
}

}  // namespace selvane
