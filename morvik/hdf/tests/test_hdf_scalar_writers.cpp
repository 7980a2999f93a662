// The scalar field writers: the generated names, the window of the caller's
// array, the layout and group attributes that one write leaves, read back
// with HDF4's calls, its dumpers and HDFReadScalar; the stops and the states.

#include <array>
#include <cstdint>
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
using morvik::test::OpenInstance;
using morvik::test::PositionField;
using morvik::test::StopOf;
using morvik::test::StoredDataSet;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::ValueOf;

class ScalarWriters : public morvik::test::ResultsFileTest {};

// Only the exact, blank-trimmed "NotDefined" is replaced, with the group name, an underscore and
// the instant. An instant that needs more than three characters comes out as three stars: 120 and
// -5 fit and give "WaterLevel_120" and "WaterLevel_-5", while 1000 and -100 give "WaterLevel_***".
TEST_F(ScalarWriters, NotDefinedIsNamedAfterTheGroupAndTheInstant) {
    struct Case {
        const char* sdsName;
        const char* vgName;
        std::int32_t instant;
        const char* stored;
    };
    const Case cases[] = {
        {"NotDefined", "WaterLevel", 7, "WaterLevel_7"},
        {"NotDefined", "WaterLevel", 120, "WaterLevel_120"},
        {"NotDefined", "Velocity - X", 12, "Velocity - X_12"},
        {"NotDefined", "WaterLevel", -5, "WaterLevel_-5"},
        {"NotDefined", "WaterLevel", 1000, "WaterLevel_***"},
        {"NotDefined", "WaterLevel", -100, "WaterLevel_***"},
        {"  NotDefined   ", "WaterLevel", 3, "WaterLevel_3"},  // the setters take the blanks off
        // Only "NotDefined" itself asks for a name.
        {"notdefined", "WaterLevel", 7, "notdefined"},
        {"NotDefinedX", "WaterLevel", 7, "NotDefinedX"},
        {"NotDefined 2", "WaterLevel", 7, "NotDefined 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdsName + std::string(" at ") + std::to_string(c.instant));
        // Each case starts from a removed file, so the count of one below can only be this case's
        // data set.
        std::remove(Path().c_str());
        {
            OpenInstance file(Path(), HDFAccessCreate);
            HDFSetCurrentItem(file.obj, {.VGName = c.vgName,
                                         .VGClass = "Scalar",
                                         .Instant = c.instant,
                                         .SDSName = c.sdsName,
                                         .ILB = 1,
                                         .IUB = 3});
            // Starting at -1 means a 0 afterwards can only come from the writer.
            std::int32_t stat = -1;
            HDFWriteScalar1D(file.obj, PositionField<1>({1}, {3}), &stat);
            EXPECT_EQ(stat, 0);
            // The generated name is written back into the instance, not only into the file.
            EXPECT_EQ(file.obj->SDSName, c.stored);
        }
        // The file is read back only after the inner block has ended the OpenInstance.
        const StoredResults stored(Path());
        ASSERT_EQ(stored.DataSetCount(), 1);
        EXPECT_EQ(stored.DataSetAt(0).name, c.stored);
        // The name is stored twice, as HDF4's data set name and as the "Name" attribute, and both
        // must match.
        EXPECT_EQ(stored.DataSetAt(0).attributes.at("Name").text, c.stored);
    }
}

// A generated name replaces SDSName in the instance, so a later write that sets only the instant
// reuses it. Instant 8 is therefore stored as "WaterLevel_7" again, and only a fresh "NotDefined"
// at instant 9 gives "WaterLevel_9".
TEST_F(ScalarWriters, TheGeneratedNameStaysForTheNextWrite) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "WaterLevel",
                                     .VGClass = "Scalar",
                                     .Instant = 7,
                                     .SDSName = "NotDefined",
                                     .ILB = 1,
                                     .IUB = 2,
                                     .JLB = 1,
                                     .JUB = 2});
        HDFWriteScalar2D(file.obj, PositionField<2>({1, 1}, {2, 2}));
        // Fields left out of the call keep their earlier values, so the window and group stay as
        // they were.
        HDFSetCurrentItem(file.obj, {.Instant = 8});
        HDFWriteScalar2D(file.obj, PositionField<2>({1, 1}, {2, 2}, 1));
        HDFSetCurrentItem(file.obj, {.Instant = 9, .SDSName = "NotDefined"});
        HDFWriteScalar2D(file.obj, PositionField<2>({1, 1}, {2, 2}, 2));
    }
    const StoredResults stored(Path());
    const StoredGroup group = morvik::test::OnlyGroup(stored, "WaterLevel");
    EXPECT_EQ(morvik::test::MemberDataSetNames(stored, group),
              (std::vector<std::string>{"WaterLevel_7", "WaterLevel_7", "WaterLevel_9"}));
    // The group counts three instants, one per write, even though two data sets share a name.
    EXPECT_EQ(ValueOf(group, "NumeroInstantes"), 3);
}

