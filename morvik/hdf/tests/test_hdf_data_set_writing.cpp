// The results-file layout as the shared writing routines make it: read back
// with HDF4's own calls, with HDF4's dumpers (hdp, ncdump-hdf) and with
// HDFReadScalar; the field statistics; the group attributes across writes;
// the stops; the standard names.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "HDFItem.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::CommandOutput;
using morvik::test::OpenInstance;
using morvik::test::PositionField;
using morvik::test::StopOf;
using morvik::test::StoredDataSet;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::ValueOf;

// What a public writer does around the shared routines: lock, rank and
// edges from the item's bounds, the four routines in their order, unlock.
template <std::size_t Rank>
void WriteItem(T_HDFOutput* obj, BoundedArrayView<const float, Rank> data,
               std::optional<float> groupMaximum = std::nullopt) {
    Write_Lock(obj);
    obj->SDSRank = static_cast<std::int32_t>(Rank);
    const std::array<std::int32_t, 3> lower{obj->ILB, obj->JLB, obj->KLB},
        upper{obj->IUB, obj->JUB, obj->KUB};
    // Each edge is the count of indices in its bound, upper minus lower plus one: ILB 1 and IUB 3
    // give 3, and ILB 0 and IUB 3 give 4. Edges above Rank keep whatever they held.
    for (std::size_t d = 0; d < Rank; ++d) obj->Edges[d] = upper[d] - lower[d] + 1;
    // if constexpr keeps only the writer for this Rank in each instance of the template, so a
    // rank-1 call never compiles the 2D or 3D writer against its data.
    if constexpr (Rank == 1) WriteSDS1D(*obj, data);
    if constexpr (Rank == 2) WriteSDS2D(*obj, data);
    if constexpr (Rank == 3) WriteSDS3D(*obj, data);
    // Inserted after the write, whose SDSRef the tests read as the data set's reference, so the
    // group entry is the pair TagDataSet and that reference.
    InsertObj2VG(*obj, TagDataSet);
    // groupMaximum is passed on unchanged. Without it, the group's range widens to the data set's.
    // With it, the Density writes below show the group maximum becoming the larger of the given
    // and stored values, 24 keeping 25 and 30 giving 30, and the minimum becoming 0.
    UpdateMinMax(*obj, groupMaximum);
    UpdateNumbersOfInstants(*obj);
    Write_Unlock(obj);
}

// A numeric attribute's first value, -1 when there is none.
template <class Stored>
double Attribute(const Stored& stored, const std::string& name) {
    // Returns double for every attribute type, so float32 and int32 attributes compare against the
    // same expectations.
    return ValueOf(stored, name).value_or(-1.0);
}

// Adds nothing to ResultsFileTest, whose Path() gives the file each test writes.
class DataSetWriting : public morvik::test::ResultsFileTest {};

TEST_F(DataSetWriting, A2DDataSetIsStoredWithItsLayoutAndItsGroup) {
    const BoundedArray<float, 2> field = PositionField<2>({1, 1}, {3, 2});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Salinity",
                                     .VGClass = "Scalar",
                                     .SDSName = "Salinity_  1",
                                     .Units = "psu",
                                     .FillValue = -99.0f,
                                     .ILB = 1,
                                     .IUB = 3,
                                     .JLB = 1,
                                     .JUB = 2});
        WriteItem<2>(file.obj, field);
        EXPECT_EQ(file.obj->Start, (std::array<std::int32_t, 3>{0, 0, 0}));
        EXPECT_EQ(file.obj->Stride, (std::array<std::int32_t, 3>{1, 1, 1}));
        EXPECT_EQ(file.obj->SDSIndex, 0);
    }
    const StoredResults stored(Path());
    ASSERT_EQ(stored.DataSetCount(), 1);
    const StoredDataSet set = stored.DataSetAt(0);
    EXPECT_EQ(set.name, "Salinity_  1");
    EXPECT_EQ(set.numberType, DFNT_FLOAT32);
    EXPECT_EQ(set.extents, (std::vector<int32>{2, 3}));
    EXPECT_EQ(set.values, (std::vector<float>{101, 102, 103, 201, 202, 203}));
    EXPECT_EQ(set.compression, COMP_CODE_DEFLATE);
    EXPECT_EQ(set.deflateLevel, 5);
    // Fill value, range, the five attributes, then the data strings.
    EXPECT_EQ(set.attributeOrder,
              (std::vector<std::string>{"_FillValue", "valid_range", "Name", "Maximum", "Minimum", "Media",
                                        "Units", "long_name", "units", "format", "coordsys"}));
    // The valid range is the data set's own minimum and maximum, 101 and 203.
    EXPECT_EQ(set.attributes.at("valid_range").values, (std::vector<double>{101, 203}));
    EXPECT_EQ(set.attributes.at("Name").text, "Salinity_  1");
    EXPECT_EQ(Attribute(set, "Maximum"), 203);
    EXPECT_EQ(Attribute(set, "Minimum"), 101);
    EXPECT_EQ(Attribute(set, "Media"), 152);
    EXPECT_EQ(set.attributes.at("Units").text, "psu");
    EXPECT_EQ(set.attributes.at("long_name").text, "Salinity_  1");
    EXPECT_EQ(set.attributes.at("units").text, "psu");
    EXPECT_EQ(set.attributes.at("format").text, " ");
    EXPECT_EQ(set.attributes.at("coordsys").text, " ");

    // Exactly one group of this name holds the data set. It has an int32 instant count of 1 and
    // float32 range attributes taken from this first data set.
    const std::vector<StoredGroup> groups = stored.GroupsNamed("Salinity");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].groupClass, "Scalar");
    EXPECT_EQ(groups[0].members, (std::vector<std::array<int32, 2>>{{TagDataSet, set.ref}}));
    EXPECT_EQ(groups[0].attributes.at("NumeroInstantes").numberType, DFNT_INT32);
    EXPECT_EQ(Attribute(groups[0], "NumeroInstantes"), 1);
    EXPECT_EQ(groups[0].attributes.at("Minimum").numberType, DFNT_FLOAT32);
    EXPECT_EQ(Attribute(groups[0], "Minimum"), 101);
    EXPECT_EQ(Attribute(groups[0], "Maximum"), 203);
}

