// The horizontal-velocity writers: the parent group with its two component
// groups, their data sets and attributes over several calls, the largest
// speed with the points it leaves out, a parent made by other means, the
// stops and the states.

#include <array>
#include <cmath>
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
using morvik::test::MemberDataSetNames;
using morvik::test::MemberGroupNames;
using morvik::test::OnlyGroup;
using morvik::test::OpenInstance;
using morvik::test::PositionField;
using morvik::test::StopOf;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::ValueOf;

// Each test gets its own results file at Path(); the cases that loop over several inputs remove it
// first so that every case starts from an empty file.
class VelocityWriters : public morvik::test::ResultsFileTest {};

// The parent's name decides the component names: the four known names get their own pair, and any
// other name, including a known one in other case, falls back to "X" and "Y".
TEST_F(VelocityWriters, TheParentsNamePicksTheComponentGroups) {
    struct Case {
        const char* parent;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"Horizontal Velocity", "Velocity - X", "Velocity - Y"},
        {"Residual Velocity", "Residual Velocity - X", "Residual Velocity - Y"},
        {"Residual Flux", "Residual Flux - X", "Residual Flux - Y"},
        {"Residual Flux Vel.", "Residual Flux Vel. - U", "Residual Flux Vel. - V"},
        {"horizontal velocity", "X", "Y"},
        {"Wind", "X", "Y"},
    };
    const BoundedArray<float, 2> x = PositionField<2>({1, 1}, {3, 2}),
                                 y = PositionField<2>({1, 1}, {3, 2}, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        // Each case needs a fresh file, because OnlyGroup expects exactly one group of each name
        // and the component names repeat across cases.
        std::remove(Path().c_str());
        {
            OpenInstance file(Path(), HDFAccessCreate);
            HDFSetCurrentItem(file.obj, {.VGName = c.parent,
                                         .VGClass = "HorizontalVelocity",
                                         .Instant = 12,
                                         .Units = "m/s",
                                         .ILB = 1,
                                         .IUB = 3,
                                         .JLB = 1,
                                         .JUB = 2});
            // Starting at -1 shows that the writer really stores 0 on success rather than leaving
            // the value alone.
            std::int32_t stat = -1;
            HDFWriteHorizontalVelocity2D(file.obj, x, y, &stat);
            EXPECT_EQ(stat, 0);
            // The record describes the second component.
            EXPECT_EQ(file.obj->VGName, c.second);
            EXPECT_EQ(file.obj->VGClass, "Auxilary");
            EXPECT_EQ(file.obj->SDSName, c.second + std::string("_12"));
        }
        const StoredResults stored(Path());
        const StoredGroup parent = OnlyGroup(stored, c.parent);
        EXPECT_EQ(parent.groupClass, "HorizontalVelocity");
        EXPECT_EQ(MemberGroupNames(stored, parent), (std::vector<std::string>{c.first, c.second}));
        for (const char* component : {c.first, c.second}) {
            const StoredGroup group = OnlyGroup(stored, component);
            // The component groups carry an empty class in the file, unlike the record's
            // "Auxilary".
            EXPECT_EQ(group.groupClass, "");
            EXPECT_EQ(MemberDataSetNames(stored, group),
                      std::vector<std::string>{component + std::string("_12")});
        }
    }
}

