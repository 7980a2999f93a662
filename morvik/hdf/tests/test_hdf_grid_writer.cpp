// The grid writer: the centre and corner positions from coordinate vectors
// or fields, the 3D positions, the bathymetry with its group attributes, the
// centre vectors kept by the first call, a second call, and the inputs that
// stop it before anything is written.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::MemberDataSetNames;
using morvik::test::OnlyGroup;
using morvik::test::OpenInstance;
using morvik::test::PositionField;
using morvik::test::StopOf;
using morvik::test::StoredDataSet;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::ValueOf;

// The depths of 3 cells along I and 2 along J.
const BoundedArray<float, 2> Depths = PositionField<2>({1, 1}, {3, 2});

// Builds a one-dimensional array whose bounds run from lower to lower + size - 1, with the values
// copied in order. For example, Vector(2, {5, 10, 15, 20}) spans 2..5, which is the "I 2..5" that
// the YY stop message reports.
BoundedArray<float, 1> Vector(std::int32_t lower, std::vector<float> values) {
    BoundedArray<float, 1> vector({lower}, {lower + static_cast<std::int32_t>(values.size()) - 1});
    std::copy(values.begin(), values.end(), vector.data());
    return vector;
}

class GridWriter : public morvik::test::ResultsFileTest {
protected:
    // This sets only the cell window. The second-call test calls it again before its second
    // HDFWriteGrid, and the stop cases call it before each write.
    void SetCells(T_HDFOutput* obj) { HDFSetCurrentItem(obj, {.ILB = 1, .IUB = 3, .JLB = 1, .JUB = 2}); }

    // The data set of that name in the group, the n-th of that name.
    static StoredDataSet DataSet(const StoredResults& stored, const StoredGroup& group,
                                 const std::string& name, int n = 0) {
        // Members are walked in stored order, and each ref is taken to name a data set. Calling
        // value() on a ref that names no data set would throw rather than skip it.
        for (const auto& [tag, ref] : group.members) {
            const StoredDataSet set = stored.DataSetOfRef(ref).value();
            // The post-decrement counts down on each matching name. With n = 1, the first match
            // compares 1, fails and leaves n at 0, so the second match is returned. This is how
            // the repeated names of a second grid are reached.
            if (set.name == name && n-- == 0) return set;
        }
        // The failure is recorded without ending the test. The empty set that comes back then
        // makes the caller's comparison fail as well, instead of crashing.
        ADD_FAILURE() << name << " not in " << group.name;
        return {};
    }

    // These are the 3 corner coordinates along J. Their midpoints, (0+10)/2 = 5 and (10+20)/2 =
    // 15, become the column centres in WorkArray3 and the values of POSP2D_XX.
    const BoundedArray<float, 1> xx = Vector(1, {0, 10, 20});
    // These are the 4 corner coordinates along I. Their midpoints 2.5, 7.5 and 12.5 become the row
    // centres in WorkArray2 and the values of POSP2D_YY.
    const BoundedArray<float, 1> yy = Vector(1, {0, 5, 10, 15});
};

