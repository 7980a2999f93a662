// The read boundary of the browser's work on a file, in the helper program and
// (without it) in the library: the file is open exactly while the work runs,
// and a fatal stop or a lack of memory anywhere inside comes back as the
// outcome, with nothing left open, instead of ending the process.

#include "base/RunTimeUnits.h"
#include "base/testsupport/ScratchDirectory.h"
#include "filework/HelperAnswer.h"
#include "filework/HelperTasks.h"
#include "filework/MemoryRoom.h"
#include "filework/OpenedForReading.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "window/tests/support/FixtureFile.h"

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace morvik;
using morvik::test::FileIdOpen;
using morvik::test::FixtureFile;
using morvik::test::ScratchDirectory;

const std::string HostileFixtures = MORVIK_HOSTILE_FIXTURES;

class Boundary : public testing::Test {
protected:
    void SetUp() override {
        file_ = dir_.File("results.hdf");
        FixtureFile f(file_);
        f.addDataSet("ds", {3}, f.addGroup("G"));
    }

    ScratchDirectory dir_;
    std::string file_;
};

TEST_F(Boundary, TheFileIsOpenForTheWorkOnly) {
    std::int32_t fileId = -1, sdId = -1, ready = 0;
    const ReadingOutcome outcome =
        WithFileOpenedForReading(file_ + "  ", [&](const OpenedForReading& opened) {
            ReadyHDFObj(opened.Instance(), ready);
            fileId = opened.FileID();
            sdId = opened.SDID();
            EXPECT_TRUE(FileIdOpen(fileId));
            EXPECT_EQ(fileId, opened.Instance()->FileID);
            EXPECT_EQ(sdId, opened.Instance()->SDID);
            EXPECT_EQ(SDnametoindex(sdId, "ds"), 0);
        });
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::Done);
    EXPECT_EQ(ready, 9);  // idle
    EXPECT_FALSE(FileIdOpen(fileId));
}

TEST_F(Boundary, AStopInTheWorkComesBackWithTheModulesLines) {
    std::int32_t fileId = -1;
    bool returnedFromStop = false;
    const ReadingOutcome outcome = WithFileOpenedForReading(file_, [&](const OpenedForReading& opened) {
        fileId = opened.FileID();
        Write_Lock(opened.Instance());
        Write_Lock(opened.Instance());  // misuse: a fatal stop
        returnedFromStop = true;
    });
    EXPECT_FALSE(returnedFromStop);
    EXPECT_FALSE(FileIdOpen(fileId));  // the instance was abandoned and its file closed
    ASSERT_EQ(outcome.kind, ReadingOutcome::Kind::Stopped);
    ASSERT_TRUE(outcome.stop);
    EXPECT_EQ(outcome.stop->Message(),
              "Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.\n"
              "Subroutine Write_Lock; module ModuleHDFOutput. ERR02.");
}