// A second call with the same parent name reuses the three groups made by the first call, adds one
// data set to each component, and updates the counts and extremes on all three groups.
TEST_F(VelocityWriters, LaterCallsAddDataSetsToTheGroupsOfTheFirst) {
    // 3D, two instants; the second field is faster.
    const BoundedArray<float, 3> x1 = PositionField<3>({1, 1, 1}, {2, 3, 2}),
                                 y1 = PositionField<3>({1, 1, 1}, {2, 3, 2}, 1),
                                 x2 = PositionField<3>({1, 1, 1}, {2, 3, 2}, 100),
                                 y2 = PositionField<3>({1, 1, 1}, {2, 3, 2}, 200);
    std::int32_t lastRef = 0;
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Horizontal Velocity",
                                     .VGClass = "HorizontalVelocity",
                                     .Instant = 1,
                                     .Units = "m/s",
                                     .FillValue = -99.0f,
                                     .ILB = 1,
                                     .IUB = 2,
                                     .JLB = 1,
                                     .JUB = 3,
                                     .KLB = 1,
                                     .KUB = 2});
        HDFWriteHorizontalVelocity(file.obj, x1, y1);
        HDFSetCurrentItem(file.obj,
                          {.VGName = "Horizontal Velocity", .VGClass = "HorizontalVelocity", .Instant = 2});
        HDFWriteHorizontalVelocity(file.obj, x2, y2);
        // After a velocity write, SDSRef refers to the last data set written, which is the Y
        // component of the latest instant.
        lastRef = file.obj->SDSRef;
    }
    const StoredResults stored(Path());
    const StoredGroup parent = OnlyGroup(stored, "Horizontal Velocity");
    EXPECT_EQ(MemberGroupNames(stored, parent), (std::vector<std::string>{"Velocity - X", "Velocity - Y"}));
    // The parent counts the instants and keeps the largest speed.
    const double fastest = std::sqrt(20402.0 * 20402.0 + 20502.0 * 20502.0);
    EXPECT_EQ(ValueOf(parent, "NumeroInstantes"), 2);
    // The parent's minimum stays 0 even though every speed here is far above it.
    EXPECT_EQ(ValueOf(parent, "Minimum"), 0);
    EXPECT_NEAR(ValueOf(parent, "Maximum").value(), fastest, fastest * 1e-6);

    const StoredGroup xGroup = OnlyGroup(stored, "Velocity - X");
    EXPECT_EQ(MemberDataSetNames(stored, xGroup),
              (std::vector<std::string>{"Velocity - X_1", "Velocity - X_2"}));
    EXPECT_EQ(ValueOf(xGroup, "NumeroInstantes"), 2);
    EXPECT_EQ(ValueOf(xGroup, "Minimum"), 10101);
    EXPECT_EQ(ValueOf(xGroup, "Maximum"), 20402);
    const StoredGroup yGroup = OnlyGroup(stored, "Velocity - Y");
    EXPECT_EQ(MemberDataSetNames(stored, yGroup),
              (std::vector<std::string>{"Velocity - Y_1", "Velocity - Y_2"}));
    EXPECT_EQ(ValueOf(yGroup, "NumeroInstantes"), 2);
    EXPECT_EQ(ValueOf(yGroup, "Maximum"), 20502);
    EXPECT_EQ(stored.DataSetOfRef(lastRef)->name, "Velocity - Y_2");
    // The extents come back in the order the file stores them, which is not the I, J, K order of
    // the window.
    EXPECT_EQ(stored.DataSetOfRef(lastRef)->extents, (std::vector<int32>{3, 2, 2}));

    // Each component comes back by its group and name.
    OpenInstance file(Path(), HDFAccessRead);
    BoundedArray<float, 3> back({1, 1, 1}, {2, 3, 2});
    HDFSetCurrentItem(file.obj,
                      {.VGName = "Velocity - X", .SDSName = "Velocity - X_2", .ILB = 1, .JLB = 1, .KLB = 1});
    HDFReadScalar(file.obj, back);
    EXPECT_TRUE(std::equal(back.Elements().begin(), back.Elements().end(), x2.Elements().begin()));
    // Only the names change for the second read; the bounds set for the first read are kept.
    HDFSetCurrentItem(file.obj, {.VGName = "Velocity - Y", .SDSName = "Velocity - Y_1"});
    HDFReadScalar(file.obj, back);
    EXPECT_TRUE(std::equal(back.Elements().begin(), back.Elements().end(), y1.Elements().begin()));
}

