// The sample data file that the repository ships reads clean and is already
// in the form the rewrites produce.
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFileRewrite.h"

using namespace selvane;
using selvane::test::DataFileTest;

TEST_F(DataFileTest, ExampleFileReadsCleanAndSurvivesARewriteUnchanged) {
    const std::string example = test::readBytes(SELVANE_EXAMPLE_FILE);
    ASSERT_FALSE(example.empty());
    test::MessageRecorder recorder;
    load(example);
    EXPECT_TRUE(recorder.messages.empty());

    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"temperature", "salinity", "nitrate", "ammonia",
                                               "cohesive sediment"}));
    std::string units;
    float density = 0;
    std::int16_t found = 0;
    GetData(nullptr, nullptr, &units, "UNITS", "", ScopeBlock, "temperature", found);
    EXPECT_EQ(units,
              "\xBA"
              "C");
    GetData(nullptr, &density, nullptr, "REFERENCE_DENSITY", 0, ScopeGlobal, "", found);
    EXPECT_EQ(density, 1027);
    EXPECT_TRUE(ModuleDataHandler_IsKeywordOnAnywhere("TIME_SERIE"));

    ModuleDataHandler_SetGlobalKeyword("REFERENCE_DENSITY", "1027");
    EXPECT_EQ(fileBytes(), example);
    EXPECT_TRUE(recorder.messages.empty());
}
