// HDFReadScalar against files written with HDF4 directly: where the stored
// values land for each rank and set of bounds, the by-name search, other
// number types, and the stops that keep every read and write inside the
// stored field and the caller's array.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>
#include <sys/resource.h>

#include "HDFItem.h"
#include "base/FixedText.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"

namespace {

using namespace morvik;
using morvik::test::FileIdOpen;
using morvik::test::FixtureResults;
using morvik::test::OpenInstance;
using morvik::test::StopOf;

// Reads data sets that FixtureResults writes with HDF4 directly, through HDFReadScalar, and checks
// element by element where the values land in a BoundedArray first filled with Untouched, so any
// element a read should leave alone shows that it did. Reader's SetUp builds one file of a 2D, a
// 1D and a 3D field plus three groups for searches by name. Each test opens a read instance, sets
// the window through HDFSetCurrentItem, and reads by reference or by the current item's names.
// Stops are caught with StopOf and compared by their text, and tests needing other files build
// them under scratch_.
constexpr float Untouched = -7.0f;

// Stored value at 1-based (i, j) of the 2D fields: I along the last stored
// dimension, J along the first.
float Value2D(std::int32_t i, std::int32_t j) { return static_cast<float>(100 * j + i); }
// And at (i, j, k) of the 3D field stored [j][i][k].
float Value3D(std::int32_t i, std::int32_t j, std::int32_t k) {
    // Worked: (i 2, j 3, k 4) gives 30204; every index stays below 100 in these fields, so the
    // three parts never mix.
    return static_cast<float>(10000 * j + 100 * i + k);
}

// Stored values, last extent fastest, from value(i, j) or value(i, j, k).
std::vector<double> Stored2D(std::int32_t nj, std::int32_t ni) {
    std::vector<double> values;
    for (std::int32_t j = 1; j <= nj; ++j)
        for (std::int32_t i = 1; i <= ni; ++i) values.push_back(Value2D(i, j));
    return values;
}

std::vector<double> Stored3D(std::int32_t nj, std::int32_t ni, std::int32_t nk) {
    std::vector<double> values;
    // Stored3D(3, 2, 4) starts 10101, 10102, 10103, 10104, 10201: K fastest, then I, then J.
    for (std::int32_t j = 1; j <= nj; ++j)
        for (std::int32_t i = 1; i <= ni; ++i)
            for (std::int32_t k = 1; k <= nk; ++k) values.push_back(Value3D(i, j, k));
    return values;
}

class Reader : public morvik::test::ResultsFileTest {
protected:
    void SetUp() override {
        // The path is kept so each test, and the stop lines that name the file, can use it.
        path_ = Path();
        FixtureResults fixture(path_);
        // Each Add call returns the data set's reference number, which the tests pass to
        // HDFReadScalar.
        field2D_ = fixture.AddFloatDataSet("Field2D", {3, 4}, Stored2D(3, 4));  // nj 3, ni 4
        line_ = fixture.AddFloatDataSet("Line", {5}, {1, 2, 3, 4, 5});
        cube_ = fixture.AddFloatDataSet("Cube", {3, 2, 4}, Stored3D(3, 2, 4));  // nj 3, ni 2, nk 4

        // Salinity: a child group, a member of another tag, a data-set member
        // that does not exist, two data sets of the wanted name (the later
        // one wins), and another data set.
        salinity_ = fixture.AddGroup("Salinity");
        const int32 child = fixture.AddGroup("Child");
        // The child goes in as a group member first and again last, so the search passes group
        // members at both ends.
        fixture.AddMember(salinity_, TagGroup, child);
        fixture.AddFloatDataSet("Salinity_1", {2}, {1, 1}, salinity_);
        // A member of another tag between the data sets.
        fixture.AddMember(salinity_, DFTAG_VH, 3);
        // A data-set member whose reference 9999 has no data set behind it; the search in the
        // Salinity test still succeeds past it.
        fixture.AddMember(salinity_, TagDataSet, 9999);
        // Values 2, 2 tell this Salinity_1 from the first one, whose values are 1, 1.
        secondSalinity_ = fixture.AddFloatDataSet("Salinity_1", {2}, {2, 2}, salinity_);
        fixture.AddFloatDataSet("Salinity_2", {2}, {3, 3}, salinity_);
        fixture.AddMember(salinity_, TagGroup, child);

        // Mixed: no data set, but a group member whose reference number is
        // that of the data set "Field2D".
        const int32 mixed = fixture.AddGroup("Mixed");
        // The group tag with field2D_'s number: a reference number alone does not say which object
        // it names.
        fixture.AddMember(mixed, TagGroup, field2D_);
        // A group with no members.
        fixture.AddGroup("Empty");
    }

    // Opens the shared file for reading only.
    OpenInstance Open() const { return OpenInstance(path_, HDFAccessRead); }

