// The count of HDF4's reference numbers that the module keeps for a file
// opened for writing: it matches the highest number that HDF4 gives out by
// the close, for every writer, in new files and in files opened to add; each
// writer refuses a write that would take the close past the module's limit
// before anything is written.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ReferenceNumberChecks.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::FixtureResults;
using morvik::test::HighestReferenceIn;
using morvik::test::OpenInstance;
using morvik::test::StopLines;
using morvik::test::StopOf;
using morvik::test::StoredResults;
using morvik::test::WriteScalar;

// An array of the bounds holding the values, first index fastest.
template <std::size_t Rank>
BoundedArray<float, Rank> Array(const std::array<std::int32_t, Rank>& lower,
                                const std::array<std::int32_t, Rank>& upper,
                                const std::vector<float>& values) {
    BoundedArray<float, Rank> array(lower, upper);
    std::copy(values.begin(), values.end(), array.data());
    return array;
}

class ReferenceNumbers : public morvik::test::ResultsFileTest {};

// Each writer's calls, made on a new file and again on the file opened to
// add: the count before the close is the highest number after it.
TEST_F(ReferenceNumbers, TheCountIsTheHighestNumberAfterTheCloseForEveryWriter) {
    const BoundedArray<float, 2> sheet = Array<2>({1, 1}, {3, 2}, {1, 2, 3, 4, 5, 6});
    const BoundedArray<float, 3> cube({1, 1, 1}, {3, 2, 2}, 2.0f);
    const BoundedArray<float, 1> line = Array<1>({1}, {4}, {0, 10, 20, 30});
    const std::vector<std::string> names{"temperature", "oil"}, units{"C", "kg"};
    const auto describe = [](T_HDFOutput* obj, const char* group) {
        HDFSetCurrentItem(obj, {.VGName = group,
                                .VGClass = "Scalar",
                                .Instant = 3,
                                .SDSName = "NotDefined",
                                .Units = "m",
                                .FillValue = -99.0f,
                                .ILB = 1,
                                .IUB = 3,
                                .JLB = 1,
                                .JUB = 2,
                                .KLB = 1,
                                .KUB = 2});
    };
    struct Case {
        const char* name;
        std::function<void(T_HDFOutput*)> write;
    };
    const std::vector<Case> cases = {
        {"scalars of each rank in two groups",
         [&](T_HDFOutput* obj) {
             for (int n = 1; n <= 3; ++n) {
                 WriteScalar(obj, n, n, "A");
                 WriteScalar(obj, n, n + 3, "B");
             }
         }},
        {"velocities",
         [&](T_HDFOutput* obj) {
             describe(obj, "Horizontal Velocity");
             HDFWriteHorizontalVelocity2D(obj, sheet, sheet);
             describe(obj, "Horizontal Velocity");
             HDFWriteHorizontalVelocity2D(obj, sheet, sheet);
             describe(obj, "Current");
             HDFWriteHorizontalVelocity(obj, cube, cube);
         }},
        {"instants",
         [&](T_HDFOutput* obj) {
             describe(obj, "Time");
             HDFWriteInstant(obj, 1.0f, {2003, 1, 15, 9, 5, 0});
             HDFWriteInstant(obj, 2.0f, {2003, 1, 15, 9, 6, 0}, 14, 30, 1.5f);
         }},
        {"particles",
         [&](T_HDFOutput* obj) {
             const BoundedArray<float, 3> tracks({1, 1, 1}, {2, 2, 3}, 1.0f);
             HDFWriteParticleTraj(obj, tracks, names, units, 3, 1, 0);
             HDFWriteParticleTraj(obj, tracks, names, units, 3, 2, 0);
             const BoundedArray<float, 2> cloud({1, 1}, {4, 2}, 1.0f);
             HDFWriteParticleCloud(obj, cloud, names, units, 7, false, 0, "");
             std::int32_t parent = 0;
             HDFCreateVG(obj, "Parent", parent);
             Write_Lock(obj);
             HDFWriteParticleData(*obj, parent, 1, "depth", "m", line);
             HDFWriteParticleData(*obj, parent, 2, "depth", "m", std::nullopt, sheet);
             Write_Unlock(obj);
         }},
        {"a particle cloud in its group",
         [&](T_HDFOutput* obj) {
             const BoundedArray<float, 2> cloud({1, 1}, {4, 2}, 1.0f);
             HDFWriteParticleCloud(obj, cloud, names, units, 1, true, 0, "Cloud");
             HDFWriteParticleCloud(obj, cloud, names, units, 2, true, 0, "Cloud");
         }},
        {"grids",
         [&](T_HDFOutput* obj) {
             describe(obj, "Grid");
             const BoundedArray<float, 1> xx = Array<1>({1}, {3}, {0, 10, 20}),
                                          yy = Array<1>({1}, {4}, {0, 5, 10, 15});
             HDFWriteGrid(obj, sheet, {.XX = xx, .YY = yy});
             HDFWriteGrid(obj, sheet, {.XX = xx, .YY = yy, .ZZ = cube});
         }},
        {"groups only",
         [&](T_HDFOutput* obj) {
             std::int32_t parent = 0, child = 0, other = 0;
             HDFCreateVG(obj, "Parent", parent);
             HDFCreateVG(obj, "Child", child, parent);
             HDFCreateVG(obj, "Other", other);
             HDFInsertVGtoVG(obj, parent, other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string(c.name) + ".hdf");
        for (const std::int32_t access : {HDFAccessCreate, HDFAccessReadWrite, HDFAccessReadWrite}) {
            SCOPED_TRACE(access == HDFAccessCreate ? "new file" : "file opened to add");
            OpenInstance file(path, access);
            c.write(file.obj);
            const std::int64_t counted = HDFReferencesAtClose(*file.obj);
            file.Close();
            EXPECT_EQ(counted, HighestReferenceIn(path));
        }
    }
}

// A file of another writer: its data sets described again are counted from
// their ranks and attributes, exactly when each has dimensions of its own,
// and at least as many when data sets share a dimension.
TEST_F(ReferenceNumbers, AFileOfAnotherWriterIsCountedAtLeastAsHDF4Numbers) {
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared dimensions" : "a dimension per data set");
        const std::string path = Path(shared ? "shared.hdf" : "own.hdf");
        {
            FixtureResults fixture(path);
            const int32 group = fixture.AddGroup("Fields");
            for (int n = 0; n < 10; ++n)
                fixture.AddFloatDataSet("d" + std::to_string(n), {3, 4}, std::vector<double>(12, 1.0), group);
        }
        if (shared) {
            const int32 sd = SDstart(path.c_str(), DFACC_WRITE);
            for (int n = 0; n < 10; ++n) {
                const int32 set = SDselect(sd, n);
                SDsetdimname(SDgetdimid(set, 0), "y");
                SDsetdimname(SDgetdimid(set, 1), "x");
                SDendaccess(set);
            }
            SDend(sd);
        }
        OpenInstance file(path, HDFAccessReadWrite);
        WriteScalar(file.obj, 2, 1, "Fields");
        const std::int64_t counted = HDFReferencesAtClose(*file.obj);
        file.Close();
        if (shared) EXPECT_GE(counted, HighestReferenceIn(path));
        else EXPECT_EQ(counted, HighestReferenceIn(path));
    }
}

// Every public routine that writes checks before its lock: in a file whose
// count has reached the limit, it writes its line and its writer's first
// stop, and leaves the file and the instance as they were.
TEST_F(ReferenceNumbers, EachWriterRefusesBeforeItsLock) {
    const BoundedArray<float, 1> line = Array<1>({1}, {3}, {1, 2, 3});
    const BoundedArray<float, 2> sheet = Array<2>({1, 1}, {3, 2}, {1, 2, 3, 4, 5, 6});
    const BoundedArray<float, 3> cube({1, 1, 1}, {3, 2, 2}, 2.0f);
    const BoundedArray<float, 1> xx = Array<1>({1}, {3}, {0, 10, 20}),
                                 yy = Array<1>({1}, {4}, {0, 5, 10, 15});
    const std::vector<std::string> names{"oil"}, units{"kg"};
    struct Case {
        const char* routine;
        std::function<void(T_HDFOutput*)> write;
        const char* stopText;
    };
    std::int32_t ref = 0;
    const std::vector<Case> cases = {
        {"HDFWriteScalar1D", [&](T_HDFOutput* obj) { HDFWriteScalar1D(obj, line); },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteScalar2D", [&](T_HDFOutput* obj) { HDFWriteScalar2D(obj, sheet); },
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteScalar3D", [&](T_HDFOutput* obj) { HDFWriteScalar3D(obj, cube); },
         "istat error - WriteSDS3D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteHorizontalVelocity2D",
         [&](T_HDFOutput* obj) { HDFWriteHorizontalVelocity2D(obj, sheet, sheet); },
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteHorizontalVelocity", [&](T_HDFOutput* obj) { HDFWriteHorizontalVelocity(obj, cube, cube); },
         "istat error - WriteSDS3D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteInstant",
         [&](T_HDFOutput* obj) {
             HDFWriteInstant(obj, 1.0f, {2003, 1, 15, 9, 5, 0});
         },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteParticleTraj",
         [&](T_HDFOutput* obj) {
             HDFWriteParticleTraj(obj, Array<3>({1, 1, 1}, {1, 1, 3}, {1, 2, 3}), names, units, 3, 1, 0);
         },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteParticleCloud",
         [&](T_HDFOutput* obj) {
             HDFWriteParticleCloud(obj, BoundedArray<float, 2>({1, 1}, {3, 1}), names, units, 1, true, 0,
                                   "Cloud");
         },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1"},
        {"HDFWriteGrid", [&](T_HDFOutput* obj) { HDFWriteGrid(obj, sheet, {.XX = xx, .YY = yy}); },
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1"},
        {"HDFCreateVG", [&](T_HDFOutput* obj) { HDFCreateVG(obj, "Group", ref); },
         "HDFCreateVG - ModuleHDFOutPut - Error 1"},
        {"HDFInsertVGtoVG", [&](T_HDFOutput* obj) { HDFInsertVGtoVG(obj, 2, 3); },
         "HDFInsertVGtoVG - ModuleHDFOutput - ERR01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        const std::string path = Path(std::string(c.routine) + ".hdf");
        OpenInstance file(path, HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Horizontal Velocity",
                                     .VGClass = "Scalar",
                                     .Instant = 1,
                                     .SDSName = "NotDefined",
                                     .ILB = 1,
                                     .IUB = 3,
                                     .JLB = 1,
                                     .JUB = 2,
                                     .KLB = 1,
                                     .KUB = 2});
        // A count at the limit leaves no room for any new object; one past
        // it, none for a new member either.
        file.obj->References.Held = HDFReferenceLimit + 1;
        const auto stop = StopOf([&] { c.write(file.obj); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(StopLines(*stop),
                  (std::vector<std::string>{std::string(c.routine) + " writes nothing: " + path +
                                                " holds 0 data sets, as many as HDF4's "
                                                "reference numbers allow",
                                            c.stopText}));
        std::int32_t ready = 0;
        ReadyHDFObj(file.obj, ready);
        EXPECT_EQ(ready, ReadyCodes.Idle);
        EXPECT_EQ(HDFReferencesAtClose(*file.obj), HDFReferenceLimit + 1);
        file.Close();
        const StoredResults stored(path);
        EXPECT_EQ(stored.DataSetCount(), 0);
        EXPECT_TRUE(stored.Groups().empty());
    }
}

}  // namespace