// Skipped unless both dumpers are installed. Two 3D writes share the group, and the second is the
// first plus 0.5. The group therefore spans 10101, from the first write's (1, 1, 1), to 40302.5,
// from the second's (2, 3, 4), and counts 2 instants.
TEST_F(DataSetWriting, HDF4sOwnDumpersSeeTheLayout) {
    if (!morvik::test::HDFToolsPresent()) GTEST_SKIP() << "hdp and ncdump-hdf are not installed";
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Temperature",
                                     .VGClass = "Scalar",
                                     .SDSName = "Temperature_  1",
                                     .Units = "degC",
                                     .FillValue = -99.0f,
                                     .ILB = 1,
                                     .IUB = 2,
                                     .JLB = 1,
                                     .JUB = 3,
                                     .KLB = 1,
                                     .KUB = 4});
        WriteItem<3>(file.obj, PositionField<3>({1, 1, 1}, {2, 3, 4}));
        HDFSetCurrentItem(file.obj, {.SDSName = "Temperature_  2"});
        WriteItem<3>(file.obj, PositionField<3>({1, 1, 1}, {2, 3, 4}, 0.5f));
    }
    const std::string sds = CommandOutput("hdp dumpsds -h -n 'Temperature_  1' '" + Path() + "'");
    for (const char* line : {"Variable Name = Temperature_  1", "Type= 32-bit floating point",
                             "Deflate level = 5", "Rank = 3", "Dim0: Name=fakeDim0\n\t\t Size = 3",
                             "Dim1: Name=fakeDim1\n\t\t Size = 2", "Dim2: Name=fakeDim2\n\t\t Size = 4",
                             "Name = Name\n\t\t Type = 8-bit signed char", "Value = Temperature_  1"})
        EXPECT_NE(sds.find(line), std::string::npos) << line << " in\n" << sds;

    const std::string vg = CommandOutput("hdp dumpvg -n Temperature '" + Path() + "'");
    for (const char* line : {"name = Temperature; class = Scalar;", "number of entries = 2;",
                             "attr0: name=Minimum type=5 count=1 size=4\n\t10101.000000",
                             "attr1: name=Maximum type=5 count=1 size=4\n\t40302.500000",
                             "attr2: name=NumeroInstantes type=24 count=1 size=4\n\t2 ", "tag = 720;"})
        EXPECT_NE(vg.find(line), std::string::npos) << line << " in\n" << vg;

    // The mean 25201.5 is the first field's average position: k averages 2.5, j averages 2 and i
    // averages 1.5, giving 25000 + 200 + 1.5.
    const std::string cdf = CommandOutput("ncdump-hdf '" + Path() + "'");
    for (const char* line :
         {"fakeDim0 = 3 ;", "fakeDim1 = 2 ;", "fakeDim2 = 4 ;",
          "float Temperature_  1(fakeDim0, fakeDim1, fakeDim2) ;",
          "Temperature_  1:valid_range = 10101.f, 40302.f ;", "Temperature_  1:Media = 25201.5f ;",
          "Temperature_  1:Units = \"degC\" ;",
          // [j][i][k]: K fastest, then I.
          "  10101 , 20101 , 30101 , 40101 ,\n  10102 , 20102 , 30102 , 40102 ,\n  10201 "})
        EXPECT_NE(cdf.find(line), std::string::npos) << line << " in\n" << cdf;
}