    std::string path_;
    // Reference numbers the fixture returned, 0 before SetUp.
    int32 field2D_ = 0, line_ = 0, cube_ = 0, salinity_ = 0, secondSalinity_ = 0;
};

TEST_F(Reader, A2DWindowLandsAtIndexOneOfTheArray) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 2> lower, upper;  // the array's bounds
        std::int32_t ilb, iub, jlb, jub;           // the window
    };
    // Traced for the inner window: array I 1..4, J 1..3, window I 2..3, J 2..3, so array (1,1)
    // gets 202, (2,1) 203, (1,2) 302, (2,2) 303, and the rest keeps Untouched.
    const Case cases[] = {
        {"browser's bounds, the whole field", {1, 1}, {4, 3}, 1, 4, 1, 3},
        {"array with a border of lower bound 0", {0, 0}, {5, 4}, 1, 4, 1, 3},
        {"inner window of a whole-sized array", {1, 1}, {4, 3}, 2, 3, 2, 3},
        {"stored field larger than the array", {1, 1}, {2, 2}, 2, 3, 1, 2},
        {"one row", {0, 1}, {3, 1}, 1, 3, 3, 3},
    };
    OpenInstance file = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh array per case, filled with Untouched, so no case sees an earlier case's values.
        BoundedArray<float, 2> array(c.lower, c.upper, Untouched);
        HDFSetCurrentItem(file.obj, {.ILB = c.ilb, .IUB = c.iub, .JLB = c.jlb, .JUB = c.jub});
        std::int32_t stat = -5;
        HDFReadScalar(file.obj, array, field2D_, &stat);
        EXPECT_EQ(stat, 0);
        for (std::int32_t y = c.lower[1]; y <= c.upper[1]; ++y) {
            for (std::int32_t x = c.lower[0]; x <= c.upper[0]; ++x) {
                // An element is filled when it lies from index 1 up to the window's extent in each
                // direction, whatever the array's lower bound.
                const bool filled = x >= 1 && x <= c.iub - c.ilb + 1 && y >= 1 && y <= c.jub - c.jlb + 1;
                const float expected = filled ? Value2D(c.ilb + x - 1, c.jlb + y - 1) : Untouched;
                EXPECT_EQ(array(x, y), expected) << x << "," << y;
            }
        }
    }
    // After the reads the instance's Start is all zero and Stride all one.
    EXPECT_EQ(file.obj->Start, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(file.obj->Stride, (std::array<std::int32_t, 3>{1, 1, 1}));
}

TEST_F(Reader, A1DWindowLandsAtIndexOne) {
    OpenInstance file = Open();
    // Array 0..5, window 2..4: values 2, 3, 4 land at 1..3, and indices 0, 4, 5 keep Untouched.
    BoundedArray<float, 1> array({0}, {5}, Untouched);
    HDFSetCurrentItem(file.obj, {.ILB = 2, .IUB = 4});
    HDFReadScalar(file.obj, array, line_);
    EXPECT_EQ(std::vector<float>(array.Elements().begin(), array.Elements().end()),
              (std::vector<float>{Untouched, 2, 3, 4, Untouched, Untouched}));
}

TEST_F(Reader, A3DFieldComesBackFromTheArraysLowerBounds) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 3> lower;
    };
    // Unlike the 2D and 1D reads, a 3D read places the field from the current item's lower bounds,
    // set here to the array's own.
    const Case cases[] = {{"browser's bounds", {1, 1, 1}}, {"other lower bounds", {0, -1, 5}}};
    OpenInstance file = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Extents (middle, slowest, fastest) of the stored [3][2][4].
        const std::array<std::int32_t, 3> upper{c.lower[0] + 1, c.lower[1] + 2, c.lower[2] + 3};
        BoundedArray<float, 3> array(c.lower, upper, Untouched);
        HDFSetCurrentItem(file.obj, {.ILB = c.lower[0],
                                     .IUB = upper[0],
                                     .JLB = c.lower[1],
                                     .JUB = upper[1],
                                     .KLB = c.lower[2],
                                     .KUB = upper[2]});
        std::int32_t stat = -5;
        HDFReadScalar(file.obj, array, cube_, &stat);
        EXPECT_EQ(stat, 0);
        // With lower {0, -1, 5}, array (0, -1, 5) holds Value3D(1, 1, 1) = 10101 and array (1, 1,
        // 8) holds Value3D(2, 3, 4) = 30204.
        for (std::int32_t k = 1; k <= 4; ++k)
            for (std::int32_t j = 1; j <= 3; ++j)
                for (std::int32_t i = 1; i <= 2; ++i)
                    EXPECT_EQ(array(c.lower[0] + i - 1, c.lower[1] + j - 1, c.lower[2] + k - 1),
                              Value3D(i, j, k));
    }
}

TEST_F(Reader, ByNameTheLastDataSetOfThatNameInTheGroupWins) {
    OpenInstance file = Open();
    BoundedArray<float, 1> array({1}, {2}, Untouched);
    // No reference is passed below, so the data set is looked up by the current item's group and
    // data set names.
    HDFSetCurrentItem(file.obj, {.VGName = "Salinity", .SDSName = "Salinity_1", .ILB = 1, .IUB = 2});
    std::int32_t stat = -5;
    HDFReadScalar(file.obj, array, std::nullopt, &stat);
    EXPECT_EQ(stat, 0);
    // 2 is the value of the second Salinity_1; the missing member and the member of another tag
    // were passed over.
    EXPECT_EQ(array(1), 2.0f);
    EXPECT_EQ(array(2), 2.0f);
}

