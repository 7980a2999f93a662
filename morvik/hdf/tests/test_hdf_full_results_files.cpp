// Results files written until HDF4's reference numbers run short: a new file
// takes the calls of each guarded routine until its close would no longer
// fit, the next call is refused, and the file then closes whole, with
// everything written before; a file opened again and again to add does the
// same. The last call is reckoned with what the file holds.
//
// Filling a file takes about a second a routine: CMake runs the tests of this
// file in several processes side by side (GTEST_TOTAL_SHARDS).

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ReferenceNumberChecks.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::DescribeSmallItem;
using morvik::test::ExpectEveryObjectFound;
using morvik::test::ExpectScalarsReadBack;
using morvik::test::HighestReferenceIn;
using morvik::test::OpenInstance;
using morvik::test::StopLines;
using morvik::test::StopOf;
using morvik::test::WriteScalar;

class FullResultsFiles : public morvik::test::ResultsFileTest {};

// What the calls of a row leave in the file: once (made before the calls or
// by the first), and by each call.
struct Made {
    int dataSets = 0;
    int groups = 0;
};

// What a row's calls keep between them: the groups made, and the group put
// into another.
struct FillState {
    std::vector<std::int32_t> groups;
    std::array<std::int32_t, 2> inserted{};
};

// One guarded routine, called on a new file until a call is refused.
struct FillRow {
    const char* routine;
    // Makes what the calls need; the n-th call.
    std::function<void(T_HDFOutput*, FillState&)> prepare;
    std::function<void(T_HDFOutput*, int, FillState&)> call;
    Made once, perCall;
    // The calls the file takes, and the stop of the refused one.
    int accepted;
    std::string stopText;
    // HDFWriteParticleData is called under its caller's write lock, which
    // the refusal leaves held.
    bool underCallersLock = false;
    // HDFInsertVGtoVG fills the file with HDFCreateVG, then puts a group into
    // another in the full file.
    const char* filledBy = nullptr;
    std::function<void(T_HDFOutput*, FillState&)> inFullFile = nullptr;
};

// A row is named by its routine in the test's messages.
void PrintTo(const FillRow& row, std::ostream* out) { *out << row.routine; }

void CreateGroup(T_HDFOutput* obj, int n, FillState& state) {
    state.groups.push_back(0);
    HDFCreateVG(obj, "G" + std::to_string(n), state.groups.back());
}

void Nothing(T_HDFOutput*, FillState&) {}

const BoundedArray<float, 1> Line({1}, {2}, 1.0f), Corners({1}, {3}, 0.0f);
const BoundedArray<float, 2> Sheet({1, 1}, {2, 2}, 1.0f), Cloud({1, 1}, {2, 1}, 1.0f);
const BoundedArray<float, 3> Cube({1, 1, 1}, {2, 2, 2}, 1.0f), Tracks({1, 1, 1}, {1, 1, 2}, 1.0f);
const std::vector<std::string> Names{"oil"}, Units{"kg"};