TEST_F(GridWriter, The3By2GridFromVectorsOnAFreshInstance) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        SetCells(file.obj);
        std::int32_t stat = -1;
        HDFWriteGrid(file.obj, Depths, {.XX = xx, .YY = yy}, &stat);
        EXPECT_EQ(stat, 0);
        // The bounds as before; the centre vectors kept.
        EXPECT_EQ(file.obj->IUB, 3);
        EXPECT_EQ(file.obj->JUB, 2);
        EXPECT_EQ(file.obj->WorkArray2, (std::vector<float>{2.5f, 7.5f, 12.5f}));
        EXPECT_EQ(file.obj->WorkArray3, (std::vector<float>{5, 15}));
        // No ZZ was given, so no 3D centres are kept. The ZZ test fills this array.
        EXPECT_FALSE(file.obj->WorkArray4);
    }
    const StoredResults stored(Path());
    const StoredGroup grid = OnlyGroup(stored, "Grid");
    // The class text is compared exactly as the writer stores it. Unlike Bathymetry, the Grid
    // group carries no attributes.
    EXPECT_EQ(grid.groupClass, "Auxilary");
    EXPECT_TRUE(grid.attributes.empty());
    // The centres are written before the corners, X before Y.
    EXPECT_EQ(MemberDataSetNames(stored, grid),
              (std::vector<std::string>{"POSP2D_XX", "POSP2D_YY", "POSC2D_XX", "POSC2D_YY"}));
    const StoredDataSet centreX = DataSet(stored, grid, "POSP2D_XX");
    // The extents list J first, J being slowest, then I. Each J row repeats its centre for all 3
    // cells, so x is 5 for j = 1 and 15 for j = 2.
    EXPECT_EQ(centreX.extents, (std::vector<int32>{2, 3}));
    EXPECT_EQ(centreX.values, (std::vector<float>{5, 5, 5, 15, 15, 15}));
    EXPECT_EQ(DataSet(stored, grid, "POSP2D_YY").values,
              (std::vector<float>{2.5, 7.5, 12.5, 2.5, 7.5, 12.5}));
    const StoredDataSet cornerX = DataSet(stored, grid, "POSC2D_XX");
    EXPECT_EQ(cornerX.extents, (std::vector<int32>{3, 4}));
    EXPECT_EQ(cornerX.values, (std::vector<float>{0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20}));
    EXPECT_EQ(DataSet(stored, grid, "POSC2D_YY").values,
              (std::vector<float>{0, 5, 10, 15, 0, 5, 10, 15, 0, 5, 10, 15}));

    const StoredGroup bathymetry = OnlyGroup(stored, "Bathymetry");
    EXPECT_EQ(bathymetry.groupClass, "Scalar");
    EXPECT_EQ(ValueOf(bathymetry, "NumeroInstantes"), 1);
    // The stored depths read back as 100 j + i, so Minimum and Maximum are the extremes 101 (cell
    // 1,1) and 203 (cell 3,2).
    EXPECT_EQ(ValueOf(bathymetry, "Minimum"), 101);
    EXPECT_EQ(ValueOf(bathymetry, "Maximum"), 203);
    const StoredDataSet depths = DataSet(stored, bathymetry, "Bathymetry");
    EXPECT_EQ(depths.values, (std::vector<float>{101, 102, 103, 201, 202, 203}));
    EXPECT_EQ(depths.attributes.at("Units").text, "meters");
    EXPECT_EQ(ValueOf(depths, "_FillValue"), -99.0);

    // The centres come back through the reader by name.
    OpenInstance file(Path(), HDFAccessRead);
    BoundedArray<float, 2> back({1, 1}, {3, 2});
    // The data set is found by the group and data set names, then read into the same cell window
    // the writer used.
    HDFSetCurrentItem(file.obj,
                      {.VGName = "Grid", .SDSName = "POSP2D_YY", .ILB = 1, .IUB = 3, .JLB = 1, .JUB = 2});
    HDFReadScalar(file.obj, back);
    // POSP2D_YY depends only on i: cell (3, 2) takes the third row centre, (10+15)/2 = 12.5.
    EXPECT_EQ(back(3, 2), 12.5f);
    EXPECT_EQ(back(1, 1), 2.5f);
}

