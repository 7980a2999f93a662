/*
 * Tests the property-name catalogue: filling a list with the forty-four names in a fixed order,
 * exact-match lookup of a name, and the two capability checks for particulate and suspended-matter
 * properties. Each is checked against names and counts fixed in the tests.
 */
#include "datafile/PropertyCatalogue.h"

#include <gtest/gtest.h>

#include <set>

using namespace selvane;

TEST(PropertyCatalogue, FillsTheFortyFourNamesInOrder) {
    std::vector<std::string> names{"left over"};
    // The list starts with one entry, so a size of 44 afterwards shows the fill replaces the
    // contents; had it appended, the size would be 45.
    ModuleGlobalData_FillPropertyNames(names);
    ASSERT_EQ(names.size(), 44u);
    EXPECT_EQ(names.front(), "temperature");
    EXPECT_EQ(names[1], "salinity");
    EXPECT_EQ(names[15], "oxygen");
    EXPECT_EQ(names[40], "generic property");
    EXPECT_EQ(names.back(), "sediment");
    // A set drops repeats, so its size of 44 proves no name appears twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 44u);
    for (const auto& name : names) EXPECT_TRUE(ModuleGlobalData_IsKnownProperty(name)) << name;
}

TEST(PropertyCatalogue, ComparesExactly) {
    for (const char* name : {"", "Temperature", " temperature", "temperature ", "sediments"})
        EXPECT_FALSE(ModuleGlobalData_IsKnownProperty(name)) << '"' << name << '"';
}

TEST(PropertyCatalogue, SubListsAreCatalogueNames) {
    int particulate = 0;
    int spm = 0;
    // Summing the bool results over every catalogue name pins how many names each check accepts:
    // 15 for particulate and 7 for suspended matter.
    for (const auto name : PropertyCatalogueNames()) {
        particulate += ModuleGlobalData_CanBeParticulate(name);
        spm += ModuleGlobalData_CanBeSPM(name);
    }
    EXPECT_EQ(particulate, 15);
    EXPECT_EQ(spm, 7);
}

TEST(PropertyCatalogue, Capabilities) {
    struct Case {
        const char* name;
        bool particulate;
        bool spm;
    };
    for (const Case& c :
         {Case{"sediment", false, false}, Case{"cohesive sediment", true, true},
          Case{"dissolved contaminant", false, false}, Case{"particulate organic nitrogen", true, true},
          Case{"particulate organic phosphorus", true, true}, Case{"particulate contaminant", true, false},
          Case{"phytoplankton", false, true}, Case{"generic property", false, true},
          Case{"oxygen", false, false}, Case{"", false, false}, Case{"Cohesive sediment", false, false}}) {
        // The empty and capitalised names show both checks reject any name that does not match
        // exactly.
        EXPECT_EQ(ModuleGlobalData_CanBeParticulate(c.name), c.particulate) << c.name;
        EXPECT_EQ(ModuleGlobalData_CanBeSPM(c.name), c.spm) << c.name;
    }
}