// The expected values below show that PositionField puts i + 100*j at (i, j), plus 10000*k in 3D,
// so every stored value names its source element.
TEST_F(ScalarWriters, TheWindowOfTheCallersArrayIsWritten) {
    // Field(0:5, 0:4), window I 2..4, J 1..3.
    const BoundedArray<float, 2> field = PositionField<2>({0, 0}, {5, 4});
    // This copy proves that the writer leaves the caller's array untouched.
    const std::vector<float> before(field.Elements().begin(), field.Elements().end());
    std::int32_t ref = 0;
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Salinity",
                                     .VGClass = "Scalar",
                                     .SDSName = "Salinity_1",
                                     .Units = "psu",
                                     .FillValue = -99.0f,
                                     .ILB = 2,
                                     .IUB = 4,
                                     .JLB = 1,
                                     .JUB = 3});
        HDFWriteScalar2D(file.obj, field);
        EXPECT_EQ(file.obj->SDSRank, 2);
        EXPECT_EQ(file.obj->Edges[0], 3);
        EXPECT_EQ(file.obj->Edges[1], 3);
        // The reference is kept so the field can be read back by reference instead of by name.
        ref = file.obj->SDSRef;
    }
    EXPECT_EQ(std::vector<float>(field.Elements().begin(), field.Elements().end()), before);

    const StoredResults stored(Path());
    const StoredDataSet set = stored.DataSetAt(0);
    // The extents are stored slowest first, J then I.
    EXPECT_EQ(set.extents, (std::vector<int32>{3, 3}));
    EXPECT_EQ(set.values, (std::vector<float>{102, 103, 104, 202, 203, 204, 302, 303, 304}));
    // Minimum and Maximum cover the window only: 102 and 304, not the whole array's 0 and 504.
    EXPECT_EQ(ValueOf(set, "Minimum"), 102);
    EXPECT_EQ(ValueOf(set, "Maximum"), 304);

    // HDFReadScalar gives the 3 x 3 field back.
    OpenInstance file(Path(), HDFAccessRead);
    // The read target has bounds 1..3, so stored element (1, 1), taken from field (2, 1), lands at
    // back(1, 1). That is why the check compares back(i, j) with field(i+1, j).
    BoundedArray<float, 2> back({1, 1}, {3, 3});
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 3, .JLB = 1, .JUB = 3});
    HDFReadScalar(file.obj, back, ref);
    for (std::int32_t j = 1; j <= 3; ++j)
        for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(back(i, j), field(i + 1, j)) << i << ", " << j;
}