TEST_F(VelocityWriters, HDF4sDumperSeesTheThreeGroups) {
    // The test needs HDF4's hdp command-line tool and is skipped when it is missing, rather than
    // failing.
    if (!morvik::test::HDFToolsPresent()) GTEST_SKIP() << "hdp is not installed";
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Residual Velocity",
                                     .VGClass = "HorizontalVelocity",
                                     .Instant = 3,
                                     .Units = "m/s",
                                     .ILB = 1,
                                     .IUB = 2,
                                     .JLB = 1,
                                     .JUB = 1});
        const BoundedArray<float, 2> x({1, 1}, {2, 1}, 3.0f), y({1, 1}, {2, 1}, 4.0f);
        HDFWriteHorizontalVelocity2D(file.obj, x, y);
    }
    const std::string vg = morvik::test::CommandOutput("hdp dumpvg '" + Path() + "'");
    // The parent lists two entries, the component groups have no class, and its Maximum of 5 is
    // the speed of the 3, 4 field, since sqrt(9 + 16) = 5.
    for (const char* text : {"name = Residual Velocity; class = HorizontalVelocity;",
                             "number of entries = 2;", "name = Residual Velocity - X; class = <Undefined>;",
                             "name = Residual Velocity - Y; class = <Undefined>;",
                             "name=Maximum type=5 count=1 size=4\n\t5.000000"})
        EXPECT_NE(vg.find(text), std::string::npos) << text << " in\n" << vg;
    const std::string sds = morvik::test::CommandOutput("hdp dumpsds -h '" + Path() + "'");
    for (const char* text :
         {"Variable Name = Residual Velocity - X_3\n", "Variable Name = Residual Velocity - Y_3\n"})
        EXPECT_NE(sds.find(text), std::string::npos) << text << " in\n" << sds;
}

// A point counts toward the parent's largest speed only if both components are above -55.0; a
// point with a component at or below -55.0 is skipped, whichever component it is.
TEST_F(VelocityWriters, TheLargestSpeedLeavesOutPointsWithoutAVelocity) {
    struct Case {
        const char* name;
        std::vector<float> x, y;  // the 3 points of the window
        float largest;
    };
    const std::vector<Case> cases = {
        {"the plain largest", {3, 1, 0}, {4, 1, 2}, 5.0f},
        {"x at -55.0 is left out", {-55.0f, 1, 0}, {100, 0, 2}, 2.0f},
        {"y at -55.0 is left out", {100, 1, 0}, {-55.0f, 0, 2}, 2.0f},
        {"below -55.0 is left out", {-300, 1, 0}, {0, 0, 2}, 2.0f},
        {"-54.9 counts", {-54.9f, 1, 0}, {0, 0, 2}, 54.9f},
        {"nothing left gives 0", {-55.0f, -99, -60}, {1, 2, 3}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Path().c_str());
        // The window is I 2..4 of an array I 1..5: the points outside it are
        // faster than any inside.
        BoundedArray<float, 2> x({1, 1}, {5, 1}, 1000.0f), y({1, 1}, {5, 1}, 1000.0f);
        for (std::int32_t i = 2; i <= 4; ++i) {
            x(i, 1) = c.x[static_cast<std::size_t>(i - 2)];
            y(i, 1) = c.y[static_cast<std::size_t>(i - 2)];
        }
        {
            OpenInstance file(Path(), HDFAccessCreate);
            HDFSetCurrentItem(file.obj, {.VGName = "Horizontal Velocity",
                                         .VGClass = "HorizontalVelocity",
                                         .Instant = 1,
                                         .FillValue = -99.0f,
                                         .ILB = 2,
                                         .IUB = 4,
                                         .JLB = 1,
                                         .JUB = 1});
            HDFWriteHorizontalVelocity2D(file.obj, x, y);
        }
        const StoredResults stored(Path());
        const StoredGroup parent = OnlyGroup(stored, "Horizontal Velocity");
        EXPECT_EQ(ValueOf(parent, "Maximum"), static_cast<double>(c.largest));
        EXPECT_EQ(ValueOf(parent, "Minimum"), 0);
    }
}

