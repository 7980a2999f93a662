// Data files that once lost or hid the user's data (fixtures/hostile/): lines
// that happen to end like a tagged line, a data file that is also the erase
// log, carriage returns inside lines, files with CR line ends, and a global
// keyword that would have landed inside a block. Every check compares bytes.
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/PropertyBlockReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace selvane;

namespace {

std::string fixture(const std::string& name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "hostile" / name;
    const std::string bytes = test::readBytes(path.string());
    if (bytes.empty()) ADD_FAILURE() << "missing fixture " << path;
    return bytes;
}

std::string kw(const std::string& keyword, const std::string& value) {
    return ModuleDataHandler_BuildKeywordLine(keyword, value);
}

// The bytes without their one copy of part.
std::string without(const std::string& bytes, const std::string& part) {
    const auto at = bytes.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    EXPECT_EQ(bytes.find(part, at + 1), std::string::npos) << part;
    return at == std::string::npos ? bytes : bytes.substr(0, at) + bytes.substr(at + part.size());
}

std::vector<std::string> propertyNames() {
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    return names;
}

const std::string Plutonium = "<beginproperty>\nNAME : plutonium\n<endproperty>\n";

class HostileDataFile : public test::DataFileTest {
protected:
    // The lines of the only entry of a new log, after its date line.
    std::string loggedBlock() const {
        const std::string log = test::readBytes(logPath());
        const std::string head =
            "\nTavro Selvane LOG\n\nThis property block has been erased from file " + path + "\n";
        EXPECT_EQ(log.substr(0, head.size()), head) << log;
        const auto dateEnd = log.find('\n', head.size());
        return dateEnd == std::string::npos ? std::string() : log.substr(dateEnd + 1);
    }
};

// A line the user wrote that already ends in ten blanks and "<ErasedLine>" is
// never taken for a line of the block being erased.
TEST_F(HostileDataFile, LinesEndingLikeTaggedLinesStayWhenABlockIsErased) {
    struct Case {
        const char* fixture;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"erase-tag-on-global-line.dat", {"salinity"}},
        {"erase-tag-on-valid-end-line.dat", {"salinity"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::filesystem::remove(logPath());
        const std::string original = fixture(c.fixture);
        test::MessageRecorder recorder;
        test::writeBytes(path, original);
        EXPECT_EQ(test::readUntilClean(), 2);
        EXPECT_EQ(fileBytes(), without(original, Plutonium));
        EXPECT_EQ(loggedBlock(), "\n" + Plutonium + "\n");
        EXPECT_EQ(propertyNames(), c.names);
        EXPECT_EQ(recorder.texts().size(), 1u);
        // The next read finds a clean file: the valid block kept its end line.
        EXPECT_EQ(test::readUntilClean(), 1);
        EXPECT_EQ(fileBytes(), without(original, Plutonium));
    }
    EXPECT_EQ(GlobalText("REFERENCE_DENSITY", ""), "1027");
    EXPECT_EQ(GetSingle(ScopeBlock, "salinity", "DEFAULTVALUE", 0), 36.0f);
}

TEST_F(HostileDataFile, TheNoteLineEndingLikeATaggedLineReadsAsWritten) {
    test::MessageRecorder recorder;
    load(fixture("erase-tag-on-global-line.dat"));
    EXPECT_EQ(GlobalText("NOTE", ""), "hand-written line          <ErasedLine>");
}

// When the erase log would be the data file itself, nothing is erased: the
// entry would have gone into the data file and been overwritten with it.
TEST_F(HostileDataFile, ADataFileThatIsTheEraseLogLosesNothing) {
    enum class Kind { NamedSelvaneLog, SymbolicLink, HardLink };
    for (const Kind kind : {Kind::NamedSelvaneLog, Kind::SymbolicLink, Kind::HardLink}) {
        SCOPED_TRACE(int(kind));
        std::filesystem::remove(logPath());
        std::filesystem::remove(path);
        const std::string original = fixture("data-file-named-Selvane.log");
        const std::string dataPath = kind == Kind::NamedSelvaneLog ? logPath() : path;
        test::writeBytes(dataPath, original);
        if (kind == Kind::SymbolicLink) {
            ASSERT_EQ(::symlink(path.c_str(), logPath().c_str()), 0);
        } else if (kind == Kind::HardLink) {
            ASSERT_EQ(::link(path.c_str(), logPath().c_str()), 0);
        }
        ModuleProperty_SetDataFilePath(dataPath);

        test::MessageRecorder recorder;
        EXPECT_EQ(test::readUntilClean(), 1);
        EXPECT_EQ(test::readBytes(dataPath), original);
        ASSERT_EQ(recorder.texts().size(), 2u);
        EXPECT_EQ(recorder.texts()[1], "The erase log \"" + logPath() +
                                           "\" is the data file itself. The property block was not "
                                           "erased from the data file.");
        EXPECT_EQ(propertyNames(), std::vector<std::string>{"salinity"});
        EXPECT_EQ(std::filesystem::is_symlink(logPath()), kind == Kind::SymbolicLink);
    }
}

// A line that is not rewritten keeps every byte, its carriage returns
// included, through any number of rewrites.
TEST_F(HostileDataFile, CarriageReturnsInsideLinesSurviveEveryRewrite) {
    struct Case {
        const char* fixture;
        std::string afterErase;   // the empty block erased
        std::string afterSet;     // then a global keyword set before the others
        std::string afterRemove;  // then that keyword removed again
    };
    const std::string c3 = kw("C", "3") + "\n";
    const Case cases[] = {
        {"last-line-ends-in-cr.dat", "A : 1\nB : 2\r", c3 + "A : 1\nB : 2\r\n\n", "A : 1\nB : 2\r\n\n"},
        {"cr-cr-lf.dat", "A : 1\nB : 2\r\r\n", c3 + "A : 1\nB : 2\r\r\n\n", "A : 1\nB : 2\r\r\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        test::MessageRecorder recorder;
        load(fixture(c.fixture));
        EXPECT_EQ(fileBytes(), c.afterErase);
        EXPECT_EQ(loggedBlock(), "\n<beginproperty>\n<endproperty>\n\n");
        ModuleDataHandler_SetGlobalKeyword("C", "3");
        EXPECT_EQ(fileBytes(), c.afterSet);
        ModuleDataHandler_RemoveGlobalKeyword("C");
        EXPECT_EQ(fileBytes(), c.afterRemove);
        ModuleDataHandler_RemovePropertyBlock("none");
        EXPECT_EQ(fileBytes(), c.afterRemove);
        std::filesystem::remove(logPath());
    }
}

// Each line of an erased block goes to the log with every byte it had in the
// file, its own line end included (here a CR before a CR LF), whatever line
// end the log's own lines have. A last line without a line end gets the log's.
TEST_F(HostileDataFile, AnErasedBlockIsLoggedWithEveryByte) {
    const std::string original = fixture("cr-cr-lf-in-erased-block.dat");
    const std::string block = "<beginproperty>\nX : 1\r\r\n<endproperty>\n";
    ASSERT_EQ(original, "G : 1\n" + block);
    struct Case {
        const char* name;
        std::string data;
        std::string existingLog;  // empty: no log yet
        std::string entryEnd;     // after the entry's date line
    };
    const Case cases[] = {
        {"a new log", original, "", "\n" + block + "\n"},
        {"a log with CR LF line ends", original, "\r\nTavro Selvane LOG\r\n", "\r\n" + block + "\r\n"},
        {"the block's last line without a line end", original.substr(0, original.size() - 1), "",
         "\n" + block + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(logPath());
        if (!c.existingLog.empty()) test::writeBytes(logPath(), c.existingLog);
        test::MessageRecorder recorder;
        test::writeBytes(path, c.data);
        EXPECT_EQ(test::readUntilClean(), 2);
        EXPECT_EQ(fileBytes(), "G : 1\n");
        const std::string log = test::readBytes(logPath());
        const std::string head = c.existingLog.empty() ? "\nTavro Selvane LOG\n" : c.existingLog;
        EXPECT_EQ(log.substr(0, head.size()), head);
        const auto dateEnd = log.find('\n', log.find("  Time: "));
        ASSERT_NE(dateEnd, std::string::npos) << log;
        EXPECT_EQ(log.substr(dateEnd + 1), c.entryEnd);
    }
}

// Files saved with CR line ends (old Mac editors) are read line by line and
// keep their CR line ends when rewritten.
TEST_F(HostileDataFile, CrLineEndsAreLineEnds) {
    const std::string original = fixture("cr-only-line-ends.dat");
    test::MessageRecorder recorder;
    load(original);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(propertyNames(), std::vector<std::string>{"salinity"});
    EXPECT_EQ(GlobalText("A", ""), "1");
    EXPECT_FALSE(std::filesystem::exists(logPath()));

    ModuleDataHandler_ReplacePropertyBlock("salinity",
                                           {"<beginproperty>", "NAME : salinity", "M : 2", "<endproperty>"});
    EXPECT_EQ(fileBytes(), "A : 1\r\r<beginproperty>\rNAME : salinity\rM : 2\r<endproperty>\r\r");
    EXPECT_EQ(GetSingle(ScopeBlock, "salinity", "M", 0), 2.0f);

    // An invalid block is logged with CR line ends too, and leaves the rest as it was.
    const std::string withInvalid = "A : 1\r<beginproperty>\rNAME : plutonium\r<endproperty>\rB : 2\r";
    load(withInvalid);
    EXPECT_EQ(fileBytes(), "A : 1\rB : 2\r");
    const std::string log = test::readBytes(logPath());
    EXPECT_EQ(log.substr(0, 20), "\rTavro Selvane LOG\r\r");
    EXPECT_EQ(log.substr(log.size() - 50), "\r\r<beginproperty>\rNAME : plutonium\r<endproperty>\r\r");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 0);
}

// The sample data file saved with CR line ends reads as the LF one and takes
// the same edits, giving the same bytes with CR in place of LF.
TEST_F(HostileDataFile, TheSampleWithCrLineEndsRoundTrips) {
    const auto sample =
        std::filesystem::path(__FILE__).parent_path() / "../../../examples/WaterProperties.dat";
    const std::string lf = test::readBytes(sample.string());
    ASSERT_NE(lf.find('\n'), std::string::npos);
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    std::string cr = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');

    struct Result {
        std::vector<std::string> lines;
        std::vector<std::string> names;
        std::string bytes;
    };
    const auto edit = [&](const std::string& bytes) {
        load(bytes);
        Result result{ModuleDataHandler_Image().FileLines, propertyNames(), {}};
        if (result.names.size() < 2) return result;
        ModuleProperty_ReadPropertyBlock(result.names.front());
        ModuleDataHandler_ReplacePropertyBlock(result.names.front(), test::Records::Current().Lines());
        ModuleDataHandler_SetGlobalKeyword("REFERENCE_DENSITY", "1025");
        ModuleDataHandler_RemovePropertyBlock(result.names.back());
        result.bytes = fileBytes();
        return result;
    };
    test::MessageRecorder recorder;
    const Result fromLf = edit(lf);
    const Result fromCr = edit(cr);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_GT(fromLf.names.size(), 1u);
    EXPECT_EQ(fromCr.lines, fromLf.lines);
    EXPECT_EQ(fromCr.names, fromLf.names);
    std::string expected = fromLf.bytes;
    std::replace(expected.begin(), expected.end(), '\n', '\r');
    EXPECT_EQ(fromCr.bytes, expected);
    EXPECT_NE(fromCr.bytes, cr);
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

// A global keyword is never written where it would not be read back as one.
TEST_F(HostileDataFile, AGlobalKeywordInsideABlockIsRefused) {
    const std::string original = fixture("no-globals-unterminated-last-block.dat");
    ASSERT_EQ(::mkdir(logPath().c_str(), 0755), 0);  // nothing can be erased
    test::writeBytes(path, original);
    test::MessageRecorder recorder;
    EXPECT_EQ(test::readUntilClean(), 1);
    ASSERT_EQ(recorder.texts().size(), 2u);  // the block, and why it stays

    recorder.messages.clear();
    EXPECT_FALSE(ModuleDataHandler_SetGlobalKeyword("REFERENCE_DENSITY", "1027"));
    EXPECT_EQ(fileBytes(), original);
    ASSERT_EQ(recorder.texts().size(), 1u);
    EXPECT_EQ(recorder.texts()[0], "The data file \"" + path +
                                       "\" ends in a property block without an \"<endproperty>\" line, "
                                       "which could not be erased: REFERENCE_DENSITY would be written "
                                       "inside it. The file was left as it was.");
    EXPECT_EQ(propertyNames(), std::vector<std::string>{"salinity"});
}

// A block without an end line that could not be erased runs up to the next
// begin line. Dropping or moving the block that follows it would let it take
// in the global lines after that block: the change is refused instead.
TEST_F(HostileDataFile, ABlockChangeThatWouldPutGlobalLinesInsideABlockIsRefused) {
    const std::string original =
        "<beginproperty>\nNAME : temperature\nDEFAULTVALUE : 15\n"  // no end line
        "<beginproperty>\nNAME : salinity\n<endproperty>\n"
        "REFERENCE_DENSITY : 1027\n";
    const std::string refusal = "The data file \"" + path +
                                "\" holds a property block without an \"<endproperty>\" line, which "
                                "could not be erased: this change would put lines that stand outside "
                                "every block inside it. The file was left as it was.";
    const std::vector<std::string> salinity = {"<beginproperty>", "NAME : salinity", "M : 2",
                                               "<endproperty>"};
    struct Case {
        const char* change;
        std::function<bool()> make;
    };
    const Case cases[] = {
        {"replace", [&] { return ModuleDataHandler_ReplacePropertyBlock("salinity", salinity); }},
        {"remove",
         [&] {
             ModuleDataHandler_RemovePropertyBlock("salinity");
             return true;
         }},
    };
    ASSERT_EQ(::mkdir(logPath().c_str(), 0755), 0);  // nothing can be erased
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        test::writeBytes(path, original);
        test::MessageRecorder recorder;
        test::readUntilClean();
        recorder.messages.clear();
        const bool made = c.make();
        EXPECT_EQ(fileBytes(), original);
        ASSERT_FALSE(recorder.texts().empty());
        EXPECT_EQ(recorder.texts()[0], refusal);
        if (std::string(c.change) == "replace") {
            EXPECT_FALSE(made);
        }
        EXPECT_EQ(GlobalText("REFERENCE_DENSITY", ""), "1027");
        EXPECT_EQ(propertyNames(), std::vector<std::string>{"salinity"});
    }

    // A global keyword rewrite moves the global lines above the blocks, where
    // no block can take them in: it is made.
    test::MessageRecorder recorder;
    EXPECT_TRUE(ModuleDataHandler_SetGlobalKeyword("DENSITY_METHOD", "3"));
    EXPECT_EQ(GlobalText("DENSITY_METHOD", ""), "3");
    EXPECT_EQ(GlobalText("REFERENCE_DENSITY", ""), "1027");

    // So is a block moved from before the last block, which has no end line:
    // that block then ends where the moved one begins, as before.
    test::writeBytes(path, fixture("no-globals-unterminated-last-block.dat"));
    test::readUntilClean();
    recorder.messages.clear();
    EXPECT_TRUE(ModuleDataHandler_ReplacePropertyBlock("salinity", salinity));
    EXPECT_EQ(fileBytes(),
              "\n<beginproperty>\nNAME : temperature\nDEFAULTVALUE : 15\n"
              "\n<beginproperty>\nNAME : salinity\nM : 2\n<endproperty>\n\n");
    EXPECT_EQ(GetSingle(ScopeBlock, "salinity", "M", 0), 2.0f);
}

TEST_F(HostileDataFile, AValueThatWouldBreakItsLineIsRefused) {
    const std::string original = "G : 1\n<beginproperty>\nNAME : salinity\n<endproperty>\n";
    const char* const values[] = {"a<beginproperty>b", "a\nb", "a\rb"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        load(original);
        test::MessageRecorder recorder;
        EXPECT_FALSE(ModuleDataHandler_SetGlobalKeyword("BOXFLUXES", value));
        EXPECT_EQ(fileBytes(), original);
        ASSERT_EQ(recorder.texts().size(), 1u);
        EXPECT_EQ(recorder.texts()[0],
                  "The value of BOXFLUXES holds a line break or \"<beginproperty>\", "
                  "which a keyword line of the data file \"" +
                      path + "\" cannot hold. The file was left as it was.");
    }
    // On an empty file too.
    load("");
    test::MessageRecorder recorder;
    EXPECT_FALSE(ModuleDataHandler_SetGlobalKeyword("BOXFLUXES", "a<beginproperty>"));
    EXPECT_EQ(fileBytes(), "");
}

}  // namespace
