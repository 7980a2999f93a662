// The particle writers: trajectories over two instants, clouds with and
// without their group, a property's data sets under a caller's group, and
// the group list's misuses, which stop before anything is written.

#include <array>
#include <cstdint>
#include <functional>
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
using morvik::test::StoredDataSet;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::ValueOf;

// Drives the particle writers against files made through OpenInstance, then reopens each file
// through StoredResults to check the groups, data sets and attributes actually stored.
// HDFWriteParticleTraj and HDFWriteParticleCloud keep a group list on the instance across calls,
// so each test makes instant 1 before later instants on one instance. The misuse table checks that
// each broken order stops with both the file and the instance as they were. HDFWriteParticleData
// and WriteSDS_old are called between Write_Lock and Write_Unlock. Names and Units pair up by
// position, one per property of the data, three here.
const std::vector<std::string> Names{"x", "y", "age"};
const std::vector<std::string> Units{"m", "m", "s"};

class ParticleWriters : public morvik::test::ResultsFileTest {
protected:
    // The data sets of a group's member group, by name and values.
    static std::vector<StoredDataSet> DataSetsOf(const StoredResults& stored, const StoredGroup& group) {
        std::vector<StoredDataSet> sets;
        for (const auto& [tag, ref] : group.members)
            if (tag == DFTAG_NDG) sets.push_back(stored.DataSetOfRef(ref).value());
        return sets;
    }
};

TEST_F(ParticleWriters, TrajectoriesGetAGroupPerOriginAndAnInstantGroupPerCall) {
    // Data(origin 0..1, property 1..3, value 1..5): value 10000 v + 100 p + o.
    const BoundedArray<float, 3> data = PositionField<3>({0, 1, 1}, {1, 3, 5});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        // The bounds 7 to 9 are set before the writes so the checks below can show that the
        // trajectory writer leaves ILB and IUB as they were.
        HDFSetCurrentItem(file.obj, {.FillValue = -99.0f, .ILB = 7, .IUB = 9});
        std::int32_t stat = -1;
        // Instant 1 makes one group per origin, named by the origin counted from 1 although the
        // array's origins start at 0, and item code 33; instant 2 then reuses those groups through
        // the instance's group list.
        HDFWriteParticleTraj(file.obj, data, Names, Units, 4, 1, 33, std::nullopt, &stat);
        EXPECT_EQ(stat, 0);
        HDFWriteParticleTraj(file.obj, data, Names, Units, 4, 2, 33, std::nullopt, &stat);
        EXPECT_EQ(stat, 0);
        EXPECT_EQ(file.obj->ILB, 7);
        EXPECT_EQ(file.obj->IUB, 9);
        EXPECT_EQ(file.obj->ItemCode, 33);
        // VGName ends as the group of the last origin written, array origin 1, named 2.
        EXPECT_EQ(file.obj->VGName, "Tracador   2");
    }
    const StoredResults stored(Path());
    // Both instants wrote the same array, so each instant group of an origin holds the same
    // values.
    for (int origin = 1; origin <= 2; ++origin) {
        SCOPED_TRACE(origin);
        const StoredGroup group = OnlyGroup(stored, "Tracador   " + std::to_string(origin));
        EXPECT_EQ(group.groupClass, "ParticleTrajectory");
        EXPECT_EQ(ValueOf(group, "NumeroInstantes"), 2);
        EXPECT_EQ(MemberGroupNames(stored, group),
                  (std::vector<std::string>{"Instante   1", "Instante   2"}));
        for (const auto& [tag, ref] : group.members) {
            const StoredGroup instant = stored.GroupOfRef(ref);
            EXPECT_EQ(instant.groupClass, "Auxilary");
            EXPECT_TRUE(instant.attributes.empty());
            const std::vector<StoredDataSet> sets = DataSetsOf(stored, instant);
            ASSERT_EQ(sets.size(), 3u);
            for (std::size_t p = 0; p < sets.size(); ++p) {
                EXPECT_EQ(sets[p].name, Names[p]);
                EXPECT_EQ(sets[p].attributes.at("Units").text, Units[p]);
                // The first 4 values of origin o (stored from 0) and property p.
                const float base = static_cast<float>(100 * (p + 1) + origin - 1);
                // Worked for origin 1 (array origin 0) and property index 0, that is property 1:
                // base is 100, so the values are 10100, 20100, 30100, 40100, values 1 to 4 of that
                // origin and property.
                EXPECT_EQ(sets[p].values,
                          (std::vector<float>{10000 + base, 20000 + base, 30000 + base, 40000 + base}));
            }
        }
    }
    // Each origin group has its own Instante 1, so the name occurs twice in the file and only
    // references tell the two apart.
    EXPECT_EQ(stored.GroupsNamed("Instante   1").size(), 2u);
}