// When the parent already exists without the writer's class, the components are not attached to it
// but written as lone groups of class "Auxilary", while the parent still gets its instant count
// and largest speed.
TEST_F(VelocityWriters, AParentMadeElsewhereGetsItsComponentsAsLoneGroups) {
    {
        morvik::test::FixtureResults fixture(Path());
        // The group is made outside the writer and has no class; the writer opens the file
        // afterwards for read and write.
        fixture.AddGroup("Horizontal Velocity");
    }
    {
        OpenInstance file(Path(), HDFAccessReadWrite);
        HDFSetCurrentItem(file.obj, {.VGName = "Horizontal Velocity",
                                     .VGClass = "HorizontalVelocity",
                                     .Instant = 1,
                                     .ILB = 1,
                                     .IUB = 2,
                                     .JLB = 1,
                                     .JUB = 1});
        const BoundedArray<float, 2> x({1, 1}, {2, 1}, 0.6f), y({1, 1}, {2, 1}, 0.8f);
        HDFWriteHorizontalVelocity2D(file.obj, x, y);
    }
    const StoredResults stored(Path());
    const StoredGroup parent = OnlyGroup(stored, "Horizontal Velocity");
    EXPECT_TRUE(parent.members.empty());
    EXPECT_EQ(ValueOf(parent, "NumeroInstantes"), 1);
    // sqrt(0.36 + 0.64) = 1, the speed at both points.
    EXPECT_EQ(ValueOf(parent, "Maximum"), 1.0f);
    for (const char* component : {"Velocity - X", "Velocity - Y"}) {
        const StoredGroup group = OnlyGroup(stored, component);
        EXPECT_EQ(group.groupClass, "Auxilary");
        EXPECT_EQ(MemberDataSetNames(stored, group).size(), 1u);
    }
}

// The bounds of both arrays are checked before any group or data set is made, so a failed call
// leaves the file empty.
TEST_F(VelocityWriters, AWindowOutsideEitherArrayStopsBeforeAnythingIsWritten) {
    const BoundedArray<float, 2> wide = PositionField<2>({1, 1}, {4, 2}),
                                 narrow = PositionField<2>({1, 1}, {3, 2});
    const BoundedArray<float, 3> cube = PositionField<3>({1, 1, 1}, {4, 2, 1});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj,
                          {.VGName = "Horizontal Velocity", .ILB = 1, .IUB = 4, .JLB = 1, .JUB = 2});
        // wide covers I 1..4 but narrow only I 1..3, so the Y array is the one that fails the
        // check against the window I 1..4.
        const auto stop = StopOf([&] { HDFWriteHorizontalVelocity2D(file.obj, wide, narrow); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(
            morvik::test::StopLines(*stop),
            (std::vector<std::string>{
                "Window I 1..4, J 1..2 lies outside the VelocityY array, I 1..3, J 1..2",
                "HDFWriteHorizontalVelocity2D - ModuleHDFOutput - window outside the VelocityY array"}));
        // Only K is set; I 1..4 and J 1..2 are kept from the call before. cube spans K 1..1, so K
        // 1..2 already fails on X, and the stop names X, not Y.
        HDFSetCurrentItem(file.obj, {.KLB = 1, .KUB = 2});
        const auto stop3D = StopOf([&] { HDFWriteHorizontalVelocity(file.obj, cube, cube); });
        ASSERT_TRUE(stop3D);
        EXPECT_EQ(stop3D->StopText(),
                  "HDFWriteHorizontalVelocity - ModuleHDFOutput - window outside the VelocityX array");
    }
    const StoredResults stored(Path());
    // Neither stop wrote anything: the file holds no data set and no group.
    EXPECT_EQ(stored.DataSetCount(), 0);
    EXPECT_TRUE(stored.Groups().empty());
}

// While the instance holds a read lock it is not idle, so the writer returns the ready code
// through stat and writes nothing.
TEST_F(VelocityWriters, AnInstanceThatIsNotIdleGetsItsReadyCode) {
    const BoundedArray<float, 2> field = PositionField<2>({1, 1}, {2, 2});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj,
                          {.VGName = "Horizontal Velocity", .ILB = 1, .IUB = 2, .JLB = 1, .JUB = 2});
        Read_Lock(file.obj);
        std::int32_t stat = -1;
        HDFWriteHorizontalVelocity2D(file.obj, field, field, &stat);
        EXPECT_EQ(stat, ReadyCodes.ReadLock);
        // The lock is released before the instance is closed at the end of the block.
        Read_Unlock(file.obj);
    }
    const StoredResults stored(Path());
    EXPECT_TRUE(stored.Groups().empty());
}

}  // namespace