// Four data sets of rank 1 to 3 go into one group, because the later calls leave VGName out and
// Fields stays the group. The reference of each is taken from SDSRef right after its write and
// used to read it back.
TEST_F(DataSetWriting, EveryRankComesBackThroughTheReader) {
    const BoundedArray<float, 1> line = PositionField<1>({1}, {7});
    const BoundedArray<float, 2> sheet = PositionField<2>({1, 1}, {5, 4});
    const BoundedArray<float, 3> cube = PositionField<3>({1, 1, 1}, {2, 3, 4});  // (ni, nj, nk) = (2, 3, 4)
    const BoundedArray<float, 3> shifted = PositionField<3>({0, -2, 3}, {3, 0, 4});  // other lower bounds
    std::array<std::int32_t, 4> refs{};
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Fields", .SDSName = "line", .ILB = 1, .IUB = 7});
        WriteItem<1>(file.obj, line);
        refs[0] = file.obj->SDSRef;
        HDFSetCurrentItem(file.obj, {.SDSName = "sheet", .ILB = 1, .IUB = 5, .JLB = 1, .JUB = 4});
        WriteItem<2>(file.obj, sheet);
        refs[1] = file.obj->SDSRef;
        HDFSetCurrentItem(file.obj,
                          {.SDSName = "cube", .ILB = 1, .IUB = 2, .JLB = 1, .JUB = 3, .KLB = 1, .KUB = 4});
        WriteItem<3>(file.obj, cube);
        refs[2] = file.obj->SDSRef;
        HDFSetCurrentItem(
            file.obj, {.SDSName = "shifted", .ILB = 0, .IUB = 3, .JLB = -2, .JUB = 0, .KLB = 3, .KUB = 4});
        WriteItem<3>(file.obj, shifted);
        refs[3] = file.obj->SDSRef;
    }
    {
        // The (2, 3, 4) field is stored [3][2][4], value (i, j, k) at [j-1][i-1][k-1].
        const StoredResults stored(Path());
        // The index for (i, j, k) is ((j - 1)·2 + (i - 1))·4 + (k - 1), so (2, 3, 4) gives (4 +
        // 1)·4 + 3 = 23, the last of the 24 values.
        const StoredDataSet set = *stored.DataSetOfRef(refs[2]);
        EXPECT_EQ(set.extents, (std::vector<int32>{3, 2, 4}));
        for (std::int32_t i = 1; i <= 2; ++i)
            for (std::int32_t j = 1; j <= 3; ++j)
                for (std::int32_t k = 1; k <= 4; ++k)
                    EXPECT_EQ(set.values[((j - 1) * 2 + (i - 1)) * 4 + (k - 1)], cube(i, j, k));
    }

    OpenInstance file(Path(), HDFAccessRead);
    BoundedArray<float, 1> lineBack({1}, {7});
    // Reading uses the current item's bounds as its window, so the bounds are set to the array's
    // bounds before each read.
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 7});
    HDFReadScalar(file.obj, lineBack, refs[0]);
    // Elements() starts at the lower bound, so position 6 holds index 7.
    EXPECT_EQ(lineBack.Elements()[6], line(7));
    EXPECT_TRUE(std::equal(lineBack.Elements().begin(), lineBack.Elements().end(), line.Elements().begin()));

    BoundedArray<float, 2> sheetBack({1, 1}, {5, 4});
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 5, .JLB = 1, .JUB = 4});
    HDFReadScalar(file.obj, sheetBack, refs[1]);
    EXPECT_TRUE(
        std::equal(sheetBack.Elements().begin(), sheetBack.Elements().end(), sheet.Elements().begin()));

    // The browser's bounds: middle, slowest and fastest extents.
    BoundedArray<float, 3> cubeBack({1, 1, 1}, {2, 3, 4});
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 2, .JLB = 1, .JUB = 3, .KLB = 1, .KUB = 4});
    HDFReadScalar(file.obj, cubeBack, refs[2]);
    EXPECT_TRUE(std::equal(cubeBack.Elements().begin(), cubeBack.Elements().end(), cube.Elements().begin()));

    // In 3D the field comes back from the lower bounds, whatever they are.
    BoundedArray<float, 3> shiftedBack({0, -2, 3}, {3, 0, 4});
    HDFSetCurrentItem(file.obj, {.ILB = 0, .IUB = 3, .JLB = -2, .JUB = 0, .KLB = 3, .KUB = 4});
    HDFReadScalar(file.obj, shiftedBack, refs[3]);
    EXPECT_TRUE(
        std::equal(shiftedBack.Elements().begin(), shiftedBack.Elements().end(), shifted.Elements().begin()));
}