TEST_F(ParticleWriters, AGroupNameIsEveryOriginsName) {
    // Two origins, one property, three values; NValues 3 takes all of them.
    const BoundedArray<float, 3> data = PositionField<3>({1, 1, 1}, {2, 1, 3});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        // A given group name replaces the numbered name of every origin, so both origin groups are
        // called Drifter.
        HDFWriteParticleTraj(file.obj, data, Names, Units, 3, 1, 0, "Drifter");
    }
    const StoredResults stored(Path());
    const std::vector<StoredGroup> groups = stored.GroupsNamed("Drifter");
    ASSERT_EQ(groups.size(), 2u);
    for (const StoredGroup& group : groups) {
        EXPECT_EQ(group.groupClass, "ParticleTrajectory");
        EXPECT_EQ(MemberGroupNames(stored, group), std::vector<std::string>{"Instante   1"});
    }
}

TEST_F(ParticleWriters, ACloudInItsGroupCountsEveryProperty) {
    // Element (v, p) holds 100 p + v, so property 3 holds 301 to 304.
    const BoundedArray<float, 2> data = PositionField<2>({1, 1}, {4, 3});  // value, property
    {
        OpenInstance file(Path(), HDFAccessCreate);
        // Instant 1 with no stat argument; true puts the cloud in one group named by the last
        // argument.
        HDFWriteParticleCloud(file.obj, data, Names, Units, 1, true, 5, "Oil spill");
        std::int32_t stat = -1;
        HDFWriteParticleCloud(file.obj, data, Names, Units, 2, true, 5, "Oil spill", &stat);
        EXPECT_EQ(stat, 0);
        // After a cloud write ILB and IUB span the array's values, 1 to 4.
        EXPECT_EQ(file.obj->ILB, 1);
        EXPECT_EQ(file.obj->IUB, 4);
    }
    const StoredResults stored(Path());
    const StoredGroup cloud = OnlyGroup(stored, "Oil spill");
    EXPECT_EQ(cloud.groupClass, "ParticleTrajectory");
    // The count is 6 after two instants of three properties each, where the trajectory group of
    // the first test counted 2 after two instants.
    EXPECT_EQ(ValueOf(cloud, "NumeroInstantes"), 6);
    EXPECT_EQ(MemberGroupNames(stored, cloud), (std::vector<std::string>{"Instante   1", "Instante   2"}));
    // members.at(1) is the second member, the group of instant 2, and [1] is its reference.
    const StoredGroup second = stored.GroupOfRef(cloud.members.at(1)[1]);
    EXPECT_EQ(MemberDataSetNames(stored, second), Names);
    // Its third data set is property 3 of the array, values 1 to 4.
    EXPECT_EQ(DataSetsOf(stored, second).at(2).values, (std::vector<float>{301, 302, 303, 304}));
}

TEST_F(ParticleWriters, ACloudWithoutItsGroupGoesToAGroupPerProperty) {
    const BoundedArray<float, 2> data = PositionField<2>({1, 1}, {3, 1});
    // The property name carries trailing blanks; the group and data set names checked below are
    // built from it without them.
    const std::vector<std::string> oil{"oil   "}, units{"kg"};
    {
        OpenInstance file(Path(), HDFAccessCreate);
        // The group's class is taken from the current item's VGClass, as the check on groupClass
        // shows.
        HDFSetCurrentItem(file.obj, {.VGClass = "ParticleCloud"});
        // With false the cloud goes to a group named Cloud_ and the property, and the last
        // argument becomes no group name.
        HDFWriteParticleCloud(file.obj, data, oil, units, 12, false, 0, "unused");
        HDFWriteParticleCloud(file.obj, data, oil, units, 13, false, 0, "unused");
        // No group list is made without the cloud group: instant 1 may still come.
        EXPECT_FALSE(file.obj->ParticleGroups);
    }
    const StoredResults stored(Path());
    const StoredGroup group = OnlyGroup(stored, "Cloud_oil");
    EXPECT_EQ(group.groupClass, "ParticleCloud");
    // One group serves both calls; each instant adds a data set named by the property, an
    // underscore and the instant right-aligned in four places.
    EXPECT_EQ(MemberDataSetNames(stored, group), (std::vector<std::string>{"oil_  12", "oil_  13"}));
    // No count attribute is stored on a property group, unlike the cloud group.
    EXPECT_TRUE(group.attributes.empty());
    EXPECT_TRUE(stored.GroupsNamed("unused").empty());
}