// Each rank goes into its own group, and each "NotDefined" at instant 1 becomes the group name
// with "_1".
TEST_F(ScalarWriters, EveryRankIsStoredInItsGroupAndReadBackByName) {
    const BoundedArray<float, 1> line = PositionField<1>({1}, {5});
    const BoundedArray<float, 2> sheet = PositionField<2>({1, 1}, {4, 3});
    const BoundedArray<float, 3> cube = PositionField<3>({1, 1, 1}, {2, 3, 4});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "WaterLevel",
                                     .VGClass = "Scalar",
                                     .Instant = 1,
                                     .SDSName = "NotDefined",
                                     .Units = "m",
                                     .FillValue = -99.0f,
                                     .ILB = 1,
                                     .IUB = 5});
        HDFWriteScalar1D(file.obj, line);
        // Units "m" and ILB 1 carry over from the first call; only the fields given here change.
        HDFSetCurrentItem(file.obj,
                          {.VGName = "Salinity", .SDSName = "NotDefined", .IUB = 4, .JLB = 1, .JUB = 3});
        HDFWriteScalar2D(file.obj, sheet);
        HDFSetCurrentItem(file.obj,
                          {.VGName = "Temperature", .SDSName = "NotDefined", .IUB = 2, .KLB = 1, .KUB = 4});
        HDFWriteScalar3D(file.obj, cube);
    }
    {
        const StoredResults stored(Path());
        struct Expected {
            const char* group;
            const char* dataSet;
            std::vector<int32> extents;  // slowest first
            double minimum, maximum;
        };
        // The minima and maxima follow from PositionField: for example the 3D corner (2, 3, 4)
        // gives 2 + 300 + 40000 = 40302.
        for (const Expected& e : {Expected{"WaterLevel", "WaterLevel_1", {5}, 1, 5},
                                  Expected{"Salinity", "Salinity_1", {3, 4}, 101, 304},
                                  Expected{"Temperature", "Temperature_1", {3, 2, 4}, 10101, 40302}}) {
            SCOPED_TRACE(e.group);
            const StoredGroup group = morvik::test::OnlyGroup(stored, e.group);
            EXPECT_EQ(group.groupClass, "Scalar");
            EXPECT_EQ(morvik::test::MemberDataSetNames(stored, group), std::vector<std::string>{e.dataSet});
            EXPECT_EQ(ValueOf(group, "NumeroInstantes"), 1);
            EXPECT_EQ(ValueOf(group, "Minimum"), e.minimum);
            EXPECT_EQ(ValueOf(group, "Maximum"), e.maximum);
            // The second entry of the group's first member is the reference used to find the data
            // set.
            const StoredDataSet set = stored.DataSetOfRef(group.members.at(0)[1]).value();
            EXPECT_EQ(set.extents, e.extents);
            // All three data sets show "m", since Units was set only once, before the first write.
            EXPECT_EQ(set.attributes.at("Units").text, "m");
        }
    }

    OpenInstance file(Path(), HDFAccessRead);
    BoundedArray<float, 1> lineBack({1}, {5});
    // Without a reference, HDFReadScalar finds the data set by the group and data set names in the
    // current item.
    HDFSetCurrentItem(file.obj, {.VGName = "WaterLevel", .SDSName = "WaterLevel_1", .ILB = 1, .IUB = 5});
    HDFReadScalar(file.obj, lineBack);
    // The fifth element holds i = 5.
    EXPECT_EQ(lineBack.Elements()[4], 5);
    BoundedArray<float, 2> sheetBack({1, 1}, {4, 3});
    HDFSetCurrentItem(file.obj,
                      {.VGName = "Salinity", .SDSName = "Salinity_1", .IUB = 4, .JLB = 1, .JUB = 3});
    HDFReadScalar(file.obj, sheetBack);
    EXPECT_TRUE(
        std::equal(sheetBack.Elements().begin(), sheetBack.Elements().end(), sheet.Elements().begin()));
    BoundedArray<float, 3> cubeBack({1, 1, 1}, {2, 3, 4});
    HDFSetCurrentItem(file.obj, {.VGName = "Temperature", .SDSName = "Temperature_1", .KLB = 1});
    HDFReadScalar(file.obj, cubeBack);
    EXPECT_TRUE(std::equal(cubeBack.Elements().begin(), cubeBack.Elements().end(), cube.Elements().begin()));
}