// A row for each guarded routine, with the calls that a new file takes.
const std::vector<FillRow>& FillRows() {
    static const std::vector<FillRow> rows = {
        {"HDFCreateVG",
         Nothing,
         CreateGroup,
         {0, 0},
         {0, 1},
         65534,
         "HDFCreateVG - ModuleHDFOutPut - Error 1"},
        {"HDFInsertVGtoVG",
         Nothing,
         CreateGroup,
         {0, 0},
         {0, 1},
         65534,
         "HDFCreateVG - ModuleHDFOutPut - Error 1",
         false,
         "HDFCreateVG",
         [](T_HDFOutput* obj, FillState& state) {
             state.inserted = {state.groups.front(), state.groups.back()};
             std::int32_t stat = -1;
             HDFInsertVGtoVG(obj, state.inserted[0], state.inserted[1], &stat);
             EXPECT_EQ(stat, 0);
         }},
        {"HDFWriteScalar1D",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) { WriteScalar(obj, 1, n, "Field"); },
         {0, 1},
         {1, 0},
         3640,
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteScalar2D",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) { WriteScalar(obj, 2, n, "Field"); },
         {0, 1},
         {1, 0},
         3276,
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteScalar3D",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) { WriteScalar(obj, 3, n, "Field"); },
         {0, 1},
         {1, 0},
         2978,
         "istat error - WriteSDS3D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteHorizontalVelocity2D",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) {
             DescribeSmallItem(obj, "Horizontal Velocity", n, "NotDefined");
             HDFWriteHorizontalVelocity2D(obj, Sheet, Sheet);
         },
         {0, 3},
         {2, 0},
         1638,
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteHorizontalVelocity",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) {
             DescribeSmallItem(obj, "Horizontal Velocity", n, "NotDefined");
             HDFWriteHorizontalVelocity(obj, Cube, Cube);
         },
         {0, 3},
         {2, 0},
         1489,
         "istat error - WriteSDS3D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteInstant",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) {
             DescribeSmallItem(obj, "Time", n, "NotDefined");
             HDFWriteInstant(obj, static_cast<float>(n), {2003, 1, 15, 9, 5, 0});
         },
         {0, 1},
         {1, 0},
         3120,
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteGrid",
         [](T_HDFOutput* obj, FillState&) { DescribeSmallItem(obj, "Grid", 1, "NotDefined"); },
         [](T_HDFOutput* obj, int, FillState&) { HDFWriteGrid(obj, Sheet, {.XX = Corners, .YY = Corners}); },
         {0, 2},
         {5, 0},
         655,
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteParticleTraj",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) {
             HDFWriteParticleTraj(obj, Tracks, Names, Units, 2, n + 1, 0);
         },
         {0, 1},
         {1, 1},
         3449,
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteParticleCloud",
         Nothing,
         [](T_HDFOutput* obj, int n, FillState&) {
             HDFWriteParticleCloud(obj, Cloud, Names, Units, n + 1, false, 0, "");
         },
         {0, 1},
         {1, 0},
         3640,
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteParticleData",
         [](T_HDFOutput* obj, FillState& state) { CreateGroup(obj, 0, state); },
         [](T_HDFOutput* obj, int n, FillState& state) {
             Write_Lock(obj);
             HDFWriteParticleData(*obj, state.groups.front(), n, "depth", "m", Line);
             Write_Unlock(obj);
         },
         {0, 2},
         {1, 0},
         3640,
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1",
         true},
    };
    return rows;
}

// A routine added to the cost table needs a row here, and the other way
// round.
TEST(FullResultsFileRows, ListTheRoutinesOfTheCostTable) {
    std::vector<std::string_view> tested, guarded = HDFGuardedRoutineNames();
    for (const FillRow& row : FillRows()) tested.push_back(row.routine);
    std::ranges::sort(tested);
    std::ranges::sort(guarded);
    EXPECT_EQ(tested, guarded);
}

class EachGuardedRoutine : public FullResultsFiles, public testing::WithParamInterface<FillRow> {};

