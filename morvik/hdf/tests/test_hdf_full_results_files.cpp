// Results files written until HDF4's reference numbers run short: a new file
// and a file opened again and again to add take data sets until their close
// would no longer fit, the next write is refused, and the file then closes
// whole, with every data set written before.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ReferenceNumberChecks.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::ExpectScalarsReadBack;
using morvik::test::HighestReferenceIn;
using morvik::test::OpenInstance;
using morvik::test::StopLines;
using morvik::test::StopOf;
using morvik::test::WriteScalar;

class FullResultsFiles : public morvik::test::ResultsFileTest {};

// Scalar data sets into one group of a new file until one is refused: the
// refusal says why and stops as the data-set writer does when HDF4 refuses a
// data set; the caller's close then keeps every data set written before
// (read back for rank 1: opening a full file takes HDF4 a while).
TEST_F(FullResultsFiles, ANewFileTakesDataSetsUntilItsCloseWouldNotFit) {
    struct Case {
        int rank;
        int accepted;
    };
    for (const Case c : {Case{1, 3555}, Case{2, 3199}, Case{3, 2908}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        const std::string path = Path("rank" + std::to_string(c.rank) + ".hdf");
        OpenInstance file(path, HDFAccessCreate);
        int written = 0;
        const auto stop = StopOf([&] {
            for (; written <= c.accepted; ++written) WriteScalar(file.obj, c.rank, written, "Field");
        });
        ASSERT_TRUE(stop);
        EXPECT_EQ(written, c.accepted);
        EXPECT_EQ(
            StopLines(*stop),
            (std::vector<std::string>{
                "HDFWriteScalar" + std::to_string(c.rank) + "D writes nothing: " + path + " holds " +
                    std::to_string(c.accepted) + " data sets, as many as HDF4's reference numbers allow",
                "istat error - WriteSDS" + std::to_string(c.rank) + "D - ModuleHDFOutPut - Error 1"}));
        EXPECT_LE(HDFReferencesAtClose(*file.obj), HDFReferenceLimit);

        std::int32_t ready = 0, stat = -1;
        ReadyHDFObj(file.obj, ready);
        EXPECT_EQ(ready, ReadyCodes.Idle);
        HDFCloseFile(file.obj, &stat);
        EXPECT_EQ(stat, 0);
        EXPECT_LE(HighestReferenceIn(path), HDFReferenceLimit);
        if (c.rank == 1) ExpectScalarsReadBack(path, c.accepted);
    }
}

// A file opened again and again to add one data set each time: each close
// describes every data set again, so the file is refused long before it holds
// as many as a new file takes; after the refusal it closes whole.
TEST_F(FullResultsFiles, AFileOpenedToAddCostsItsWholeDescriptionEachTime) {
    struct Case {
        int dataSets;
        int reopenings;
    };
    for (const Case c : {Case{100, 33}, Case{1000, 2}}) {
        SCOPED_TRACE(std::to_string(c.dataSets) + " data sets");
        const std::string path = Path("reopened" + std::to_string(c.dataSets) + ".hdf");
        {
            OpenInstance file(path, HDFAccessCreate);
            for (int n = 0; n < c.dataSets; ++n) WriteScalar(file.obj, 1, n, "Field");
        }
        int added = 0;
        for (; added <= c.reopenings; ++added) {
            OpenInstance file(path, HDFAccessReadWrite);
            const auto stop = StopOf([&] { WriteScalar(file.obj, 1, c.dataSets + added, "Field"); });
            std::int32_t stat = -1;
            HDFCloseFile(file.obj, &stat);
            EXPECT_EQ(stat, 0);
            if (stop) {
                EXPECT_EQ(StopLines(*stop).back(), "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1");
                break;
            }
        }
        EXPECT_EQ(added, c.reopenings);
        EXPECT_LE(HighestReferenceIn(path), HDFReferenceLimit);
        ExpectScalarsReadBack(path, c.dataSets + added);
    }
}

}  // namespace