// The test needs the hdp tool and is skipped where it is missing.
TEST_F(ScalarWriters, HDF4sDumpersSeeTheGeneratedNamesAndTheGroup) {
    if (!morvik::test::HDFToolsPresent()) GTEST_SKIP() << "hdp is not installed";
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "WaterLevel",
                                     .VGClass = "Scalar",
                                     .Instant = 7,
                                     .SDSName = "NotDefined",
                                     .Units = "m",
                                     .ILB = 1,
                                     .IUB = 3,
                                     .JLB = 1,
                                     .JUB = 2});
        HDFWriteScalar2D(file.obj, PositionField<2>({1, 1}, {3, 2}));
        HDFSetCurrentItem(file.obj, {.Instant = 120, .SDSName = "NotDefined"});
        // The third argument adds 1000 to every value, so this write supplies the group's maximum
        // of 203 + 1000 = 1203. The first write supplies the minimum of 101.
        HDFWriteScalar2D(file.obj, PositionField<2>({1, 1}, {3, 2}, 1000));
    }
    // hdp lists the slowest dimension first: Dim0 has size 2 (J) and Dim1 has size 3 (I), under
    // HDF4's default fakeDim names.
    const std::string sds = morvik::test::CommandOutput("hdp dumpsds -h '" + Path() + "'");
    for (const char* text : {"Variable Name = WaterLevel_7\n", "Variable Name = WaterLevel_120\n",
                             "Dim0: Name=fakeDim0\n\t\t Size = 2", "Dim1: Name=fakeDim1\n\t\t Size = 3"})
        EXPECT_NE(sds.find(text), std::string::npos) << text << " in\n" << sds;
    const std::string vg = morvik::test::CommandOutput("hdp dumpvg -n WaterLevel '" + Path() + "'");
    // Type 5 is HDF4's 32-bit float and type 24 its 32-bit integer; the group holds two entries,
    // one per write.
    for (const char* text : {"name = WaterLevel; class = Scalar;", "number of entries = 2;",
                             "name=Minimum type=5 count=1 size=4\n\t101.000000",
                             "name=Maximum type=5 count=1 size=4\n\t1203.000000",
                             "name=NumeroInstantes type=24 count=1 size=4\n\t2 "})
        EXPECT_NE(vg.find(text), std::string::npos) << text << " in\n" << vg;
}