TEST_F(GridWriter, CoordinateFieldsTakeThePlaceOfTheVectors) {
    // Corner fields over (1..4, 1..3): x = 100 j + i, y = 1000 i + j.
    BoundedArray<float, 2> xx2D({1, 1}, {4, 3}), yy2D({1, 1}, {4, 3});
    for (std::int32_t j = 1; j <= 3; ++j)
        for (std::int32_t i = 1; i <= 4; ++i) {
            xx2D(i, j) = static_cast<float>(100 * j + i);
            yy2D(i, j) = static_cast<float>(1000 * i + j);
        }
    struct Case {
        const char* name;
        GridCoordinates coordinates;
        std::vector<float> rowCentres, columnCentres;  // work arrays 2 and 3
    };
    // The fields alone yield rowCentres (y(i,1) + y(i+1,1)) / 2, giving (1001+2001)/2 = 1501, and
    // columnCentres (x(1,j) + x(1,j+1)) / 2, giving (101+201)/2 = 151. When the vectors are given
    // too, they still give the centres, even though the stored positions below come from the
    // fields.
    const Case cases[] = {
        // The vectors still give the centre vectors.
        {"both", {.XX = xx, .YY = yy, .XX2D = xx2D, .YY2D = yy2D}, {2.5f, 7.5f, 12.5f}, {5, 15}},
        // From the fields' first column and first row.
        {"fields only", {.XX2D = xx2D, .YY2D = yy2D}, {1501, 2501, 3501}, {151, 251}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same path, so the old file is removed to let each case start
        // from a new one.
        std::remove(Path().c_str());
        {
            OpenInstance file(Path(), HDFAccessCreate);
            SetCells(file.obj);
            HDFWriteGrid(file.obj, Depths, c.coordinates);
            EXPECT_EQ(file.obj->WorkArray2, c.rowCentres);
            EXPECT_EQ(file.obj->WorkArray3, c.columnCentres);
        }
        const StoredResults stored(Path());
        const StoredGroup grid = OnlyGroup(stored, "Grid");
        EXPECT_EQ(DataSet(stored, grid, "POSP2D_XX").values,
                  (std::vector<float>{151, 152, 153, 251, 252, 253}));  // (x(i, j) + x(i, j+1)) / 2
        EXPECT_EQ(DataSet(stored, grid, "POSP2D_YY").values,
                  (std::vector<float>{1501, 2501, 3501, 1502, 2502, 3502}));  // (y(i, j) + y(i+1, j)) / 2
        // The corner data sets hold the fields' elements in their storage order, in both cases.
        EXPECT_EQ(DataSet(stored, grid, "POSC2D_XX").values,
                  std::vector<float>(xx2D.Elements().begin(), xx2D.Elements().end()));
        EXPECT_EQ(DataSet(stored, grid, "POSC2D_YY").values,
                  std::vector<float>(yy2D.Elements().begin(), yy2D.Elements().end()));
    }
}

TEST_F(GridWriter, ZZAsksForThe3DPositions) {
    const BoundedArray<float, 3> zz({1, 1, 1}, {3, 2, 2});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        SetCells(file.obj);
        // The K bounds must be set for ZZ. The "ZZ without layers" stop case passes the same zz
        // without them and gets error 23.
        HDFSetCurrentItem(file.obj, {.KLB = 1, .KUB = 2});
        HDFWriteGrid(file.obj, Depths, {.XX = xx, .YY = yy, .ZZ = zz});
        EXPECT_EQ(file.obj->KUB, 2);
        EXPECT_EQ(file.obj->WorkArray4, (std::vector<float>{1, 2, 3}));
    }
    const StoredResults stored(Path());
    const StoredGroup grid = OnlyGroup(stored, "Grid");
    EXPECT_EQ(MemberDataSetNames(stored, grid),
              (std::vector<std::string>{"POSP2D_XX", "POSP2D_YY", "POSC2D_XX", "POSC2D_YY", "POSP3D_XX",
                                        "POSP3D_YY", "POSP3D_ZZ", "POSC3D_XX", "POSC3D_YY", "POSC3D_ZZ"}));
    // Stored [j][i][k], K fastest.
    const StoredDataSet centreZ = DataSet(stored, grid, "POSP3D_ZZ");
    // The extents are J, I, K, with K fastest, so the K centres 1 and 2 alternate across all 6
    // cells.
    EXPECT_EQ(centreZ.extents, (std::vector<int32>{2, 3, 2}));
    EXPECT_EQ(centreZ.values, (std::vector<float>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    const StoredDataSet centreX = DataSet(stored, grid, "POSP3D_XX");
    EXPECT_EQ(centreX.values, (std::vector<float>{5, 5, 5, 5, 5, 5, 15, 15, 15, 15, 15, 15}));
    const StoredDataSet cornerZ = DataSet(stored, grid, "POSC3D_ZZ");
    EXPECT_EQ(cornerZ.extents, (std::vector<int32>{3, 4, 3}));
    EXPECT_EQ(std::vector<float>(cornerZ.values.begin(), cornerZ.values.begin() + 3),
              (std::vector<float>{1, 2, 3}));
    const StoredDataSet cornerY = DataSet(stored, grid, "POSC3D_YY");
    EXPECT_EQ(std::vector<float>(cornerY.values.begin(), cornerY.values.begin() + 6),
              (std::vector<float>{0, 0, 0, 5, 5, 5}));
}

TEST_F(GridWriter, ASecondCallAddsASecondSetAndKeepsTheFirstCentres) {
    // The centres of otherX are 105 and 115, and those of otherY are 52.5 to 62.5. Only the first
    // pair shows up in the stored data set; the second pair is checked not to replace the kept
    // vectors.
    const BoundedArray<float, 1> otherX = Vector(1, {100, 110, 120}), otherY = Vector(1, {50, 55, 60, 65});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        SetCells(file.obj);
        HDFWriteGrid(file.obj, Depths, {.XX = xx, .YY = yy});
        SetCells(file.obj);
        // The second bathymetry is offset by 1000, so the group Maximum of 1203 can be told apart
        // from the first call's 203.
        HDFWriteGrid(file.obj, PositionField<2>({1, 1}, {3, 2}, 1000), {.XX = otherX, .YY = otherY});
        EXPECT_EQ(file.obj->WorkArray2, (std::vector<float>{2.5f, 7.5f, 12.5f}));
        EXPECT_EQ(file.obj->WorkArray3, (std::vector<float>{5, 15}));
    }
    const StoredResults stored(Path());
    const StoredGroup grid = OnlyGroup(stored, "Grid");
    // A second call appends a second set with the same names to the same group rather than making
    // a new group. That is why DataSet is asked for the n = 1 occurrence below.
    EXPECT_EQ(MemberDataSetNames(stored, grid),
              (std::vector<std::string>{"POSP2D_XX", "POSP2D_YY", "POSC2D_XX", "POSC2D_YY", "POSP2D_XX",
                                        "POSP2D_YY", "POSC2D_XX", "POSC2D_YY"}));
    EXPECT_EQ(DataSet(stored, grid, "POSP2D_XX", 1).values,
              (std::vector<float>{105, 105, 105, 115, 115, 115}));
    const StoredGroup bathymetry = OnlyGroup(stored, "Bathymetry");
    EXPECT_EQ(MemberDataSetNames(stored, bathymetry), (std::vector<std::string>{"Bathymetry", "Bathymetry"}));
    EXPECT_EQ(ValueOf(bathymetry, "NumeroInstantes"), 2);
    EXPECT_EQ(ValueOf(bathymetry, "Maximum"), 1203);
}

TEST_F(GridWriter, MissingOrShortInputsStopBeforeAnythingIsWritten) {
    // shortX covers I 1..2 where 1..3 is needed. lateY holds 4 values but starts at 2, so it
    // misses corner 1.
    const BoundedArray<float, 1> shortX = Vector(1, {0, 10}), lateY = Vector(2, {5, 10, 15, 20});
    // smallCorners covers the cells (3 by 3) but not the 4 by 3 corners, and smallDepths has only
    // J 1..1.
    const BoundedArray<float, 2> smallCorners({1, 1}, {3, 3}), smallDepths({1, 1}, {3, 1});
    const BoundedArray<float, 3> zz({1, 1, 1}, {3, 2, 2});
    struct Case {
        const char* name;
        std::function<void(T_HDFOutput*)> write;
        std::vector<std::string> lines;
    };
    // "no coordinates" stops on YY, so YY is checked before XX. "no XX" supplies YY2D so that its
    // stop can reach the XX check.
    const std::vector<Case> cases = {
        {"no YY",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {.XX = xx}); },
         {"Error YY not present - subroutine HDFWriteGrid - ModuleHDFOutput"}},
        {"no XX",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {.YY2D = smallCorners}); },
         {"Error XX not present - subroutine HDFWriteGrid - ModuleHDFOutput"}},
        {"no coordinates",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {}); },
         {"Error YY not present - subroutine HDFWriteGrid - ModuleHDFOutput"}},
        {"XX without its last corner",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {.XX = shortX, .YY = yy}); },
         {"Window I 1..3 lies outside the XX array, I 1..2",
          "HDFWriteGrid - ModuleHDFOutput - window outside the XX array"}},
        {"YY without its first corner",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {.XX = xx, .YY = lateY}); },
         {"Window I 1..4 lies outside the YY array, I 2..5",
          "HDFWriteGrid - ModuleHDFOutput - window outside the YY array"}},
        {"XX2D over the cells only",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {.YY = yy, .XX2D = smallCorners}); },
         {"Window I 1..4, J 1..3 lies outside the XX2D array, I 1..3, J 1..3",
          "HDFWriteGrid - ModuleHDFOutput - window outside the XX2D array"}},
        {"a short bathymetry",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, smallDepths, {.XX = xx, .YY = yy}); },
         {"Window I 1..3, J 1..2 lies outside the Bathymetry array, I 1..3, J 1..1",
          "HDFWriteGrid - ModuleHDFOutput - window outside the Bathymetry array"}},
        {"ZZ without layers",
         [&](T_HDFOutput* obj) { HDFWriteGrid(obj, Depths, {.XX = xx, .YY = yy, .ZZ = zz}); },
         {"Error in file ModuleHDFOutput -> Error n. 23"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Path().c_str());
        {
            OpenInstance file(Path(), HDFAccessCreate);
            SetCells(file.obj);
            const auto stop = StopOf([&] { c.write(file.obj); });
            ASSERT_TRUE(stop);
            EXPECT_EQ(morvik::test::StopLines(*stop), c.lines);
            std::int32_t ready = 0;
            ReadyHDFObj(file.obj, ready);
            // After a stop, the instance is left idle rather than locked.
            EXPECT_EQ(ready, ReadyCodes.Idle);
            // The stop comes before the centre vectors are kept, so the work array is still empty.
            EXPECT_FALSE(file.obj->WorkArray2);
        }
        const StoredResults stored(Path());
        // A stopped call leaves no data sets and no groups in the closed file.
        EXPECT_EQ(stored.DataSetCount(), 0);
        EXPECT_TRUE(stored.Groups().empty());
    }
}

