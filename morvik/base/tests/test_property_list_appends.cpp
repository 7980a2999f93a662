// AddPropList called by a caller of its own. A test program apart from the
// other property-list tests: the entries appended here stay in the list for
// the life of the process, and the first append must find the list unbuilt.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "base/GlobalData.h"

namespace {

using namespace morvik;

std::int32_t IdentifierOf(const std::string& name) {
    std::int32_t identifier = -1;
    EXPECT_TRUE(CheckPropertyName(name, &identifier)) << name;
    return identifier;
}

std::string NameOf(std::int32_t identifier) {
    std::string name = "unchanged";
    std::int32_t stat = 1;
    GetPropertyName(identifier, name, stat);
    EXPECT_EQ(stat, 0) << identifier;
    return name;
}

// The built entries answer as they did after construction.
void ExpectTheBuiltList() {
    EXPECT_EQ(IdentifierOf("temperature"), 1);
    EXPECT_EQ(IdentifierOf("salinity"), 2);
    EXPECT_EQ(IdentifierOf("O2_o"), 10047);
    EXPECT_EQ(NameOf(2), "salinity");
    EXPECT_EQ(NameOf(117), "dissolved contaminant");
    EXPECT_FALSE(CheckPropertyName("No name"));
}

TEST(PropertyListAppends, AppendsAreFoundAndALastCallRemovesNothing) {
    // An append before the list is built goes after its 109 entries.
    std::int32_t count = 0;
    AddPropList(200, "sea ice", count);
    EXPECT_EQ(count, 110);
    EXPECT_EQ(PropertyListCount(), 110);
    EXPECT_EQ(IdentifierOf("sea ice"), 200);
    EXPECT_EQ(NameOf(200), "sea ice");
    ExpectTheBuiltList();

    // A last call after construction adds and removes nothing.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        AddPropList(-9999999, "No name", count, true);
        EXPECT_EQ(count, 110);
        EXPECT_EQ(PropertyListCount(), 110);
        ExpectTheBuiltList();
        EXPECT_EQ(IdentifierOf("sea ice"), 200);
    }

    // Appends after construction, each followed by a last call: the name is
    // taken as a 128-character field (trailing blanks do not count, the rest
    // is cut).
    const std::string longName(140, 'x');
    AddPropList(201, "suspended sand   ", count);
    AddPropList(-9999999, "No name", count, true);
    AddPropList(202, longName, count);
    AddPropList(-9999999, "No name", count, true);
    EXPECT_EQ(count, 112);
    EXPECT_EQ(PropertyListCount(), 112);
    EXPECT_EQ(IdentifierOf("suspended sand"), 201);
    EXPECT_EQ(NameOf(202), longName.substr(0, 128));
    EXPECT_EQ(IdentifierOf(longName.substr(0, 128)), 202);
    EXPECT_FALSE(CheckPropertyName(longName));
    ExpectTheBuiltList();

    // A name or an identifier the list already holds is not added again.
    AddPropList(300, "salinity", count);
    AddPropList(2, "brine", count);
    AddPropList(301, "sea ice", count);
    EXPECT_EQ(count, 112);
    EXPECT_EQ(PropertyListCount(), 112);
    EXPECT_FALSE(CheckPropertyName("brine"));
    std::string name = "unchanged";
    std::int32_t stat = 0;
    GetPropertyName(300, name, stat);
    EXPECT_EQ(stat, -99);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(IdentifierOf("sea ice"), 200);
    ExpectTheBuiltList();
}

}  // namespace