// A 2D data set is stored from index 1 whatever bounds it was written with, so the window I 3..5,
// J -1..0 reads back as I 1..3, J 1..2, and back(1, 1) is field(3, -1). Reading with the write's
// own bounds is refused, unlike the 3D read above.
TEST_F(DataSetWriting, A2DRoundTripWithOtherLowerBoundsGivesTheWindowAtIndexOne) {
    const BoundedArray<float, 2> field = PositionField<2>({3, -1}, {5, 0});
    std::int32_t ref = 0;
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(
            file.obj, {.VGName = "Shifted", .SDSName = "shifted", .ILB = 3, .IUB = 5, .JLB = -1, .JUB = 0});
        WriteItem<2>(file.obj, field);
        ref = file.obj->SDSRef;
    }
    OpenInstance file(Path(), HDFAccessRead);
    // The stored field is 3 x 2 from index 1.
    BoundedArray<float, 2> back({1, 1}, {3, 2});
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 3, .JLB = 1, .JUB = 2});
    HDFReadScalar(file.obj, back, ref);
    for (std::int32_t y = 1; y <= 2; ++y)
        for (std::int32_t x = 1; x <= 3; ++x) EXPECT_EQ(back(x, y), field(x + 2, y - 2));

    // With the write's own bounds the window lies outside the stored field.
    HDFSetCurrentItem(file.obj, {.ILB = 3, .IUB = 5, .JLB = -1, .JUB = 0});
    // StopOf returns the stop raised inside the call, or nothing when the call ends normally. Its
    // Message holds the window text and the routine's stop text on two lines.
    const auto stop = StopOf([&] { HDFReadScalar(file.obj, back, ref); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->Message(),
              "Data set window I 3..5, J -1..0 lies outside the stored field, I 1..3, J 1..2\n"
              "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 04");
}