// Each guarded routine fills a new file until its close would pass HDF4's
// last reference number: the refused call says what the file holds and
// stops, the instance stays open, and the caller's close keeps everything
// the accepted calls made, found with HDF4's SD and V interfaces. The file is
// full: its highest number is the module's count, and the room left is less
// than the last accepted call took.
TEST_P(EachGuardedRoutine, FillsANewFileUntilItsCloseWouldNotFit) {
    const FillRow& row = GetParam();
    const std::string path = Path();
    FillState state;
    OpenInstance file(path, HDFAccessCreate);
    row.prepare(file.obj, state);
    int accepted = 0;
    std::int64_t lastCall = 0;
    const auto stop = StopOf([&] {
        for (; accepted <= row.accepted; ++accepted) {
            const std::int64_t before = HDFReferencesAtClose(*file.obj);
            row.call(file.obj, accepted, state);
            lastCall = HDFReferencesAtClose(*file.obj) - before;
        }
    });
    ASSERT_TRUE(stop);
    EXPECT_EQ(accepted, row.accepted);
    const Made made{row.once.dataSets + accepted * row.perCall.dataSets,
                    row.once.groups + accepted * row.perCall.groups};
    EXPECT_EQ(StopLines(*stop),
              (std::vector<std::string>{
                  std::string(row.filledBy ? row.filledBy : row.routine) + " writes nothing: " + path +
                      " holds " + std::to_string(made.dataSets) + " data sets and " +
                      std::to_string(made.groups) + " groups, as many as HDF4's reference numbers allow",
                  row.stopText}));

    std::int32_t ready = 0, stat = -1;
    ReadyHDFObj(file.obj, ready);
    EXPECT_EQ(ready, row.underCallersLock ? ReadyCodes.WriteLock : ReadyCodes.Idle);
    if (row.underCallersLock) Write_Unlock(file.obj);
    if (row.inFullFile) row.inFullFile(file.obj, state);
    const std::int64_t counted = HDFReferencesAtClose(*file.obj);
    HDFCloseFile(file.obj, &stat);
    EXPECT_EQ(stat, 0);
    const int highest = HighestReferenceIn(path);
    EXPECT_EQ(highest, counted);
    EXPECT_LE(highest, HDFReferenceLimit);
    EXPECT_LT(HDFReferenceLimit - highest, lastCall);
    ExpectEveryObjectFound(path, made.dataSets, made.groups);
    if (row.inFullFile) {
        const morvik::test::StoredResults stored(path);
        EXPECT_EQ(stored.GroupOfRef(state.inserted[0]).members,
                  (std::vector<std::array<int32, 2>>{{DFTAG_VG, state.inserted[1]}}));
    }
}

// A call that leaves no number free is taken, and one that would need one
// number more is refused, whatever groups and attributes its file holds
// already: the call is reckoned with what it finds, not as if it made all of
// it anew. (The count is set just short of the limit; the fill above shows
// that HDF4 closes a file whose close reaches the last number.)
TEST_P(EachGuardedRoutine, TakesACallThatLeavesNoNumberFree) {
    const FillRow& row = GetParam();
    FillState state;
    OpenInstance file(Path(), HDFAccessCreate);
    row.prepare(file.obj, state);
    // The first call makes what later calls find; the second one's cost is
    // that of every later one.
    row.call(file.obj, 0, state);
    const std::int64_t before = HDFReferencesAtClose(*file.obj);
    row.call(file.obj, 1, state);
    const std::int64_t cost = HDFReferencesAtClose(*file.obj) - before;
    const auto leaveRoom = [&](std::int64_t numbers) {
        file.obj->References.Held += HDFReferenceLimit - numbers - HDFReferencesAtClose(*file.obj);
    };

    leaveRoom(cost - 1);
    EXPECT_TRUE(StopOf([&] { row.call(file.obj, 2, state); }));
    if (row.underCallersLock) Write_Unlock(file.obj);
    leaveRoom(cost);
    EXPECT_FALSE(StopOf([&] { row.call(file.obj, 2, state); }));
    EXPECT_EQ(HDFReferencesAtClose(*file.obj), HDFReferenceLimit);
    if (row.inFullFile) row.inFullFile(file.obj, state);
}

INSTANTIATE_TEST_SUITE_P(GuardedRoutines, EachGuardedRoutine, testing::ValuesIn(FillRows()),
                         [](const testing::TestParamInfo<FillRow>& info) { return info.param.routine; });

// A file opened again and again to add one data set each time: each close
// describes every data set again, so the file is refused long before it holds
// as many as a new file takes, when the close, renumbering included, would
// pass HDF4's last number (the last accepted ones reach 65,266 and 65,451);
// after the refusal it closes whole.
TEST_F(FullResultsFiles, AFileOpenedToAddCostsItsWholeDescriptionEachTime) {
    struct Case {
        int dataSets;
        int reopenings;
    };
    for (const Case c : {Case{99, 34}, Case{990, 3}}) {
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
