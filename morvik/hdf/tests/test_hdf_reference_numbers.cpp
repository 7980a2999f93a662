// The count of HDF4's reference numbers that the module keeps for a file
// opened for writing: it matches the highest number that HDF4 gives out by
// the close, for every writer, in new files and in files opened to add; each
// writer refuses a write that would take the close past the module's limit
// before anything is written.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "base/testsupport/MorvikTestSupport.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ReferenceNumberChecks.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::CommandOutput;
using morvik::test::ExpectEveryObjectFound;
using morvik::test::ExpectScalarsReadBack;
using morvik::test::FileIdOpen;
using morvik::test::FixtureResults;
using morvik::test::HDFToolsPresent;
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

// The current item's description as the record holds it.
auto DescriptionOf(const T_HDFOutput& obj) {
    return std::tuple(obj.VGName, obj.SDSName, obj.Units, obj.ILB, obj.IUB, obj.JLB, obj.JUB, obj.KLB,
                      obj.KUB, obj.SDSRank, obj.Edges);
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
        {"a group made by HDFCreateVG_old, given the file's identifier only",
         [&](T_HDFOutput* obj) {
             T_VGroup group;
             group.Class = "Auxilary";
             HDFCreateVG_old(obj->FileID, group, "Direct");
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
// and at least as many when data sets share a dimension; entries deleted
// with numbers above the rest still hold their numbers, and HDF4 numbers new
// objects above the highest of them.
TEST_F(ReferenceNumbers, AFileOfAnotherWriterIsCountedAtLeastAsHDF4Numbers) {
    enum class Kind { OwnDimensions, SharedDimensions, DeletedEntries };
    for (const Kind kind : {Kind::OwnDimensions, Kind::SharedDimensions, Kind::DeletedEntries}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string path = Path("other" + std::to_string(static_cast<int>(kind)) + ".hdf");
        {
            FixtureResults fixture(path);
            const int32 group = fixture.AddGroup("Fields");
            for (int n = 0; n < 10; ++n)
                fixture.AddFloatDataSet("d" + std::to_string(n), {3, 4}, std::vector<double>(12, 1.0), group);
        }
        if (kind == Kind::SharedDimensions) {
            const int32 sd = SDstart(path.c_str(), DFACC_WRITE);
            for (int n = 0; n < 10; ++n) {
                const int32 set = SDselect(sd, n);
                SDsetdimname(SDgetdimid(set, 0), "y");
                SDsetdimname(SDgetdimid(set, 1), "x");
                SDendaccess(set);
            }
            SDend(sd);
        }
        if (kind == Kind::DeletedEntries) {
            // HDF4's own search for deleted entries finds only one of them.
            const int32 file = Hopen(path.c_str(), DFACC_RDWR, 0);
            const char bytes[] = "gone";
            for (const uint16 ref : {60000, 60001, 60002})
                ASSERT_NE(Hputelement(file, 1000, ref, reinterpret_cast<const uint8*>(bytes), sizeof bytes),
                          FAIL);
            for (const uint16 ref : {60000, 60001, 60002}) ASSERT_NE(Hdeldd(file, 1000, ref), FAIL);
            Hclose(file);
        }
        OpenInstance file(path, HDFAccessReadWrite);
        WriteScalar(file.obj, 2, 1, "Fields");
        const std::int64_t counted = HDFReferencesAtClose(*file.obj);
        file.Close();
        if (kind == Kind::SharedDimensions) EXPECT_GE(counted, HighestReferenceIn(path));
        else EXPECT_EQ(counted, HighestReferenceIn(path));
    }
}

// A cloud written into its cloud group at instant 1 with no property leaves
// the group without its instant count: the first later call with a property
// makes it, and is refused unless that number fits too. Whatever room the
// file has left, a call that is taken leaves the count within the limit, and
// one is taken as soon as it fits.
TEST_F(ReferenceNumbers, ACloudGroupsInstantCountMadeAfterInstantOneIsCheckedFor) {
    const std::vector<std::string> names{"oil"}, units{"kg"};
    const BoundedArray<float, 2> noProperty({1, 1}, {3, 0}, 1.0f), oneProperty({1, 1}, {3, 1}, 1.0f);
    std::optional<std::int64_t> firstTaken;
    for (std::int64_t room = 0; room <= HDFDataSetReferences(1) + 5; ++room) {
        SCOPED_TRACE(room);
        OpenInstance file(Path(), HDFAccessCreate);
        HDFWriteParticleCloud(file.obj, noProperty, names, units, 1, true, 0, "Cloud");
        file.obj->References.Held += HDFReferenceLimit - room - HDFReferencesAtClose(*file.obj);
        if (StopOf([&] { HDFWriteParticleCloud(file.obj, oneProperty, names, units, 2, true, 0, "Cloud"); }))
            continue;
        EXPECT_LE(HDFReferencesAtClose(*file.obj), HDFReferenceLimit);
        if (!firstTaken) firstTaken = HDFReferencesAtClose(*file.obj);
    }
    EXPECT_EQ(firstTaken, HDFReferenceLimit);
}

// Every guarded routine checks before it writes: in a file whose count has
// reached the limit, it writes its line and its writer's first stop, and
// leaves the file and the instance as they were. HDFWriteParticleData, which
// its caller calls under the write lock, leaves the lock held, and refuses
// with the stop of the rank of the array it was given.
TEST_F(ReferenceNumbers, EachGuardedRoutineRefusesBeforeItWrites) {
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
        bool underCallersLock = false;
    };
    const auto particleData = [](auto... array) {
        return [=](T_HDFOutput* obj) {
            Write_Lock(obj);
            HDFWriteParticleData(*obj, 2, 1, "depth", "m", array...);
        };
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
        {"HDFWriteParticleData", particleData(line), "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1",
         true},
        {"HDFWriteParticleData", particleData(std::nullopt, sheet),
         "istat error - WriteSDS2D - ModuleHDFOutPut - Error 1", true},
        {"HDFWriteParticleData", particleData(std::nullopt, std::nullopt, cube),
         "istat error - WriteSDS3D - ModuleHDFOutPut - Error 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + ", " + c.stopText);
        const std::string path = Path();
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
        const auto described = DescriptionOf(*file.obj);
        // A count at the limit leaves no room for any new object; one past
        // it, none for a new member either.
        file.obj->References.Held = HDFReferenceLimit + 1;
        const auto stop = StopOf([&] { c.write(file.obj); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(StopLines(*stop),
                  (std::vector<std::string>{std::string(c.routine) + " writes nothing: " + path +
                                                " holds 0 data sets and 0 groups, as many as HDF4's "
                                                "reference numbers allow",
                                            c.stopText}));
        std::int32_t ready = 0;
        ReadyHDFObj(file.obj, ready);
        EXPECT_EQ(ready, c.underCallersLock ? ReadyCodes.WriteLock : ReadyCodes.Idle);
        EXPECT_EQ(DescriptionOf(*file.obj), described);
        // Inside a stop scope the file stays open for the caller's close.
        EXPECT_TRUE(FileIdOpen(file.obj->FileID));
        EXPECT_EQ(HDFReferencesAtClose(*file.obj), HDFReferenceLimit + 1);
        if (c.underCallersLock) Write_Unlock(file.obj);
        file.Close();
        const StoredResults stored(path);
        EXPECT_EQ(stored.DataSetCount(), 0);
        EXPECT_TRUE(stored.Groups().empty());
    }
}

// What a run does until a write into `path` is refused outside a stop scope:
// `other` is open with a data set of its own; `path`, new or opened to add
// when it holds `earlier` data sets, takes two more, then is full. Particle
// data is written under the caller's write lock, with the file held twice.
[[noreturn]] void RunUntilRefused(const std::string& path, const std::string& other, int earlier,
                                  bool particleData) {
    OpenInstance otherFile(other, HDFAccessCreate);
    WriteScalar(otherFile.obj, 1, 0, "Field");
    OpenInstance file(path, earlier > 0 ? HDFAccessReadWrite : HDFAccessCreate);
    if (particleData) {
        T_HDFOutput* second = nullptr;
        HDFOpenFile(file.obj, second, path, HDFAccessCreate);
        std::int32_t parent = 0;
        HDFCreateVG(file.obj, "Parent", parent);
        const BoundedArray<float, 1> values({1}, {2}, 1.0f);
        Write_Lock(file.obj);
        for (int n = 0; n <= 2; ++n) {
            if (n == 2) file.obj->References.Held = HDFReferenceLimit;
            HDFWriteParticleData(*file.obj, parent, n, "depth", "m", values);
        }
    } else {
        for (int n = earlier; n <= earlier + 2; ++n) {
            if (n == earlier + 2) file.obj->References.Held = HDFReferenceLimit;
            WriteScalar(file.obj, 1, n, "Field");
        }
    }
    std::exit(0);
}

// Outside a FatalStopScope a refused write ends the process, as a model's run
// does. The refused file is closed first, whoever holds its write lock and
// however many users hold it: every data set written before the refusal is
// found afterwards, by HDF4 and by hdp, in a new file and in one opened to
// add. Another results file open in the process is closed by the stop, as at
// any stop that ends the process, after its text: it keeps its data set.
TEST_F(ReferenceNumbers, OutsideAStopScopeTheRefusedFileIsClosedBeforeTheStop) {
    struct Case {
        const char* name;
        int earlier;
        bool particleData;
    };
    for (const Case c :
         {Case{"new file", 0, false}, Case{"opened to add", 2, false}, Case{"particle data", 0, true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string(c.name) + ".hdf"), other = Path("other.hdf");
        if (c.earlier > 0) {
            OpenInstance file(path, HDFAccessCreate);
            for (int n = 0; n < c.earlier; ++n) WriteScalar(file.obj, 1, n, "Field");
        }
        const int dataSets = c.earlier + 2, groups = c.particleData ? 2 : 1;
        EXPECT_MORVIK_STOP(RunUntilRefused(path, other, c.earlier, c.particleData),
                           std::string(" ") + (c.particleData ? "HDFWriteParticleData" : "HDFWriteScalar1D") +
                               " writes nothing: " + path + " holds " + std::to_string(dataSets) +
                               " data sets and " + std::to_string(groups) +
                               " groups, as many as HDF4's reference numbers allow\n"
                               "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1\n");
        ExpectEveryObjectFound(path, dataSets, groups);
        if (!c.particleData) ExpectScalarsReadBack(path, dataSets);
        if (HDFToolsPresent()) {
            const std::string dump = CommandOutput("hdp dumpsds -h '" + path + "'");
            int listed = 0;
            for (std::size_t at = dump.find("Variable Name = "); at != std::string::npos;
                 at = dump.find("Variable Name = ", at + 1))
                ++listed;
            EXPECT_EQ(listed, dataSets);
        }
        EXPECT_EQ(StoredResults(other).DataSetCount(), 1);
        ExpectEveryObjectFound(other, 1, 1);
    }
}

// A part of that close that fails writes its console line, and the refusal's
// stop follows all the same: here an element of the file left open keeps
// Hclose from closing it.
[[noreturn]] void RefuseWithAnElementOpen(const std::string& path) {
    OpenInstance file(path, HDFAccessCreate);
    WriteScalar(file.obj, 1, 0, "Field");
    Hstartread(file.obj->FileID, DFTAG_VERSION, 1);
    file.obj->References.Held = HDFReferenceLimit;
    WriteScalar(file.obj, 1, 1, "Field");
    std::exit(0);
}

TEST_F(ReferenceNumbers, AFailureOfTheCloseBeforeTheStopIsSaidAndTheStopFollows) {
    const std::string path = Path();
    EXPECT_MORVIK_STOP(RefuseWithAnElementOpen(path),
                       " HDFWriteScalar1D writes nothing: " + path +
                           " holds 1 data sets and 1 groups, as many as HDF4's reference numbers allow\n"
                           " istat error - HDFCloseFile - ModuleHDFOutPut - Error 3\n"
                           "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1\n");
}

}  // namespace