// Only values strictly above the fill value count: {3, 7, 3} with fill 3 gives 7 for all three
// results, and {1, 5, 2} with fill 5 counts nothing. When nothing counts, the minimum is
// HDFNoMinimum, the maximum is the fill value and the mean is not written. Each case runs through
// the 1D, 2D and any-rank forms with the same expectations.
TEST(FieldStatistics, EdgeCases) {
    struct Case {
        const char* name;
        std::vector<float> values;
        float fill;
        float minimum, maximum, mean;  // mean 55 stands for "left as it was"
    };
    // In float, 16777216 + 1 stays 16777216, so a float sum would give a mean near 5592405.33. The
    // double sum is 16777218, and 16777218 / 3 is exactly 5592406.
    const std::vector<Case> cases = {
        {"plain field", {2, 4, 6}, -99, 2, 6, 4},
        {"first value not the largest", {1, 9, 5}, -99, 1, 9, 5},
        {"every value at or below the fill value", {-99, -100, -99}, -99, HDFNoMinimum, -99, 55},
        {"fill value equal to a data value", {3, 7, 3}, 3, 7, 7, 7},
        {"the fill value as the largest", {1, 5, 2}, 5, HDFNoMinimum, 5, 55},
        {"a fill value first", {-99, 4, 6}, -99, 4, 6, 5},
        {"sum kept in double precision", {16777216, 1, 1}, -99, 1, 16777216, 5592406},
        {"one value", {-3}, -99, -3, -3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto n = static_cast<std::int32_t>(c.values.size());
        T_HDFOutput item;
        item.FillValue = c.fill;
        // mean is reset to 55 before each form, so a form that leaves it alone is seen by every
        // check.
        float minimum = 0, maximum = 0, mean = 55;

        // 1D.
        item.ILB = 1, item.IUB = n;
        BoundedArray<float, 1> line({1}, {n});
        std::copy(c.values.begin(), c.values.end(), line.data());
        ComputeMinMaxMean1D(item, minimum, maximum, mean, line);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(mean, c.mean);

        // 2D: the values down one column of a larger array whose other
        // elements are outside the range.
        item.ILB = 2, item.IUB = 2, item.JLB = 1, item.JUB = n;
        // The array is larger than the item and holds 1000 outside column 2, so a form that read
        // past the item's bounds would report 1000 as the maximum.
        BoundedArray<float, 2> sheet({1, 0}, {3, n + 1}, 1000.0f);
        for (std::int32_t j = 1; j <= n; ++j) sheet(2, j) = c.values[j - 1];
        mean = 55;
        ComputeMinMaxMean2D(item, minimum, maximum, mean, sheet);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(mean, c.mean);

        // 3D along K, through the any-rank form.
        item.ILB = item.IUB = 1, item.JLB = item.JUB = 1, item.KLB = 0, item.KUB = n - 1;
        BoundedArray<float, 3> cube({1, 1, 0}, {1, 1, n - 1});
        std::copy(c.values.begin(), c.values.end(), cube.data());
        mean = 55;
        ComputeMinMaxMean(item, minimum, maximum, mean, std::nullopt, std::nullopt, cube);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(mean, c.mean);
    }
}

// The any-rank form uses the first array given, in the order 1D, 2D, 3D. With all three, the 1D
// array's 1 is the maximum; without it, the 2D array's 2; and with none, the outputs keep their
// values.
TEST(FieldStatistics, TheAnyRankFormTakesTheFirstArrayGiven) {
    T_HDFOutput item;
    item.FillValue = -99;
    item.ILB = 1, item.IUB = 2, item.JLB = 1, item.JUB = 1, item.KLB = 1, item.KUB = 1;
    const BoundedArray<float, 1> line({1}, {2}, 1.0f);
    const BoundedArray<float, 2> sheet({1, 1}, {2, 1}, 2.0f);
    const BoundedArray<float, 3> cube({1, 1, 1}, {2, 1, 1}, 3.0f);
    float minimum = 0, maximum = 0, mean = 0;
    ComputeMinMaxMean(item, minimum, maximum, mean, line, sheet, cube);
    EXPECT_EQ(maximum, 1.0f);
    ComputeMinMaxMean(item, minimum, maximum, mean, std::nullopt, sheet, cube);
    EXPECT_EQ(maximum, 2.0f);
    ComputeMinMaxMean(item, minimum, maximum, mean);
    EXPECT_EQ(maximum, 2.0f);  // nothing given, nothing changed
}

// With fill -99 and values -99, -120 and -99, nothing counts. The set therefore keeps HDFNoMinimum
// and -99 as its range and stores -99 as its mean, whereas the statistics routines alone leave the
// mean untouched.
TEST_F(DataSetWriting, ADataSetWithNoValueAboveTheFillValueKeepsTheOddRangeAndStoresTheFillValueAsMean) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj,
                          {.VGName = "Oil", .SDSName = "first", .FillValue = -99.0f, .ILB = 1, .IUB = 3});
        WriteItem<1>(file.obj, BoundedArray<float, 1>({1}, {3}, 40.0f));
        HDFSetCurrentItem(file.obj, {.SDSName = "dry"});
        BoundedArray<float, 1> dry({1}, {3}, -99.0f);
        dry(2) = -120.0f;
        WriteItem<1>(file.obj, dry);
    }
    const StoredResults stored(Path());
    const StoredDataSet set = stored.DataSetAt(1);
    EXPECT_EQ(set.name, "dry");
    EXPECT_EQ(Attribute(set, "Minimum"), HDFNoMinimum);
    EXPECT_EQ(Attribute(set, "Maximum"), -99.0);
    // Not the 40 of the data set before.
    EXPECT_EQ(Attribute(set, "Media"), -99.0);
    EXPECT_EQ(set.attributes.at("valid_range").values, (std::vector<double>{HDFNoMinimum, -99.0}));
    // The group's range takes in the odd pair as it is.
    const StoredGroup group = stored.GroupsNamed("Oil").at(0);
    // The group stays at 40 and 40: HDFNoMinimum does not lower the minimum, and -99 does not
    // raise the maximum.
    EXPECT_EQ(Attribute(group, "Minimum"), 40.0);
    EXPECT_EQ(Attribute(group, "Maximum"), 40.0);
}

// One file is closed after each write and reopened read-write before the next, so every step
// checks the group as stored across openings. The class is kept from when the group was made:
// later writes ask for Other, and the group stays Scalar. Members and NumeroInstantes each rise by
// one per write, while the range only grows: 12..18 keeps 10..20, and 5..15 lowers the minimum to
// 5.
TEST_F(DataSetWriting, LaterWritesIntoAGroupCountAndWidenItsRangeOnlyOutward) {
    struct Write {
        const char* name;
        float low, high;
        std::optional<float> groupMaximum;
        double groupMinimum, groupMaximumAfter;
    };
    const Write writes[] = {
        {"first", 10, 20, std::nullopt, 10, 20},
        {"inside", 12, 18, std::nullopt, 10, 20},
        {"below", 5, 15, std::nullopt, 5, 20},
        {"above", 11, 25, std::nullopt, 5, 25},
        {"given maximum, smaller", 11, 12, 24.0f, 0, 25},
        {"given maximum, larger", 11, 12, 30.0f, 0, 30},
    };
    OpenInstance file(Path(), HDFAccessCreate);
    std::int32_t instants = 0;
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        HDFSetCurrentItem(file.obj, {.VGName = "Density",
                                     .VGClass = instants == 0 ? "Scalar" : "Other",
                                     .SDSName = w.name,
                                     .FillValue = -99.0f,
                                     .ILB = 1,
                                     .IUB = 2});
        BoundedArray<float, 1> values({1}, {2});
        values(1) = w.high;  // the first value is the largest
        values(2) = w.low;
        WriteItem<1>(file.obj, values, w.groupMaximum);
        ++instants;
        file.Close();
        {
            const StoredResults stored(Path());
            const std::vector<StoredGroup> groups = stored.GroupsNamed("Density");
            ASSERT_EQ(groups.size(), 1u);
            EXPECT_EQ(groups[0].groupClass, "Scalar");
            EXPECT_EQ(groups[0].members.size(), static_cast<std::size_t>(instants));
            EXPECT_EQ(Attribute(groups[0], "NumeroInstantes"), instants);
            EXPECT_EQ(Attribute(groups[0], "Minimum"), w.groupMinimum);
            EXPECT_EQ(Attribute(groups[0], "Maximum"), w.groupMaximumAfter);
        }
        // Across openings.
        T_HDFOutput* out = nullptr;
        // HDFOpenFile opens the same path read-write for the next pass through the loop.
        HDFOpenFile(file.obj, out, Path(), HDFAccessReadWrite);
    }
}