TEST_F(GridWriter, AWorkArrayWithoutRoomStopsWithItsText) {
    // Cells too many for any array (about 2^62): the arrays given are views
    // that claim those bounds over one value, never read, since the first
    // work array cannot be made.
    constexpr std::int32_t Big = std::numeric_limits<std::int32_t>::max() - 1;
    const float one = 0.0f;
    const BoundedArrayView<const float, 2> depths(&one, {{1, 1}, {Big - 1, Big - 1}});
    const BoundedArrayView<const float, 1> xx(&one, {{1}, {Big}}), yy(&one, {{1}, {Big}});
    OpenInstance file(Path(), HDFAccessCreate);
    // With Big - 1 cells each way, the corners reach Big, which is exactly the bound xx and yy
    // claim. The window checks therefore pass, and the stop comes from the work array.
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = Big - 1, .JLB = 1, .JUB = Big - 1});
    const auto stop = StopOf([&] { HDFWriteGrid(file.obj, depths, {.XX = xx, .YY = yy}); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->StopText(), "Subroutine HDFWriteGrid; module ModuleHDFOutput.ERR01.");
}

TEST_F(GridWriter, AnInstanceThatIsNotIdleGetsItsReadyCode) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        SetCells(file.obj);
        // Under the write lock the writer returns the lock's ready code in stat and writes
        // nothing.
        Write_Lock(file.obj);
        std::int32_t stat = -1;
        HDFWriteGrid(file.obj, Depths, {.XX = xx, .YY = yy}, &stat);
        EXPECT_EQ(stat, ReadyCodes.WriteLock);
        // The lock is released before the scope ends and the instance closes.
        Write_Unlock(file.obj);
    }
    EXPECT_EQ(StoredResults(Path()).DataSetCount(), 0);
}