TEST_F(Reader, ByNameOnlyDataSetMembersCanMatch) {
    OpenInstance file = Open();
    // "Mixed" holds a group whose reference number is that of "Field2D".
    BoundedArray<float, 2> array({1, 1}, {4, 3}, Untouched);
    HDFSetCurrentItem(file.obj,
                      {.VGName = "Mixed", .SDSName = "Field2D", .ILB = 1, .IUB = 4, .JLB = 1, .JUB = 3});
    const auto stop = StopOf([&] { HDFReadScalar(file.obj, array); });
    ASSERT_TRUE(stop);
    // The console lines name the element, the group and the file, each fitted by FitText to 64, 64
    // and 132 characters.
    const std::vector<std::string> lines = {
        " Element :" + FitText("Field2D", 64), " Property:" + FitText("Mixed", 64),
        " Not found in file:" + FitText(path_, 132), "HDFReadScalar - ModuleHDFOutput - ERR04"};
    EXPECT_EQ(stop->ConsoleLines(), lines);
    // The stop came before any value was placed.
    EXPECT_EQ(array(1, 1), Untouched);
}

TEST_F(Reader, ByNameAGroupThatIsMissingOrEmptyStopsBeforeTheSearch) {
    for (const char* group : {"Nowhere", "Empty"}) {
        // Each group name gets an instance of its own.
        OpenInstance file = Open();
        BoundedArray<float, 1> array({1}, {2});
        HDFSetCurrentItem(file.obj, {.VGName = group, .SDSName = "Salinity_1", .ILB = 1, .IUB = 2});
        const auto stop = StopOf([&] { HDFReadScalar(file.obj, array); });
        ASSERT_TRUE(stop) << group;
        // A missing group and a group with no members give the same ERR00.
        EXPECT_EQ(stop->Message(), "HDFReadScalar - ModuleHDFOutput - ERR00") << group;
    }
}

TEST_F(Reader, DataSetsOfOtherNumberTypesAreConvertedToSinglePrecision) {
    const std::string path = scratch_.File("types.hdf");
    const std::vector<double> values = {-3, 0, 7, 100};
    struct Case {
        const char* name;
        int32 type;
        std::vector<double> stored, read;
    };
    // int32 16777217 is 2 to the 24th plus one, which single precision cannot hold, so it reads as
    // 16777216; float64 1e-300 lies below the smallest single value and reads as 0; 0.1 reads as
    // the float nearest it.
    const std::vector<Case> cases = {
        {"int8", DFNT_INT8, values, values},
        {"uint8", DFNT_UINT8, {0, 1, 200, 255}, {0, 1, 200, 255}},
        {"int16", DFNT_INT16, {-30000, 0, 7, 30000}, {-30000, 0, 7, 30000}},
        {"uint16", DFNT_UINT16, {0, 1, 40000, 65535}, {0, 1, 40000, 65535}},
        {"int32", DFNT_INT32, {-2000000000, 0, 7, 16777217}, {-2000000000, 0, 7, 16777216}},
        {"uint32", DFNT_UINT32, {0, 1, 4000000000.0, 3}, {0, 1, 4000000000.0, 3}},
        {"float64", DFNT_FLOAT64, {1.5, -2.25, 1e-300, 0.1}, {1.5, -2.25, 0, static_cast<float>(0.1)}},
    };
    std::vector<int32> refs;
    {
        FixtureResults fixture(path);
        // refs follows cases in order, with the text data set's reference appended last.
        for (const Case& c : cases) refs.push_back(fixture.AddDataSet(c.name, c.type, {4}, c.stored));
        // wide is not kept in refs; it is found by name below.
        fixture.AddDataSet("wide", DFNT_FLOAT64, {2, 3}, {1, 2, 3, 4, 5, 6});
        refs.push_back(fixture.AddDataSet("text", DFNT_CHAR8, {4}, {65, 66, 67, 68}));
    }
    OpenInstance file(path, HDFAccessRead);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        BoundedArray<float, 1> array({1}, {4}, Untouched);
        HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 4});
        HDFReadScalar(file.obj, array, refs[n]);
        for (std::int32_t i = 1; i <= 4; ++i)
            EXPECT_EQ(array(i), static_cast<float>(cases[n].read[i - 1])) << cases[n].name << " " << i;
    }
    // By name too, and 2D: eight-byte values in a buffer of their own size.
    std::int32_t wideRef = 0;
    HDFGetSDSRef(file.obj, "wide", wideRef);
    BoundedArray<float, 2> wide({1, 1}, {3, 2}, Untouched);
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 3, .JLB = 1, .JUB = 2});
    HDFReadScalar(file.obj, wide, wideRef);
    EXPECT_EQ(std::vector<float>(wide.Elements().begin(), wide.Elements().end()),
              (std::vector<float>{1, 2, 3, 4, 5, 6}));

    // Text is no number.
    BoundedArray<float, 1> array({1}, {4}, Untouched);
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 4});
    // refs.back() is the text data set.
    const auto stop = StopOf([&] { HDFReadScalar(file.obj, array, refs.back()); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->Message(),
              "Data set \"text\" holds values of number type 4, which do not read as real numbers\n"
              "istat error - HDFReadScalar - ModuleHDFOutPut - Error 9");
    EXPECT_EQ(array(1), Untouched);
}