// The SD interface keeps, for each data set of a file, a group of its own
// named like the data set. A results group named like a data set of an
// earlier opening is still found, made and read as the results group.
TEST_F(DataSetWriting, AGroupNamedLikeADataSetOfAnEarlierOpeningIsTheResultsGroup) {
    // Each call opens the file with the access given, writes one two-value data set into the named
    // group, and closes the file when the lambda returns.
    const auto write = [&](std::int32_t access, const char* group, const char* dataSet, float value) {
        OpenInstance file(Path(), access);
        HDFSetCurrentItem(file.obj,
                          {.VGName = group, .VGClass = "Scalar", .SDSName = dataSet, .ILB = 1, .IUB = 2});
        WriteItem<1>(file.obj, BoundedArray<float, 1>({1}, {2}, value));
    };
    // The later openings name the results group after the first opening's data set. The checks
    // below find one Salinity group, of class Scalar, holding only the two later data sets.
    write(HDFAccessCreate, "Particles", "Salinity", 1.0f);
    write(HDFAccessReadWrite, "Salinity", "Salinity_  1", 30.0f);
    write(HDFAccessReadWrite, "Salinity", "Salinity_  2", 35.0f);
    {
        const StoredResults stored(Path());
        const std::vector<StoredGroup> groups = stored.GroupsNamed("Salinity");
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].groupClass, "Scalar");
        ASSERT_EQ(groups[0].members.size(), 2u);
        EXPECT_EQ(stored.DataSetOfRef(groups[0].members[0][1])->name, "Salinity_  1");
        EXPECT_EQ(stored.DataSetOfRef(groups[0].members[1][1])->name, "Salinity_  2");
        EXPECT_EQ(Attribute(groups[0], "NumeroInstantes"), 2);
        EXPECT_EQ(Attribute(groups[0], "Minimum"), 30.0);
        EXPECT_EQ(Attribute(groups[0], "Maximum"), 35.0);
    }
    OpenInstance file(Path(), HDFAccessRead);
    BoundedArray<float, 1> back({1}, {2});
    // Without a reference, the read finds the data set by group and data set name, and it must
    // reach Salinity_  2 inside the results group, whose values are 35.
    HDFSetCurrentItem(file.obj, {.VGName = "Salinity", .SDSName = "Salinity_  2", .ILB = 1, .IUB = 2});
    const auto stop = StopOf([&] { HDFReadScalar(file.obj, back); });
    EXPECT_FALSE(stop) << stop->Message();
    EXPECT_EQ(back(2), 35.0f);
}

