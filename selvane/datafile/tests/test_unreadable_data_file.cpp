// A data-file path that names no readable file (here a folder): every change
// is refused with a message that says why, and nothing is written there.
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFileRewrite.h"

#include <filesystem>

using namespace selvane;

namespace {

class UnreadableDataFile : public test::DataFileTest {};

TEST_F(UnreadableDataFile, AFolderIsNeverWrittenAndTheRefusalSaysItCouldNotBeRead) {
    const std::string folderPath = folder + "data";
    std::filesystem::create_directory(folderPath);
    ModuleProperty_SetDataFilePath(folderPath);
    test::MessageRecorder recorder;
    test::readUntilClean();
    EXPECT_FALSE(ModuleDataHandler_SetGlobalKeyword("G", "1"));
    EXPECT_FALSE(ModuleDataHandler_ReplacePropertyBlock(
        "oxygen", {"<beginproperty>", "NAME : oxygen", "<endproperty>"}));
    EXPECT_TRUE(std::filesystem::is_directory(folderPath));
    EXPECT_TRUE(std::filesystem::is_empty(folderPath));
    const std::vector<std::string> expected = {
        "\"" + folderPath + "\" is not a file. The water properties data file could not be read.",
        "The data file \"" + folderPath + "\" could not be read, so it is not changed.",
        "The data file \"" + folderPath + "\" could not be read, so it is not changed.",
    };
    EXPECT_EQ(recorder.texts(), expected);
}

}  // namespace
