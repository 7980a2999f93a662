/*
 * Checks the process-wide data in GlobalData: the file index name built from a folder path, and
 * the property table that maps names to integer identifiers and back. SetFileIndexPath changes
 * state that FileIndexName reads later, so the first test sets the path to empty again before
 * testing other paths. CheckPropertyName and GetPropertyName are checked to invert each other over
 * every identifier, and ConstructPropList is checked to leave the table's size unchanged when
 * called again.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/GlobalData.h"

namespace {

TEST(GlobalData, FileIndexNameFromAFolderPath) {
    EXPECT_EQ(morvik::FileIndexName(), "nomfich.dat");
    morvik::SetFileIndexPath("    ");
    // An all-blank path and an empty path both give the bare file name, with no leading "/".
    morvik::SetFileIndexPath("");
    EXPECT_EQ(morvik::FileIndexName(), "nomfich.dat");
    // Trailing blanks of the folder are trimmed, and one "/" is always added, even after a path
    // that already ends in a separator.
    morvik::SetFileIndexPath("results   ");
    EXPECT_EQ(morvik::FileIndexName(), "results/nomfich.dat");
    morvik::SetFileIndexPath("  /data/run/");  // leading blanks and separators stay as given
    EXPECT_EQ(morvik::FileIndexName(), "  /data/run//nomfich.dat");
    // A long path is kept whole, not cut at 128 characters.
    std::string longPath = "/scratch";
    while (longPath.size() < 300) longPath += "/a folder with a long name";
    morvik::SetFileIndexPath(longPath);
    EXPECT_EQ(morvik::FileIndexName(), longPath + "/nomfich.dat");
}

// The lookup is case-sensitive and counts leading blanks; only trailing blanks are ignored. On a
// miss the identifier keeps its sentinel 555, so a failed lookup never writes it.
TEST(GlobalData, LooksNamesUpExactlyButForTrailingBlanks) {
    struct Case {
        const char* name;
        bool found;
        std::int32_t identifier;  // 555: left as it was
    };
    const Case cases[] = {
        {"salinity", true, 2},         {"salinity      ", true, 2}, {"Salinity", false, 555},
        {" salinity", false, 555},     {"No name", false, 555},     {"", false, 555},
        {"fecal coliforms", true, 25}, {"velocity W", true, 114},   {"particulated ammonia", true, 30},
        {"grossprod", true, 50},       {"O2_o", true, 10047},       {"dissolved contaminant", true, 117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t identifier = 555;
        EXPECT_EQ(morvik::CheckPropertyName(c.name, &identifier), c.found);
        EXPECT_EQ(identifier, c.identifier);
    }
    // The identifier pointer may be left out when only the yes-or-no answer is wanted.
    EXPECT_TRUE(morvik::CheckPropertyName("temperature"));
}

TEST(GlobalData, GivesTheNameOfEveryIdentifierAndNoOther) {
    // The identifiers come in four ranges: 1-41, 50-53, 101-117 and 10001-10047. That is 41 + 4 +
    // 17 + 47 = 109, the table size checked in TheListIsBuiltOnce.
    std::vector<std::int32_t> identifiers;
    for (std::int32_t id = 1; id <= 41; ++id) identifiers.push_back(id);
    for (std::int32_t id = 50; id <= 53; ++id) identifiers.push_back(id);
    for (std::int32_t id = 101; id <= 117; ++id) identifiers.push_back(id);
    for (std::int32_t id = 10001; id <= 10047; ++id) identifiers.push_back(id);
    for (const std::int32_t id : identifiers) {
        SCOPED_TRACE(id);
        std::string name = "unchanged";
        std::int32_t stat = 1;
        morvik::GetPropertyName(id, name, stat);
        // stat must be reset from 1 to 0 on success, so ASSERT stops at the first identifier that
        // has no name.
        ASSERT_EQ(stat, 0);
        std::int32_t back = 0;
        EXPECT_TRUE(morvik::CheckPropertyName(name, &back));
        EXPECT_EQ(back, id);
    }
    std::string name;
    std::int32_t stat = 0;
    morvik::GetPropertyName(117, name, stat);
    EXPECT_EQ(name, "dissolved contaminant");
    EXPECT_EQ(stat, 0);
    // An unknown identifier sets stat to -99 and leaves the caller's name untouched; both sides of
    // each range, plus 0 and a large negative value, are tried.
    for (const std::int32_t unknown : {42, -9999999, 0, 10048}) {
        SCOPED_TRACE(unknown);
        name = "unchanged";
        morvik::GetPropertyName(unknown, name, stat);
        EXPECT_EQ(stat, -99);
        EXPECT_EQ(name, "unchanged");
    }
}

TEST(GlobalData, TheListIsBuiltOnce) {
    morvik::ConstructPropList();
    // A second ConstructPropList must not add entries again: the count stays 109, and lookups
    // still work afterwards.
    morvik::ConstructPropList();
    EXPECT_EQ(morvik::PropertyListCount(), 109);
    std::int32_t identifier = 0;
    EXPECT_TRUE(morvik::CheckPropertyName("shear velocity", &identifier));
    EXPECT_EQ(identifier, 115);
    EXPECT_EQ(morvik::PropertyListCount(), 109);
}

}  // namespace