// Every kind of 1D and 2D window the reader takes, of fields of every number
// type, against where each value belongs, worked out one element at a time:
// the stored value at 1-based (i, j) lands at (1 + i - ILB, 1 + j - JLB),
// converted to single precision, and nothing else of the array changes. The
// cases go both ways the reader has: straight into the array where its rows
// are as long as the window's, through a buffer where they are not.
TEST_F(Reader, EveryWindowOfEveryNumberTypeLandsWhereItsValuesBelong) {
    constexpr std::int32_t NI = 6, NJ = 5, N = 9;  // stored [NJ][NI] and [N]
    struct Type {
        const char* name;
        int32 type;
        double fraction;  // of every value, where the type holds one
    };
    // Float types carry a fraction, so a read that truncated would show; the integer types hold
    // whole values, 11 to 101 here, which uint8 holds too.
    const Type types[] = {{"float32", DFNT_FLOAT32, 0.25},
                          {"float64", DFNT_FLOAT64, 0.5},
                          {"int16", DFNT_INT16, 0},
                          {"int32", DFNT_INT32, 0},
                          {"uint8", DFNT_UINT8, 0}};
    // Worked: float64 at (i 3, j 2) is 23.5; int16 at the same place is 23.
    const auto stored2D = [](const Type& t, std::int32_t i, std::int32_t j) {
        return 10.0 * j + i + t.fraction;
    };
    // Worked: float32 at i 9 is 101.25.
    const auto stored1D = [](const Type& t, std::int32_t i) { return 11.0 * i + 2 + t.fraction; };

    const std::string path = scratch_.File("windows.hdf");
    std::vector<std::int32_t> refs2D, refs1D;
    {
        FixtureResults fixture(path);
        for (const Type& t : types) {
            std::vector<double> field, line;
            for (std::int32_t j = 1; j <= NJ; ++j)
                for (std::int32_t i = 1; i <= NI; ++i) field.push_back(stored2D(t, i, j));
            for (std::int32_t i = 1; i <= N; ++i) line.push_back(stored1D(t, i));
            refs2D.push_back(fixture.AddDataSet(std::string("field_") + t.name, t.type, {NJ, NI}, field));
            refs1D.push_back(fixture.AddDataSet(std::string("line_") + t.name, t.type, {N}, line));
        }
    }

    struct Case2D {
        const char* name;
        std::array<std::int32_t, 2> lower, upper;  // the array's bounds
        std::int32_t ilb, iub, jlb, jub;           // the window
    };
    // Traced for the inner window of a field-sized array: I 2..4, J 3..5 put stored (2, 3) at
    // array (1, 1) and stored (4, 5) at (3, 3); array (4, 1) would need stored I 5, past IUB, so
    // it keeps Untouched.
    const Case2D cases2D[] = {
        {"the whole field, the browser's array", {1, 1}, {NI, NJ}, 1, NI, 1, NJ},
        {"the whole field, an array from row 0", {1, 0}, {NI, NJ}, 1, NI, 1, NJ},
        {"rows 2 to 4 at full width", {1, 1}, {NI, 3}, 1, NI, 2, 4},
        {"an inner window, an array of its size", {1, 1}, {4, 3}, 2, 5, 2, 4},
        {"one column", {1, 1}, {1, NJ}, 3, 3, 1, NJ},
        {"the last value alone", {1, 1}, {1, 1}, NI, NI, NJ, NJ},
        {"the whole field, an array with a border from 0", {0, 0}, {NI, NJ}, 1, NI, 1, NJ},
        {"an inner window, an array of the field's size", {1, 1}, {NI, NJ}, 2, 4, 3, 5},
        {"rows shorter than the array's, from column 0", {0, 1}, {5, NJ}, 2, 5, 1, NJ},
        {"an empty window", {1, 1}, {NI, NJ}, 3, 2, 1, NJ},
    };
    struct Case1D {
        const char* name;
        std::int32_t lower, upper;  // the array's bounds
        std::int32_t ilb, iub;      // the window
    };
    // An empty window, IUB below ILB, places nothing and still returns stat 0.
    const Case1D cases1D[] = {
        {"the whole line", 1, N, 1, N},
        {"the whole line, an array from 0", 0, N, 1, N},
        {"an inner window, an array of its size", 1, 5, 3, 7},
        {"an inner window, a larger array from 0", 0, 8, 3, 7},
        {"the last value alone", 1, 1, N, N},
        {"an empty window", 1, N, 5, 4},
    };

    OpenInstance file(path, HDFAccessRead);
    for (std::size_t t = 0; t < std::size(types); ++t) {
        const Type& type = types[t];
        for (const Case2D& c : cases2D) {
            SCOPED_TRACE(std::string(type.name) + ", " + c.name);
            BoundedArray<float, 2> array(c.lower, c.upper, Untouched);
            HDFSetCurrentItem(file.obj, {.ILB = c.ilb, .IUB = c.iub, .JLB = c.jlb, .JUB = c.jub});
            std::int32_t stat = -5;
            HDFReadScalar(file.obj, array, refs2D[t], &stat);
            EXPECT_EQ(stat, 0);
            for (std::int32_t y = c.lower[1]; y <= c.upper[1]; ++y) {
                for (std::int32_t x = c.lower[0]; x <= c.upper[0]; ++x) {
                    const std::int32_t i = c.ilb + x - 1, j = c.jlb + y - 1;
                    // x >= 1 and i <= IUB together mean x lies in 1..IUB-ILB+1; for an empty
                    // window no x passes.
                    const bool placed = x >= 1 && i <= c.iub && y >= 1 && j <= c.jub;
                    const float expected = placed ? static_cast<float>(stored2D(type, i, j)) : Untouched;
                    EXPECT_EQ(array(x, y), expected) << "at " << x << ", " << y;
                }
            }
        }
        for (const Case1D& c : cases1D) {
            SCOPED_TRACE(std::string(type.name) + ", " + c.name);
            BoundedArray<float, 1> array({c.lower}, {c.upper}, Untouched);
            HDFSetCurrentItem(file.obj, {.ILB = c.ilb, .IUB = c.iub});
            std::int32_t stat = -5;
            HDFReadScalar(file.obj, array, refs1D[t], &stat);
            EXPECT_EQ(stat, 0);
            for (std::int32_t x = c.lower; x <= c.upper; ++x) {
                const std::int32_t i = c.ilb + x - 1;
                const float expected =
                    x >= 1 && i <= c.iub ? static_cast<float>(stored1D(type, i)) : Untouched;
                EXPECT_EQ(array(x), expected) << "at " << x;
            }
        }
    }
}