TEST_F(DataSetWriting, GroupAttributesOfAnotherWriterAreReadWithinTheirOwnSize) {
    {
        // Eight-byte values, and a count followed by a thousand more records.
        morvik::test::FixtureResults fixture(Path());
        // A write of 10, inside -1..50, must take the count as 4, not any of the appended 77s,
        // giving 5, and must leave the float64 range as it is.
        const int32 group = fixture.AddGroup("Density");
        fixture.SetGroupAttribute(group, "Minimum", DFNT_FLOAT64, -1.0);
        fixture.SetGroupAttribute(group, "Maximum", DFNT_FLOAT64, 50.0);
        fixture.SetGroupAttribute(group, "NumeroInstantes", DFNT_INT32, 4);
        fixture.AppendGroupAttributeRecords("NumeroInstantes", 1000, 77);
    }
    {
        OpenInstance file(Path(), HDFAccessReadWrite);
        HDFSetCurrentItem(file.obj, {.VGName = "Density", .SDSName = "inside", .ILB = 1, .IUB = 2});
        WriteItem<1>(file.obj, BoundedArray<float, 1>({1}, {2}, 10.0f));
    }
    {
        const StoredResults stored(Path());
        const StoredGroup group = stored.GroupsNamed("Density").at(0);
        EXPECT_EQ(Attribute(group, "NumeroInstantes"), 5);
        EXPECT_EQ(Attribute(group, "Minimum"), -1.0);
        EXPECT_EQ(Attribute(group, "Maximum"), 50.0);
    }
    // A wider maximum cannot go into the eight-byte attribute: HDF4 refuses
    // it, and the write stops.
    OpenInstance file(Path(), HDFAccessReadWrite);
    HDFSetCurrentItem(file.obj, {.VGName = "Density", .SDSName = "above", .ILB = 1, .IUB = 2});
    const auto stop = StopOf([&] { WriteItem<1>(file.obj, BoundedArray<float, 1>({1}, {2}, 60.0f)); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->StopText(), "istat error - UpdateMinMax - ModuleHDFOutPut - Error 8");
}

// Blank and empty texts are both written as a single blank, and the data set still gets the same
// 11 attributes as one with full texts.
TEST_F(DataSetWriting, BlankTextsAreWrittenAsOneBlank) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Grid", .SDSName = "   ", .Units = "", .ILB = 1, .IUB = 2});
        WriteItem<1>(file.obj, BoundedArray<float, 1>({1}, {2}, 1.0f));
    }
    const StoredResults stored(Path());
    const StoredDataSet set = stored.DataSetAt(0);
    EXPECT_EQ(set.attributes.at("Name").text, " ");
    EXPECT_EQ(set.attributes.at("Units").text, " ");
    EXPECT_EQ(set.attributes.at("long_name").text, " ");
    EXPECT_EQ(set.attributes.at("units").text, " ");
    EXPECT_EQ(set.attributeOrder.size(), 11u);
}