TEST_F(GridWriter, HDF4sDumpersSeeTheGrid) {
    if (!morvik::test::HDFToolsPresent()) GTEST_SKIP() << "hdp is not installed";
    {
        OpenInstance file(Path(), HDFAccessCreate);
        SetCells(file.obj);
        HDFWriteGrid(file.obj, Depths, {.XX = xx, .YY = yy});
    }
    const std::string vg = morvik::test::CommandOutput("hdp dumpvg '" + Path() + "'");
    // The entry counts tie each group to its members: 4 position sets in Grid and one depth set in
    // Bathymetry.
    for (const char* text : {"name = Grid; class = Auxilary;\n     number of entries = 4;",
                             "name = Bathymetry; class = Scalar;\n     number of entries = 1;"})
        EXPECT_NE(vg.find(text), std::string::npos) << text << " in\n" << vg;
    const std::string sds = morvik::test::CommandOutput("hdp dumpsds -n POSC2D_XX '" + Path() + "'");
    // Slowest first: 3 rows of 4 corners (the dimensions' names vary).
    const std::size_t dim0 = sds.find("Dim0: Name="), dim1 = sds.find("Dim1: Name=");
    ASSERT_NE(dim1, std::string::npos) << sds;
    EXPECT_NE(sds.find("Rank = 2"), std::string::npos) << sds;
    EXPECT_EQ(sds.find("Size = 3", dim0), sds.find("Size = ", dim0)) << sds;
    EXPECT_EQ(sds.find("Size = 4", dim1), sds.find("Size = ", dim1)) << sds;
}

}  // namespace