TEST_F(Reader, ReadsThatWouldLeaveTheStoredFieldOrTheArrayStopBeforeReading) {
    struct Case {
        const char* name;
        std::function<void(T_HDFOutput*)> read;
        std::string message;  // every console line, without their leading blanks
    };
    // Texts shared by cases ending in the same error, some after a first line of their own.
    const char* mismatch2D =
        "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 04";
    const char* mismatch1D =
        "Error reading Scalar 1D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 06";
    const char* stop3D = "Error reading Scalar 3D - subroutine HDFReadScalar - ModuleHDFOutPut";
    BoundedArray<float, 2> whole2D({1, 1}, {4, 3}, Untouched);
    BoundedArray<float, 1> line({1}, {5}, Untouched);
    BoundedArray<float, 3> cube({1, 1, 1}, {2, 3, 4}, Untouched);
    // read2D returns a reader that captures the array by reference, so the final checks see what
    // the read did to it, and the bounds and reference by value.
    const auto read2D = [&](BoundedArray<float, 2>& array, std::int32_t ilb, std::int32_t iub,
                            std::int32_t jlb, std::int32_t jub, std::int32_t ref) {
        return [&array, ilb, iub, jlb, jub, ref](T_HDFOutput* obj) {
            HDFSetCurrentItem(obj, {.ILB = ilb, .IUB = iub, .JLB = jlb, .JUB = jub});
            HDFReadScalar(obj, array, ref);
        };
    };
    BoundedArray<float, 2> lowerTwo({2, 1}, {5, 3}, Untouched);
    BoundedArray<float, 2> tooLarge({1, 1}, {5, 3}, Untouched);
    BoundedArray<float, 2> narrow({1, 1}, {2, 3}, Untouched);
    BoundedArray<float, 3> shiftedCube({1, 1, 1}, {2, 3, 4}, Untouched);
    BoundedArray<float, 3> shortCube({1, 1, 1}, {2, 3, 3}, Untouched);
    // Lower bounds 0 and 1 read in the tests above; lower bound 2 in 2D and -1 in 1D stop with
    // their own numbers. A window outside the stored field or the array adds a first line giving
    // both ranges before the shared text.
    const std::vector<Case> cases = {
        {"2D array of lower bound 2", read2D(lowerTwo, 1, 4, 1, 3, field2D_),
         "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 03"},
        {"2D array larger than the stored field", read2D(tooLarge, 1, 4, 1, 3, field2D_), mismatch2D},
        {"2D read of a 1D data set", read2D(whole2D, 1, 4, 1, 3, line_), mismatch2D},
        {"2D window beyond the stored rows", read2D(whole2D, 1, 4, 2, 4, field2D_),
         std::string("Data set window I 1..4, J 2..4 lies outside the stored field, I 1..4, J 1..3\n") +
             mismatch2D},
        {"2D window from index 0", read2D(whole2D, 0, 3, 1, 3, field2D_),
         std::string("Data set window I 0..3, J 1..3 lies outside the stored field, I 1..4, J 1..3\n") +
             mismatch2D},
        {"2D bounds not set", read2D(whole2D, HDFBoundNotSet, HDFBoundNotSet, 1, 3, field2D_),
         std::string(
             "Data set window I -99999..-99999, J 1..3 lies outside the stored field, I 1..4, J 1..3\n") +
             mismatch2D},
        {"2D window wider than the array", read2D(narrow, 1, 4, 1, 3, field2D_),
         std::string(
             "Data set window I 1..4, J 1..3 placed at I 1..4, J 1..3 does not fit the array, I 1..2, "
             "J 1..3\n") +
             mismatch2D},
        {"2D unknown reference", read2D(whole2D, 1, 4, 1, 3, 9999),
         "istat error - HDFReadScalar - ModuleHDFOutPut - Error 5"},
        {"1D array of lower bound -1",
         [&](T_HDFOutput* obj) {
             // Made inside the case, so it is not among the arrays checked at the end.
             BoundedArray<float, 1> array({-1}, {5});
             HDFSetCurrentItem(obj, {.ILB = 1, .IUB = 5});
             HDFReadScalar(obj, array, line_);
         },
         "Error reading Scalar 1D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 05"},
        {"1D read of a 2D data set",
         [&](T_HDFOutput* obj) {
             HDFSetCurrentItem(obj, {.ILB = 1, .IUB = 5});
             HDFReadScalar(obj, line, field2D_);
         },
         mismatch1D},
        {"1D window beyond the stored values",
         [&](T_HDFOutput* obj) {
             HDFSetCurrentItem(obj, {.ILB = 3, .IUB = 6});
             HDFReadScalar(obj, line, line_);
         },
         std::string("Data set window I 3..6 lies outside the stored field, I 1..5\n") + mismatch1D},
        {"3D read of a 2D data set",
         [&](T_HDFOutput* obj) {
             // The 3D cases set only the lower bounds: the 3D read places the stored field from
             // them, as the message's K 2..5 for KLB 2 shows.
             HDFSetCurrentItem(obj, {.ILB = 1, .JLB = 1, .KLB = 1});
             HDFReadScalar(obj, cube, field2D_);
         },
         std::string("Data set of rank 2 read as a 3D field\n") + stop3D},
        {"3D field placed beyond the array",
         [&](T_HDFOutput* obj) {
             HDFSetCurrentItem(obj, {.ILB = 1, .JLB = 1, .KLB = 2});
             HDFReadScalar(obj, shiftedCube, cube_);
         },
         std::string("Data set of 3 x 2 x 4 values (slowest first) fills I 1..2, J 1..3, K 2..5, outside the "
                     "array, I 1..2, J 1..3, K 1..4\n") +
             stop3D},
        {"3D array shorter than the stored field",
         [&](T_HDFOutput* obj) {
             HDFSetCurrentItem(obj, {.ILB = 1, .JLB = 1, .KLB = 1});
             HDFReadScalar(obj, shortCube, cube_);
         },
         std::string("Data set of 3 x 2 x 4 values (slowest first) fills I 1..2, J 1..3, K 1..4, outside the "
                     "array, I 1..2, J 1..3, K 1..3\n") +
             stop3D},
    };
    OpenInstance file = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.obj->WriteLockFlag = LogicalFalse;  // the stop leaves the instance locked
        const auto stop = StopOf([&] { c.read(file.obj); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->Message(), c.message);
    }
    // After every stop each array still holds Untouched: each stop came before any value was
    // placed.
    for (const BoundedArray<float, 2>* array : {&whole2D, &lowerTwo, &tooLarge, &narrow})
        for (const float v : array->Elements()) EXPECT_EQ(v, Untouched);
    for (const float v : line.Elements()) EXPECT_EQ(v, Untouched);
    for (const BoundedArray<float, 3>* array : {&cube, &shiftedCube, &shortCube})
        for (const float v : array->Elements()) EXPECT_EQ(v, Untouched);
}