// Each case writes straight through one data set writer, without WriteItem, so the test sets Edges
// itself. Where JUB is 3, the J edge becomes 3 to match the bounds, leaving the data array as the
// only mismatch. The last case keeps bounds that fit the data but makes the K edge 3, and that
// case stops too.
TEST_F(DataSetWriting, MissingBoundsAndDataThatDoesNotHoldTheItemStop) {
    struct Case {
        const char* name;
        CurrentItemFields item;
        std::function<void(T_HDFOutput&)> write;
        std::string message;
    };
    const BoundedArray<float, 1> line({1}, {4});
    const BoundedArray<float, 2> sheet({1, 1}, {4, 2});
    const BoundedArray<float, 3> cube({1, 1, 1}, {4, 2, 2});
    const std::vector<Case> cases = {
        {"1D without IUB",
         {.ILB = 1},
         [&](T_HDFOutput& o) { WriteSDS1D(o, line); },
         "Error in file ModuleHDFOutput -> Error n.SDS 25"},
        {"2D without JLB",
         {.ILB = 1, .IUB = 4, .JUB = 2},
         [&](T_HDFOutput& o) { WriteSDS2D(o, sheet); },
         "Error in file ModuleHDFOutput -> Error n. 24"},
        {"3D without KUB",
         {.ILB = 1, .IUB = 4, .JLB = 1, .JUB = 2, .KLB = 1},
         [&](T_HDFOutput& o) { WriteSDS3D(o, cube); },
         "Error in file ModuleHDFOutput -> Error n. 23"},
        {"2D data smaller than the item",
         {.ILB = 1, .IUB = 4, .JLB = 1, .JUB = 3},
         [&](T_HDFOutput& o) { WriteSDS2D(o, sheet); },
         "Data array I 1..4, J 1..2 does not hold the item's bounds I 1..4, J 1..3 with edges 4, 3\n"
         "WriteSDS2D - ModuleHDFOutPut - data array does not match the item"},
        {"3D edges larger than the bounds",
         {.ILB = 1, .IUB = 4, .JLB = 1, .JUB = 2, .KLB = 1, .KUB = 2},
         [&](T_HDFOutput& o) {
             o.Edges[2] = 3;
             WriteSDS3D(o, cube);
         },
         "Data array I 1..4, J 1..2, K 1..2 does not hold the item's bounds I 1..4, J 1..2, K 1..2 with "
         "edges 4, "
         "2, 3\nWriteSDS3D - ModuleHDFOutPut - data array does not match the item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file, named after the case.
        OpenInstance file(Path(std::string(c.name) + ".hdf"), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, c.item);
        // The second call adds only the data set's name and keeps the bounds from the case.
        HDFSetCurrentItem(file.obj, {.SDSName = "set"});
        file.obj->Edges = {4, 2, 2};
        if (c.item.JUB == 3) file.obj->Edges[1] = 3;
        const auto stop = StopOf([&] { c.write(*file.obj); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->Message(), c.message);
    }
}

// The file is filled through the SD interface with hdf4::MaxDataSetsPerFile one-value data sets,
// each access ended at once. WriteSDS1D then tries to create one more, and its stop names the set
// and the file before the routine's own text.
TEST_F(DataSetWriting, AFileFullOfDataSetsSaysSoBeforeTheStop) {
    OpenInstance file(Path(), HDFAccessCreate);
    std::int32_t sdId = 0;
    // The SD id comes out through the third argument; the second is given as null.
    GetHDFFileIDs(file.obj, nullptr, &sdId);
    for (int n = 0; n < hdf4::MaxDataSetsPerFile; ++n) {
        int32 extent = 1;
        const int32 id = SDcreate(sdId, ("d" + std::to_string(n)).c_str(), DFNT_FLOAT32, 1, &extent);
        ASSERT_NE(id, FAIL) << n;
        SDendaccess(id);
    }
    HDFSetCurrentItem(file.obj, {.SDSName = "one too many", .ILB = 1, .IUB = 1});
    // Edges are set by hand since WriteSDS1D is called without WriteItem; only the first edge
    // matters for one dimension.
    file.obj->Edges = {1, 0, 0};
    const auto stop = StopOf([&] { WriteSDS1D(*file.obj, BoundedArray<float, 1>({1}, {1})); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->Message(), "Data set \"one too many\" cannot be created: " + Path() +
                                   " holds 5000 data sets, the most that an HDF4 file holds\n"
                                   "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1");
}

// The stop texts name the routine and differ by step: UpdateMinMax with a value ends at Error 3,
// and without one it ends at Error 1.
TEST_F(DataSetWriting, GroupAttributeStopsNameTheRoutineAndTheStep) {
    OpenInstance file(Path(), HDFAccessCreate);
    // No group of reference 999: the attach fails, and so does the first
    // call on it.
    file.obj->VGRef = 999;
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* stopText;
    };
    const std::vector<Case> cases = {
        {"UpdateMinMax with a value", [&] { UpdateMinMax(*file.obj, 3.0f); },
         "istat error - UpdateMinMax - ModuleHDFOutPut - Error 3"},
        {"UpdateMinMax without a data set", [&] { UpdateMinMax(*file.obj); },
         "istat error - UpdateMinMax - ModuleHDFOutPut - Error 1"},
        {"UpdateNumbersOfInstants", [&] { UpdateNumbersOfInstants(*file.obj); },
         "istat error - UpdateNumbersOfInstants - ModuleHDFOutPut - Error 1"},
    };
    for (const Case& c : cases) {
        const auto stop = StopOf(c.call);
        ASSERT_TRUE(stop) << c.name;
        EXPECT_EQ(stop->StopText(), c.stopText) << c.name;
    }
}

// GetHDFNames writes only the outputs named in its argument, each padded with blanks or cut to
// that output's length. HorizontalVelocity cut to 5 gives Horiz, Scalar padded to 30 gets 24
// blanks, and a 25-character name in 64 gets 39.
TEST(StandardNames, EachOutputGetsItsNameCutOrPaddedToItsLength) {
    std::string five(5, '?'), thirty(30, '?'), flux(20, '?'), last(64, '?'), untouched = "keep";
    // The char array is filled across all 10 bytes, 8 letters and 2 blanks, so it is read back by
    // length.
    char salinity[10];
    GetHDFNames({.ScalarKind = thirty,
                 .HorizontalVelocityKind = five,
                 .WaterFluxX = flux,
                 .Salinity = salinity,
                 .BaroclinicVertVelocity = last});
    EXPECT_EQ(five, "Horiz");
    EXPECT_EQ(thirty, "Scalar" + std::string(24, ' '));
    EXPECT_EQ(flux, "Water Flux  - X     ");
    EXPECT_EQ(std::string(salinity, 10), "Salinity  ");
    EXPECT_EQ(last, "Baroclinic Vert. Velocity" + std::string(39, ' '));
    EXPECT_EQ(untouched, "keep");

    // Group kinds and property names that look alike are distinct outputs.
    std::string kind(20, '?'), property(20, '?'), instantKind(10, '?'), instant(10, '?');
    // HorizontalVelocityKind gives the name without a blank and HorizontalVelocity the name with
    // one, while InstantKind and Instant give the same text.
    GetHDFNames({.HorizontalVelocityKind = kind,
                 .InstantKind = instantKind,
                 .HorizontalVelocity = property,
                 .Instant = instant});
    EXPECT_EQ(kind, "HorizontalVelocity  ");
    EXPECT_EQ(property, "Horizontal Velocity ");
    EXPECT_EQ(instantKind, "Instant   ");
    EXPECT_EQ(instant, "Instant   ");
    // HDFStandardNames holds the names without padding, so its entries compare as plain strings.
    EXPECT_EQ(HDFStandardNames[28], "Instant");
    EXPECT_EQ(HDFStandardNames[9], "NotDefined");
    EXPECT_EQ(HDFStandardNames[63], "Surface ML depth");
}

}  // namespace