TEST_F(ParticleWriters, PropertyDataGoesToThePropertysGroupUnderTheParent) {
    // The fixture puts a data set named oil directly under Particles before the writer runs.
    std::int32_t parentRef = 0;
    {
        morvik::test::FixtureResults fixture(Path());
        parentRef = fixture.AddGroup("Particles");
        // A data set named like the property is no property group.
        fixture.AddFloatDataSet("oil", {1}, {1.0}, parentRef);
    }
    // sheet spans 3 by 2 values from index 0, element (i, j) holding 100 j + i; line holds 5, 6,
    // 7.
    const BoundedArray<float, 2> sheet = PositionField<2>({0, 0}, {2, 1});
    const BoundedArray<float, 1> line = PositionField<1>({5}, {7});
    const std::string longName(70, 'p');
    {
        OpenInstance file(Path(), HDFAccessReadWrite);
        Write_Lock(file.obj);
        // The 1D argument is empty and the 2D one given, so the sheet is written, which sets the
        // rank and the upper bounds to the sheet's extents, 3 and 2.
        HDFWriteParticleData(*file.obj, parentRef, 1, "oil", "kg", std::nullopt, sheet);
        EXPECT_EQ(file.obj->SDSRank, 2);
        EXPECT_EQ(file.obj->IUB, 3);
        EXPECT_EQ(file.obj->JUB, 2);
        // The name as passed, trailing blanks included; the group by the name
        // without them.
        HDFWriteParticleData(*file.obj, parentRef, 12, "oil  ", "kg", line);
        // Names compare with case kept, so Oil gets a group of its own beside oil.
        HDFWriteParticleData(*file.obj, parentRef, 3, "Oil", "kg", line);
        // A name longer than a group name holds: its group is found again.
        HDFWriteParticleData(*file.obj, parentRef, 1, longName, "kg", line);
        HDFWriteParticleData(*file.obj, parentRef, 2, longName, "kg", line);
        // Without an array there is nothing to write: no group and no member.
        const auto stop = StopOf([&] { HDFWriteParticleData(*file.obj, parentRef, 4, "none", "kg"); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->StopText(), "HDFWriteParticleData - ModuleHDFOutput - no data array given");
        Write_Unlock(file.obj);
    }
    const StoredResults stored(Path());
    const StoredGroup parent = OnlyGroup(stored, "Particles");
    // Member 0 of Particles is the fixture's data set; the groups follow in the order first
    // written, the long name cut to 64 characters.
    EXPECT_EQ(MemberGroupNames(stored, parent),
              (std::vector<std::string>{"oil", "Oil", longName.substr(0, 64)}));
    // Both writes under the long name landed in that one group.
    EXPECT_EQ(DataSetsOf(stored, stored.GroupOfRef(parent.members.at(3)[1])).size(), 2u);
    const StoredGroup oil = stored.GroupOfRef(parent.members.at(1)[1]);
    const std::vector<StoredDataSet> sets = DataSetsOf(stored, oil);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "oil_   1");
    // Extents are stored slowest first, J then I, so sheet element (i, j) lies at row j, column i.
    EXPECT_EQ(sets[0].extents, (std::vector<int32>{2, 3}));
    EXPECT_EQ(sets[0].values, (std::vector<float>{0, 1, 2, 100, 101, 102}));
    // The data set name keeps the blanks the caller passed, then the underscore and the instant in
    // four places.
    EXPECT_EQ(sets[1].name, "oil  _  12");
    EXPECT_EQ(sets[1].values, (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(sets[1].attributes.at("Units").text, "kg");
}

TEST_F(ParticleWriters, MisusesOfTheGroupListStopBeforeAnythingIsWritten) {
    // two and three differ only in their count of origins; twoNames is one name short of the three
    // properties.
    const BoundedArray<float, 3> two = PositionField<3>({1, 1, 1}, {2, 3, 4});
    const BoundedArray<float, 3> three = PositionField<3>({1, 1, 1}, {3, 3, 4});
    const BoundedArray<float, 2> cloud = PositionField<2>({1, 1}, {4, 3});
    const std::vector<std::string> twoNames{"x", "y"};
    using Write = std::function<void(T_HDFOutput*)>;
    struct Case {
        const char* name;
        Write before;  // what the instance wrote first
        Write misuse;
        // The stop's lines in order, as StopLines gives them.
        std::vector<std::string> lines;
    };
    // Instant 1 of trajectories: two origins, three properties, four values.
    const Write trajectories = [&](T_HDFOutput* obj) {
        HDFWriteParticleTraj(obj, two, Names, Units, 4, 1, 0);
    };
    // Instant 1 of a cloud in its group, 4 values of 3 properties.
    const Write cloudGroup = [&](T_HDFOutput* obj) {
        HDFWriteParticleCloud(obj, cloud, Names, Units, 1, true, 0, "Cloud");
    };
    const std::string trajStop = "Subroutine HDFWriteParticleTraj; module ModuleHDFOutput.ERR01.";
    const std::string cloudStop = "Subroutine HDFWriteParticleCloud; module ModuleHDFOutput.ERR01.";
    // The first seven cases break the order the instance's group list keeps; the last two break
    // the arguments alone, with nothing written before.
    const std::vector<Case> cases = {
        {"a first call for instant 2",
         {},
         [&](T_HDFOutput* obj) { HDFWriteParticleTraj(obj, two, Names, Units, 4, 2, 0); },
         {"HDFWriteParticleTraj: no groups for instant 2: the first call on an instance must be for instant "
          "1",
          trajStop}},
        {"a cloud's first call for instant 5",
         {},
         [&](T_HDFOutput* obj) { HDFWriteParticleCloud(obj, cloud, Names, Units, 5, true, 0, "Cloud"); },
         {"HDFWriteParticleCloud: no groups for instant 5: the first call on an instance must be for instant "
          "1",
          cloudStop}},
        {"instant 1 again",
         trajectories,
         trajectories,
         {"HDFWriteParticleTraj: instant 1 written again: this instance already holds the groups of "
          "trajectories "
          "from an earlier instant 1",
          trajStop}},
        {"more origins than at instant 1",
         trajectories,
         [&](T_HDFOutput* obj) { HDFWriteParticleTraj(obj, three, Names, Units, 4, 2, 0); },
         {"HDFWriteParticleTraj: 3 origins, more than the 2 groups made at instant 1", trajStop}},
        {"a cloud after trajectories",
         trajectories,
         [&](T_HDFOutput* obj) { HDFWriteParticleCloud(obj, cloud, Names, Units, 2, true, 0, "Cloud"); },
         {"HDFWriteParticleCloud: this instance holds the groups of trajectories, not of a particle cloud",
          cloudStop}},
        {"a cloud's instant 1 after trajectories",
         trajectories,
         cloudGroup,
         {"HDFWriteParticleCloud: instant 1 written again: this instance already holds the groups of "
          "trajectories "
          "from an earlier instant 1",
          cloudStop}},
        {"trajectories after a cloud",
         cloudGroup,
         [&](T_HDFOutput* obj) { HDFWriteParticleTraj(obj, two, Names, Units, 4, 2, 0); },
         {"HDFWriteParticleTraj: this instance holds the groups of a particle cloud, not of trajectories",
          trajStop}},
        {"more values than the array holds",
         {},
         [&](T_HDFOutput* obj) { HDFWriteParticleTraj(obj, two, Names, Units, 5, 1, 0); },
         {"HDFWriteParticleTraj: NValues 5 outside the 4 values of the Data array",
          "HDFWriteParticleTraj - ModuleHDFOutput - NValues outside the Data array"}},
        {"fewer names than properties",
         {},
         [&](T_HDFOutput* obj) { HDFWriteParticleCloud(obj, cloud, twoNames, Units, 1, false, 0, "Cloud"); },
         {"HDFWriteParticleCloud: 3 properties in the data, 2 names and 3 units",
          "HDFWriteParticleCloud - ModuleHDFOutput - fewer property names or units than properties"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file as the first writes alone leave it, beside the file that
        // also saw the misuse.
        const std::string reference = scratch_.File("reference.hdf");
        // Both files are removed first, so no case sees what an earlier case left.
        std::remove(reference.c_str());
        std::remove(Path().c_str());
        {
            OpenInstance file(reference, HDFAccessCreate);
            if (c.before) c.before(file.obj);
        }
        {
            OpenInstance file(Path(), HDFAccessCreate);
            if (c.before) c.before(file.obj);
            // StopOf gives the stop the misuse raised, or nothing if the call returned.
            const auto stop = StopOf([&] { c.misuse(file.obj); });
            ASSERT_TRUE(stop);
            EXPECT_EQ(morvik::test::StopLines(*stop), c.lines);
            std::int32_t ready = 0;
            ReadyHDFObj(file.obj, ready);
            EXPECT_EQ(ready, ReadyCodes.Idle);
        }
        // Equal counts against the reference show that the misuse added neither a data set nor a
        // group.
        EXPECT_EQ(StoredResults(Path()).DataSetCount(), StoredResults(reference).DataSetCount());
        EXPECT_EQ(StoredResults(Path()).Groups().size(), StoredResults(reference).Groups().size());
    }
}

TEST_F(ParticleWriters, AnInstanceThatIsNotIdleGetsItsReadyCode) {
    const BoundedArray<float, 3> data = PositionField<3>({1, 1, 1}, {1, 3, 2});
    const BoundedArray<float, 2> cloud = PositionField<2>({1, 1}, {2, 3});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        // With the write lock held, both writers return at once with the ready code in stat.
        Write_Lock(file.obj);
        std::int32_t stat = -1;
        HDFWriteParticleTraj(file.obj, data, Names, Units, 2, 1, 0, std::nullopt, &stat);
        EXPECT_EQ(stat, ReadyCodes.WriteLock);
        stat = -1;
        HDFWriteParticleCloud(file.obj, cloud, Names, Units, 1, true, 0, "Cloud", &stat);
        EXPECT_EQ(stat, ReadyCodes.WriteLock);
        Write_Unlock(file.obj);
        EXPECT_FALSE(file.obj->ParticleGroups);
    }
    const StoredResults stored(Path());
    // Nothing reached the file: no data set and no group.
    EXPECT_EQ(stored.DataSetCount(), 0);
    EXPECT_TRUE(stored.Groups().empty());
}

TEST_F(ParticleWriters, HDF4sDumperSeesATrajectory) {
    // Skipped where the HDF4 dump tool is absent, since this check reads its text output.
    if (!morvik::test::HDFToolsPresent()) GTEST_SKIP() << "hdp is not installed";
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFWriteParticleTraj(file.obj, PositionField<3>({1, 1, 1}, {1, 3, 2}), Names, Units, 2, 1, 0);
    }
    // The path is quoted for the shell.
    const std::string vg = morvik::test::CommandOutput("hdp dumpvg '" + Path() + "'");
    // Each text must appear somewhere in the dump: the origin group, the instant group, and the
    // count attribute with value 1.
    for (const char* text :
         {"name = Tracador   1; class = ParticleTrajectory;", "name = Instante   1; class = Auxilary;",
          "name=NumeroInstantes type=24 count=1 size=4\n\t1 "})
        EXPECT_NE(vg.find(text), std::string::npos) << text << " in\n" << vg;
}

TEST_F(ParticleWriters, TheOlderWriterTakesTheHighestRankGiven) {
    // Element (i, j, k) of cube holds 10000 k + 100 j + i.
    const BoundedArray<float, 1> line = PositionField<1>({1}, {2});
    const BoundedArray<float, 3> cube = PositionField<3>({1, 1, 1}, {2, 1, 2});
    {
        OpenInstance file(Path(), HDFAccessCreate);
        // The data set's name and bounds come from the current item, not from the arrays.
        HDFSetCurrentItem(file.obj,
                          {.SDSName = "cube", .ILB = 1, .IUB = 2, .JLB = 1, .JUB = 1, .KLB = 1, .KUB = 2});
        Write_Lock(file.obj);
        WriteSDS_old(*file.obj);  // nothing given: nothing written
        // The rank and edges describe the cube alone, 2 by 1 by 2.
        file.obj->SDSRank = 3;
        file.obj->Edges = {2, 1, 2};
        // Given a 1D and a 3D array, the writer writes only the 3D one, under one name.
        WriteSDS_old(*file.obj, line, std::nullopt, cube);
        Write_Unlock(file.obj);
    }
    const StoredResults stored(Path());
    ASSERT_EQ(stored.DataSetCount(), 1);
    const StoredDataSet set = stored.DataSetAt(0);
    EXPECT_EQ(set.name, "cube");
    // Extents are stored J, I, K, that is 1, 2, 2, for Edges 2, 1, 2 taken as I, J, K.
    EXPECT_EQ(set.extents, (std::vector<int32>{1, 2, 2}));
    // K varies fastest in storage: (i, k) = (1,1), (1,2), (2,1), (2,2) give 10101, 20101, 10102,
    // 20102.
    EXPECT_EQ(set.values, (std::vector<float>{10101, 20101, 10102, 20102}));
    // The Maximum attribute holds the largest value written.
    EXPECT_EQ(ValueOf(set, "Maximum"), 20102);
}

}  // namespace