TEST_F(Reader, WithoutAnArrayTheDataSetIsFoundAndItsAccessEnded) {
    OpenInstance file = Open();
    std::int32_t fileId = 0;
    // The file id is taken before the reads so it can be checked once the instance is closed.
    GetHDFFileIDs(file.obj, &fileId);
    HDFSetCurrentItem(file.obj, {.VGName = "Salinity", .SDSName = "Salinity_2"});
    std::int32_t stat = -5;
    // With no array and no reference, Salinity_2 is found by name and nothing is read.
    HDFReadScalar(file.obj, std::nullopt, &stat);
    EXPECT_EQ(stat, 0);
    // With no array and a reference, the data set is found by reference instead.
    HDFReadScalar(file.obj, cube_, &stat);
    EXPECT_EQ(stat, 0);
    std::int32_t ready = 0;
    ReadyHDFObj(file.obj, ready);
    EXPECT_EQ(ready, 9);
    file.Close();
    // Once closed, the file id is no longer open in HDF4, so neither read kept an access open.
    EXPECT_FALSE(FileIdOpen(fileId));
}

TEST_F(Reader, AnInstanceThatIsNotIdleReportsItsStateAndNothingIsRead) {
    OpenInstance file = Open();
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 5});
    BoundedArray<float, 1> array({1}, {5}, Untouched);
    // A read lock set by hand makes the read return stat 7 without touching the array.
    file.obj->ReadLockFlag = LogicalTrue;
    std::int32_t stat = -5;
    HDFReadScalar(file.obj, array, line_, &stat);
    EXPECT_EQ(stat, 7);
    EXPECT_EQ(array(1), Untouched);
    // Cleared before the null-instance call, which returns stat 1.
    file.obj->ReadLockFlag = LogicalFalse;
    T_HDFOutput* none = nullptr;
    HDFReadScalar(none, array, line_, &stat);
    EXPECT_EQ(stat, 1);
}