// Each message names the window first, then the array's bounds, in the rank's own dimensions.
TEST_F(ScalarWriters, AWindowOutsideTheArrayStopsBeforeAnythingIsWritten) {
    const BoundedArray<float, 1> line = PositionField<1>({1}, {4});
    const BoundedArray<float, 2> sheet = PositionField<2>({0, 0}, {5, 4});
    const BoundedArray<float, 3> cube = PositionField<3>({1, 1, 1}, {2, 2, 2});
    struct Case {
        const char* name;
        CurrentItemFields window;
        std::function<void(T_HDFOutput*)> write;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"1D past the upper bound",
         {.ILB = 1, .IUB = 5},
         [&](T_HDFOutput* obj) { HDFWriteScalar1D(obj, line); },
         {"Window I 1..5 lies outside the Scalar1D array, I 1..4",
          "HDFWriteScalar1D - ModuleHDFOutput - window outside the Scalar1D array"}},
        {"2D below the lower bound",
         {.ILB = 2, .IUB = 4, .JLB = -1, .JUB = 3},
         [&](T_HDFOutput* obj) { HDFWriteScalar2D(obj, sheet); },
         {"Window I 2..4, J -1..3 lies outside the Scalar2D array, I 0..5, J 0..4",
          "HDFWriteScalar2D - ModuleHDFOutput - window outside the Scalar2D array"}},
        {"2D with a bound never set",
         {.ILB = HDFBoundNotSet, .IUB = 4, .JLB = 1, .JUB = 3},
         [&](T_HDFOutput* obj) { HDFWriteScalar2D(obj, sheet); },
         {"Window I -99999..4, J 1..3 lies outside the Scalar2D array, I 0..5, J 0..4 (a bound of -99999 was "
          "never set)",
          "HDFWriteScalar2D - ModuleHDFOutput - window outside the Scalar2D array"}},
        {"3D past K",
         {.ILB = 1, .IUB = 2, .JLB = 1, .JUB = 2, .KLB = 1, .KUB = 3},
         [&](T_HDFOutput* obj) { HDFWriteScalar3D(obj, cube); },
         {"Window I 1..2, J 1..2, K 1..3 lies outside the Scalar3D array, I 1..2, J 1..2, K 1..2",
          "HDFWriteScalar3D - ModuleHDFOutput - window outside the Scalar3D array"}},
        {"the 3D worker too",
         {.ILB = 0, .IUB = 2, .JLB = 1, .JUB = 2, .KLB = 1, .KUB = 2},
         [&](T_HDFOutput* obj) { HDFWriteScalar3D_1(*obj, cube); },
         {"Window I 0..2, J 1..2, K 1..2 lies outside the Scalar3D array, I 1..2, J 1..2, K 1..2",
          "HDFWriteScalar3D - ModuleHDFOutput - window outside the Scalar3D array"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Path().c_str());
        {
            OpenInstance file(Path(), HDFAccessCreate);
            // The names are set first; the case's window then changes only the bounds it lists.
            HDFSetCurrentItem(file.obj, {.VGName = "Field", .SDSName = "Field_1"});
            HDFSetCurrentItem(file.obj, c.window);
            // StopOf holds the stop raised inside the call, or nothing if the call returns
            // normally.
            const auto stop = StopOf([&] { c.write(file.obj); });
            ASSERT_TRUE(stop);
            EXPECT_EQ(morvik::test::StopLines(*stop), c.lines);
            // The instance is left as it was.
            std::int32_t ready = 0;
            ReadyHDFObj(file.obj, ready);
            // An Idle code after the stop shows the writer did not leave its lock held.
            EXPECT_EQ(ready, ReadyCodes.Idle);
        }
        const StoredResults stored(Path());
        // The stop came before any write, so neither a data set nor a group exists.
        EXPECT_EQ(stored.DataSetCount(), 0);
        EXPECT_TRUE(stored.Groups().empty());
    }
}

// A writer called on a busy or null instance reports the ready code through stat instead of
// writing.
TEST_F(ScalarWriters, AnInstanceThatIsNotIdleGetsItsReadyCode) {
    OpenInstance file(Path(), HDFAccessCreate);
    HDFSetCurrentItem(file.obj,
                      {.VGName = "Field", .SDSName = "Field_1", .ILB = 1, .IUB = 2, .JLB = 1, .JUB = 2});
    const BoundedArray<float, 2> sheet = PositionField<2>({1, 1}, {2, 2});
    Write_Lock(file.obj);
    std::int32_t stat = -1;
    // While the test holds the write lock, the writer only reports WriteLock.
    HDFWriteScalar2D(file.obj, sheet, &stat);
    EXPECT_EQ(stat, ReadyCodes.WriteLock);

    // The worker writes under its caller's lock and leaves it held.
    HDFWriteScalar2D_1(*file.obj, sheet);
    std::int32_t ready = 0;
    ReadyHDFObj(file.obj, ready);
    EXPECT_EQ(ready, ReadyCodes.WriteLock);
    Write_Unlock(file.obj);

    T_HDFOutput* none = nullptr;
    // A null instance yields NotAssociated.
    HDFWriteScalar1D(none, PositionField<1>({1}, {2}), &stat);
    EXPECT_EQ(stat, ReadyCodes.NotAssociated);
    file.Close();
    const StoredResults stored(Path());
    // The single data set is the worker's, so the refused call wrote nothing.
    EXPECT_EQ(stored.DataSetCount(), 1);
}

}  // namespace
