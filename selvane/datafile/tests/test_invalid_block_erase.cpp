// Invalid blocks that the read erases: a block whose "<endproperty>" line was
// lost in front of another block must leave the next block standing, and the
// erase log must tell the truth when a block could not be erased.
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"

using namespace selvane;

namespace {

const std::string Salinity = "<beginproperty>\nNAME : salinity\nM : 2\n<endproperty>\n";
const std::string BrokenTemperature = "<beginproperty>\nNAME : temperature\nDEFAULTVALUE : 15\n";

class InvalidBlockErase : public test::DataFileTest {};

TEST_F(InvalidBlockErase, TheNextBlockStaysAndTheBrokenOneIsLogged) {
    test::MessageRecorder recorder;
    load("G : 1\n" + BrokenTemperature + Salinity);
    ASSERT_EQ(recorder.texts().size(), 1u);
    EXPECT_EQ(recorder.texts()[0],
              "The property block that begins on line 2 has no \"<endproperty>\" line. Its lines "
              "up to the next \"<beginproperty>\" line (line 5) will be erased. Please see Log file.");
    EXPECT_EQ(fileBytes(), "G : 1\n" + Salinity);
    EXPECT_NE(test::readBytes(logPath()).find("\n\n" + BrokenTemperature + "\n"), std::string::npos);

    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"salinity"});
    std::int16_t m = 0, found = 0;
    GetData(&m, nullptr, nullptr, "M", DataDefault(0.0), ScopeBlock, "salinity", found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(m, 2);
}

TEST_F(InvalidBlockErase, RewritingTheBlockBeforeKeepsTheNextOne) {
    test::MessageRecorder recorder;
    const std::string oxygen = "<beginproperty>\nNAME : oxygen\n<endproperty>\n";
    load(oxygen + BrokenTemperature + Salinity);
    ModuleDataHandler_ReplacePropertyBlock("oxygen", {"<beginproperty>", "NAME : oxygen", "<endproperty>"});
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"salinity", "oxygen"}));
    EXPECT_NE(fileBytes().find(Salinity), std::string::npos);
}

TEST_F(InvalidBlockErase, ALineWithBothTagsIsStillOneLineBlock) {
    test::MessageRecorder recorder;
    load("<beginproperty> NAME : oxygen <endproperty>\n" + Salinity);
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    // The one-line block has no inner line, so it has no valid name.
    EXPECT_EQ(names, std::vector<std::string>{"salinity"});
    EXPECT_EQ(fileBytes(), Salinity);
}

// An invalid block that cannot be erased because the data file cannot be
// written: the log entry, which says the block was erased, is followed by
// the reason why it was not, and the data file is unchanged.
TEST_F(InvalidBlockErase, TheLogTellsWhenTheBlockCouldNotBeErased) {
    test::MessageRecorder recorder;
    const std::string big = "G : " + std::string(20000, 'x') + "\n";
    const std::string original = big + "<beginproperty>\nNAME : plutonium\n<endproperty>\n";
    test::writeBytes(path, original);
    {
        test::FileSizeLimit limit(4096);  // the log entry fits, the data file does not
        test::readUntilClean();
    }
    EXPECT_EQ(fileBytes(), original);
    const std::string failure = "The file \"" + path +
                                "\" could not be written. The property block was not erased "
                                "from the data file.";
    ASSERT_EQ(recorder.texts().size(), 2u);
    EXPECT_EQ(recorder.texts()[1], failure);
    const std::string log = test::readBytes(logPath());
    EXPECT_NE(log.find("NAME : plutonium\n<endproperty>\n\n" + failure + "\n\n"), std::string::npos) << log;
}

}  // namespace