// A file can declare a field far larger than it stores (here 200,000 x
// 200,000 values, 160 GB, and 500,000,000 values, 2 GB, in a file of a few
// kilobytes): a window of it costs what the window holds, not what the file
// declares.
TEST_F(Reader, AWindowOfAFieldDeclaredFarLargerThanItsArrayIsReadAlone) {
    const std::string path = scratch_.File("declared.hdf");
    std::int32_t sheetRef = 0, lineRef = 0;
    {
        FixtureResults fixture(path);
        // Declared 200000 by 200000, of which 2 by 3 values are written.
        sheetRef =
            fixture.AddDeclaredDataSet("sheet", {200000, 200000}, {1000, 1000}, {2, 3}, Stored2D(2, 3));
        lineRef = fixture.AddDeclaredDataSet("line", {500000000}, {1000000}, {5}, {1, 2, 3, 4, 5});
    }
    OpenInstance file(path, HDFAccessRead);
    // Array I 0..2, J 1..2 with window I 2..3, J 1..2: index 0 keeps Untouched, array (1, 1) gets
    // Value2D(2, 1) = 102 and (2, 2) gets Value2D(3, 2) = 203.
    BoundedArray<float, 2> sheet({0, 1}, {2, 2}, Untouched);
    HDFSetCurrentItem(file.obj, {.ILB = 2, .IUB = 3, .JLB = 1, .JUB = 2});
    std::int32_t stat = -5;
    HDFReadScalar(file.obj, sheet, sheetRef, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(std::vector<float>(sheet.Elements().begin(), sheet.Elements().end()),
              (std::vector<float>{Untouched, Value2D(2, 1), Value2D(3, 1), Untouched, Value2D(2, 2),
                                  Value2D(3, 2)}));

    BoundedArray<float, 1> line({1}, {3}, Untouched);
    // Values 3 to 5 of the five written.
    HDFSetCurrentItem(file.obj, {.ILB = 3, .IUB = 5});
    HDFReadScalar(file.obj, line, lineRef, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(std::vector<float>(line.Elements().begin(), line.Elements().end()),
              (std::vector<float>{3, 4, 5}));
}

// A data set with no values (an unlimited dimension never written), or an
// empty window, reads nothing and is no failure.
TEST_F(Reader, NothingToReadIsReadAsNothing) {
    const std::string path = scratch_.File("empty.hdf");
    std::int32_t emptyRef = 0, lineRef = 0, cubeRef = 0;
    {
        FixtureResults fixture(path);
        // An unlimited dimension never written, so the data set holds no values.
        emptyRef = fixture.AddDeclaredDataSet("empty", {SD_UNLIMITED}, {}, {}, {});
        lineRef = fixture.AddFloatDataSet("line", {2}, {1, 2});
        cubeRef = fixture.AddDeclaredDataSet("cube", {SD_UNLIMITED, 2, 2}, {}, {}, {});
    }
    OpenInstance file(path, HDFAccessRead);
    struct Case {
        const char* name;
        std::function<void(std::int32_t*)> read;
    };
    // Bounds 1..0 give an array of no elements.
    BoundedArray<float, 1> emptyLine({1}, {0});
    BoundedArray<float, 1> line({1}, {2}, Untouched);
    BoundedArray<float, 3> emptyCube({1, 1, 1}, {2, 0, 2});  // the browser's bounds
    BoundedArray<float, 3> cube({1, 1, 1}, {2, 2, 2}, Untouched);
    const std::vector<Case> cases = {
        {"1D data set without values",
         [&](std::int32_t* stat) {
             HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 0});
             HDFReadScalar(file.obj, emptyLine, emptyRef, stat);
         }},
        {"1D empty window of a data set with values",
         [&](std::int32_t* stat) {
             HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 0});
             HDFReadScalar(file.obj, line, lineRef, stat);
         }},
        {"3D data set without values, array of its extents",
         [&](std::int32_t* stat) {
             HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 2, .JLB = 1, .JUB = 0, .KLB = 1, .KUB = 2});
             HDFReadScalar(file.obj, emptyCube, cubeRef, stat);
         }},
        {"3D data set without values, larger array",
         [&](std::int32_t* stat) {
             HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 2, .JLB = 1, .JUB = 2, .KLB = 1, .KUB = 2});
             HDFReadScalar(file.obj, cube, cubeRef, stat);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t stat = -5;
        const auto stop = StopOf([&] { c.read(&stat); });
        // The text after EXPECT_FALSE is streamed only when the expectation fails, that is when
        // stop holds a stop, so Message() is called only then.
        EXPECT_FALSE(stop) << stop->Message();
        EXPECT_EQ(stat, 0);
        file.obj->WriteLockFlag = LogicalFalse;
    }
    // Nothing was placed in the arrays that have elements.
    for (const float v : line.Elements()) EXPECT_EQ(v, Untouched);
    for (const float v : cube.Elements()) EXPECT_EQ(v, Untouched);
}