TEST_F(Boundary, AFileThatCannotBeOpenedRunsNoWork) {
    bool ran = false;
    const ReadingOutcome outcome =
        WithFileOpenedForReading(dir_.File("missing.hdf"), [&](const OpenedForReading&) { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_EQ(outcome.kind, ReadingOutcome::Kind::Stopped);
    EXPECT_EQ(outcome.stop->StopText(), "");
    EXPECT_FALSE(outcome.stop->LibraryReason().empty());

    // The boundary is gone with the call: the next piece of work opens its
    // own instance and succeeds.
    EXPECT_EQ(WithFileOpenedForReading(file_, [](const OpenedForReading&) {}).kind,
              ReadingOutcome::Kind::Done);
}

TEST_F(Boundary, ALackOfMemoryComesBackAsTheOutcome) {
    const struct {
        const char* what;
        std::function<void()> fail;
        std::size_t bytesNeeded;
    } cases[] = {
        {"refused by the memory check", [] { CheckMemoryRoom(std::size_t{1} << 62); }, std::size_t{1} << 62},
        {"an allocation that fails", [] { throw std::bad_alloc(); }, 0},
        {"more elements than a container holds",
         [] { std::vector<double>(std::vector<double>().max_size() + 1); }, 0},
    };
    for (const auto& c : cases) {
        std::int32_t fileId = -1;
        const ReadingOutcome outcome = WithFileOpenedForReading(file_, [&](const OpenedForReading& opened) {
            fileId = opened.FileID();
            c.fail();
        });
        EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::OutOfMemory) << c.what;
        EXPECT_EQ(outcome.bytesNeeded, c.bytesNeeded) << c.what;
        EXPECT_FALSE(FileIdOpen(fileId)) << c.what;
    }
}

TEST_F(Boundary, TheWholeNeedOfAReadIsCheckedBeforeItsArrayIsMade) {
    // The 3 values of ds, with more in this process and what other processes
    // take for the same work beside them: more than any machine has.
    HelperResult tree;
    ASSERT_EQ(RunHelperRequest(ListTreeRequest(file_), tree).kind, ReadingOutcome::Kind::Done);
    ASSERT_EQ(tree.listing.nodes.size(), std::size_t(2));
    const HelperRequest request = ReadValuesRequest(file_, *tree.listing.nodes[1].record);
    const BytesBeside beside{.here = 1000, .elsewhere = std::size_t{1} << 60};
    HelperResult result;
    const ReadingOutcome outcome = RunHelperRequest(request, result, beside);
    ASSERT_EQ(outcome.kind, ReadingOutcome::Kind::OutOfMemory);
    // The array, into which the reader puts the float32 values as stored: 4
    // bytes a value.
    EXPECT_EQ(outcome.bytesNeeded, beside.elsewhere + beside.here + 3 * 4);
    ASSERT_TRUE(outcome.bytesFree);
    EXPECT_LT(*outcome.bytesFree, beside.elsewhere);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result.values));
    // Without it, the same read is done.
    EXPECT_EQ(RunHelperRequest(request, result).kind, ReadingOutcome::Kind::Done);
    EXPECT_EQ(ValuesOf(result.values).size(), std::size_t(3));
}

// The export's read of the data set of 10^8 doubles, done in this process as
// the library does it when its helper is not there (with the export's
// block beside it), under an address space of 1.1 GB: its array would fit,
// not with the reader's conversion buffer beside it. Exits with 0 when that
// is the outcome, with nothing read.
[[noreturn]] void ReadBigInLimitedProcess(const std::string& file) {
    HelperResult tree;
    if (RunHelperRequest(ListTreeRequest(file), tree).kind != ReadingOutcome::Kind::Done ||
        tree.listing.nodes.size() != 2)
        std::exit(2);
    const T_HDFItem& big = *tree.listing.nodes[1].record;

    const rlimit limit{1'100'000'000, 1'100'000'000};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::exit(3);
    const HelperRequest request = ReadValuesRequest(file, big);
    HelperResult result;
    const ReadingOutcome outcome = RunHelperRequest(request, result, {.here = ExportBlockBytes(request)});
    // The array and the conversion buffer (the values land in the array as
    // stored): 12 bytes a value, and the block, asked for whole before the
    // array is made.
    const bool said = outcome.kind == ReadingOutcome::Kind::OutOfMemory &&
                      outcome.bytesNeeded == 1'200'000'000 + FreeFormatBlockSize && outcome.bytesFree &&
                      *outcome.bytesFree < 1'100'000'000 &&
                      std::holds_alternative<std::monostate>(result.values);
    std::exit(said ? 0 : 1);
}

TEST(BoundaryUnderAnAddressSpaceLimit, TenToTheEightDoublesAreTooManyNotAnAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadBigInLimitedProcess(HostileFixtures + "/float64-10000x10000-declared.hdf"),
                testing::ExitedWithCode(0), "");
}

}  // namespace