// A data set of another writer that states 33 dimensions, one more than HDF4
// makes: every extent it states is taken in, and the read stops on its rank,
// by reference and when a search by name meets it.
TEST(ReaderOfDamagedFiles, ADataSetOfRank33StopsOnItsRank) {
    // The file comes from the MORVIK_HOSTILE_FIXTURES directory.
    const std::string path = std::string(MORVIK_HOSTILE_FIXTURES) + "/rank-33.hdf";
    BoundedArray<float, 1> line({1}, {2}, Untouched);
    BoundedArray<float, 2> sheet({1, 1}, {2, 2}, Untouched);
    BoundedArray<float, 3> cube({1, 1, 1}, {2, 2, 2}, Untouched);
    struct Case {
        const char* name;
        std::function<void(T_HDFOutput*, std::optional<std::int32_t>)> read;
        std::string message;
    };
    // Only the 3D read gets a line naming rank 33; the 2D and 1D reads end in their rank mismatch
    // errors, 04 and 06.
    const std::vector<Case> cases = {
        {"3D", [&](T_HDFOutput* o, std::optional<std::int32_t> ref) { HDFReadScalar(o, cube, ref); },
         "Data set of rank 33 read as a 3D field\n"
         "Error reading Scalar 3D - subroutine HDFReadScalar - ModuleHDFOutPut"},
        {"2D", [&](T_HDFOutput* o, std::optional<std::int32_t> ref) { HDFReadScalar(o, sheet, ref); },
         "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 04"},
        {"1D", [&](T_HDFOutput* o, std::optional<std::int32_t> ref) { HDFReadScalar(o, line, ref); },
         "Error reading Scalar 1D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 06"},
    };
    OpenInstance file(path, HDFAccessRead);
    std::int32_t ref = 0;
    // The reference of rank_many for the by-reference reads; the by-name reads find it through the
    // group Ranks.
    HDFGetSDSRef(file.obj, "rank_many", ref);
    HDFSetCurrentItem(file.obj, {.VGName = "Ranks",
                                 .SDSName = "rank_many",
                                 .ILB = 1,
                                 .IUB = 2,
                                 .JLB = 1,
                                 .JUB = 2,
                                 .KLB = 1,
                                 .KUB = 2});
    for (const Case& c : cases) {
        // Each rank is read by reference, then by name with no reference.
        for (const std::optional<std::int32_t> by :
             {std::optional<std::int32_t>(ref), std::optional<std::int32_t>()}) {
            SCOPED_TRACE(std::string(c.name) + (by ? " by reference" : " by name"));
            file.obj->WriteLockFlag = LogicalFalse;  // the stop leaves the instance locked
            const auto stop = StopOf([&] { c.read(file.obj, by); });
            ASSERT_TRUE(stop);
            EXPECT_EQ(stop->Message(), c.message);
        }
    }
    // No value reached the cube.
    for (const float v : cube.Elements()) EXPECT_EQ(v, Untouched);
}

// A data set of 10^8 doubles that a file of 698 bytes declares, read under an
// address space of 1.1 GB: beside the caller's array (4 bytes a value, where
// the values land as stored), the buffer the doubles are read into before
// their conversion (8 more) cannot be had. That is the module's stop, as for
// its work buffer, not an exception that ends the process.
// Exits with 0 when the read ends in the module's stop for memory.
[[noreturn]] void ReadTenToTheEightDoublesIn1100MB(const std::string& path) {
    // 10^8 values at 4 bytes already take 400 MB for the array, so the 800 MB buffer of doubles
    // cannot fit in what remains of 1.1 GB.
    const rlimit limit{1'100'000'000, 1'100'000'000};
    // Exit code 2 tells a limit that could not be set apart from a read that did not stop as
    // expected, code 1.
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
    OpenInstance file(path, HDFAccessRead);
    std::int32_t ref = 0;
    HDFGetSDSRef(file.obj, "Big", ref);
    // Allocated after the limit is set, so its 400 MB count against it.
    BoundedArray<float, 2> array({1, 1}, {10000, 10000}, 0.0f);
    HDFSetCurrentItem(file.obj, {.ILB = 1, .IUB = 10000, .JLB = 1, .JUB = 10000});
    const auto stop = StopOf([&] { HDFReadScalar(file.obj, array, ref); });
    const bool said = stop && stop->StopText() == "Subroutine HDFReadScalar; module ModuleHDFOutput.ERR15." &&
                      stop->Message().starts_with("Not enough memory");
    std::exit(said ? 0 : 1);
}

TEST(ReaderUnderAnAddressSpaceLimit, ABufferThatCannotBeHadIsTheModulesStop) {
    // EXPECT_EXIT runs the function in a child process, so the limit set there never reaches this
    // one; the threadsafe style starts that child by running the program again rather than by a
    // bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = std::string(MORVIK_HOSTILE_FIXTURES) + "/float64-10000x10000-declared.hdf";
    // Passes only on exit code 0; the empty pattern accepts any output.
    EXPECT_EXIT(ReadTenToTheEightDoublesIn1100MB(path), testing::ExitedWithCode(0), "");
}

}  // namespace
