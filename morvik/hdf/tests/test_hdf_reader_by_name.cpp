// HDFReadScalar by group and name: which data set each search finds (the
// last data-set member of that name; members that are not data sets or
// cannot be selected never match), whatever the order of the searches and
// however often the same group is searched; reads after writes into the open
// file; and that reading every data set of a group selects each member a
// bounded number of times, not once per read.

#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "HDFItem.h"
#include "base/FixedText.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"

// Every SDselect that this program makes, counted on its way to HDF4's own:
// the module's calls resolve to this definition.
namespace {
std::int64_t selections = 0;
}

extern "C" int32 SDselect(int32 fid, int32 index) {
    using Select = int32 (*)(int32, int32);
    static const auto hdf4Select = reinterpret_cast<Select>(dlsym(RTLD_NEXT, "SDselect"));
    ++selections;
    return hdf4Select(fid, index);
}

namespace {

using namespace morvik;
using morvik::test::FixtureResults;
using morvik::test::OpenInstance;
using morvik::test::StopOf;

// What a read by name comes to: the first value of the data set found, or
// the stop's console lines.
struct Outcome {
    std::optional<float> value;
    std::vector<std::string> stopLines;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    if (outcome.value) *out << "value " << *outcome.value;
    for (const std::string& line : outcome.stopLines) *out << " [" << line << "]";
}

Outcome Found(float value) { return {value, {}}; }

Outcome NoGroup() { return {std::nullopt, {"HDFReadScalar - ModuleHDFOutput - ERR00"}}; }

// The lines of a name that the group does not hold, as the record keeps
// the names (leading and trailing blanks removed).
Outcome NotFound(const std::string& group, const std::string& name, const std::string& path) {
    return {
        std::nullopt,
        {" Element :" + FitText(StoredText(name, 64), 64), " Property:" + FitText(StoredText(group, 64), 64),
         " Not found in file:" + FitText(path, 132), "HDFReadScalar - ModuleHDFOutput - ERR04"}};
}

Outcome ReadByName(T_HDFOutput* obj, const std::string& group, const std::string& name) {
    BoundedArray<float, 1> array({1}, {1}, -7.0f);
    HDFSetCurrentItem(obj, {.VGName = group, .SDSName = name, .ILB = 1, .IUB = 1});
    std::int32_t stat = -5;
    const auto stop = StopOf([&] { HDFReadScalar(obj, array, std::nullopt, &stat); });
    if (!stop) {
        EXPECT_EQ(stat, 0);
        return Found(array(1));
    }
    obj->WriteLockFlag = LogicalFalse;  // the stop leaves the instance locked
    EXPECT_EQ(array(1), -7.0f);
    return {std::nullopt, stop->ConsoleLines()};
}

const std::string LongName = std::string(64, 'L') + "-tail";  // stored whole, compared as its first 64

class ReaderByName : public morvik::test::ResultsFileTest {
protected:
    void SetUp() override {
        path_ = Path();
        FixtureResults fixture(path_);
        const auto add = [&](const std::string& name, float value, int32 group) {
            return fixture.AddFloatDataSet(name, {1}, {value}, group);
        };
        const int32 loose = add("Loose", 90, 0);  // in no group

        // Two data sets of one name with a member that names no data set
        // between them, members of other tags, and a child group.
        const int32 salinity = fixture.AddGroup("Salinity");
        const int32 child = fixture.AddGroup("Child");
        fixture.AddMember(salinity, TagGroup, child);
        add("Salinity_1", 1, salinity);
        fixture.AddMember(salinity, DFTAG_VH, 3);
        fixture.AddMember(salinity, TagDataSet, 9999);
        add("Salinity_1", 2, salinity);
        const int32 salinity2 = add("Salinity_2", 3, salinity);

        // A data set followed by a member that names no data set; groups
        // whose members are all groups, or all data sets that are not there.
        const int32 dangling = fixture.AddGroup("Dangling");
        add("Kept", 10, dangling);
        fixture.AddMember(dangling, TagDataSet, 9998);
        fixture.AddMember(fixture.AddGroup("NoDataSets"), TagGroup, child);
        fixture.AddMember(fixture.AddGroup("OnlyUnselectable"), TagDataSet, 9997);

        // Names with blanks, of other case, longer than the record holds.
        const int32 names = fixture.AddGroup("Names");
        add("Trail  ", 20, names);
        add(" Lead", 21, names);
        add("salinity_1", 22, names);
        add(LongName, 23, names);

        // A data set in two groups, a group holding the reference of a data
        // set as a group member, two groups of one name, an empty group.
        const int32 shared = fixture.AddGroup("Shared");
        fixture.AddMember(shared, TagDataSet, salinity2);
        add("Own", 30, shared);
        fixture.AddMember(fixture.AddGroup("Mixed"), TagGroup, loose);
        add("InFirst", 40, fixture.AddGroup("Twin"));
        const int32 secondTwin = fixture.AddGroup("Twin");
        add("InSecond", 41, secondTwin);
        add("InFirst", 42, secondTwin);
        fixture.AddGroup("Empty");
    }

    std::string path_;
};

TEST_F(ReaderByName, EachSearchFindsTheLastDataSetMemberOfThatNameInAnyOrderAndAgain) {
    struct Case {
        const char* group;
        std::string name;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"Salinity", "Salinity_1", Found(2)},
        {"Salinity", "Salinity_2", Found(3)},
        {"Salinity   ", "Salinity_1", Found(2)},  // group name with trailing blanks
        {"Salinity", "Salinity_1  ", Found(2)},   // data-set name with trailing blanks
        {"Salinity", "Child", NotFound("Salinity", "Child", path_)},
        {"Salinity", "Loose", NotFound("Salinity", "Loose", path_)},
        {"Dangling", "Kept", Found(10)},
        {"NoDataSets", "Child", NotFound("NoDataSets", "Child", path_)},
        {"OnlyUnselectable", "Kept", NotFound("OnlyUnselectable", "Kept", path_)},
        {"Names", "Trail", Found(20)},
        {"Names", "Trail     ", Found(20)},
        {"Names", "Lead", NotFound("Names", "Lead", path_)},
        {"Names", "Salinity_1", NotFound("Names", "Salinity_1", path_)},
        {"Names", "salinity_1", Found(22)},
        {"Names", std::string(64, 'L'), Found(23)},
        {"Names", LongName, Found(23)},  // cut at 64 by the record
        {"Shared", "Salinity_2", Found(3)},
        {"Shared", "Own", Found(30)},
        {"Mixed", "Loose", NotFound("Mixed", "Loose", path_)},
        {"Twin", "InFirst", Found(40)},
        {"Twin", "InSecond", NotFound("Twin", "InSecond", path_)},
        {"Empty", "Own", NoGroup()},
        {"Nowhere", "Own", NoGroup()},
    };
    // Every case twice in one open file, in the table's order and backwards;
    // then each case alone in a file just opened.
    OpenInstance file(path_, HDFAccessRead);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const Case& c = cases[pass == 0 ? n : cases.size() - 1 - n];
            EXPECT_EQ(ReadByName(file.obj, c.group, c.name), c.outcome)
                << "pass " << pass << ": " << c.group << " / " << c.name;
        }
    }
    for (const Case& c : cases) {
        OpenInstance alone(path_, HDFAccessRead);
        EXPECT_EQ(ReadByName(alone.obj, c.group, c.name), c.outcome)
            << "alone: " << c.group << " / " << c.name;
    }
}

// A file that the module writes into while it is open: each read by name
// sees what the writes before it made.
TEST_F(ReaderByName, AReadAfterAWriteIntoTheOpenFileSeesTheNewDataSet) {
    const auto write = [](T_HDFOutput* obj, const char* group, const char* name, float value) {
        BoundedArray<float, 1> field({1}, {1}, value);
        HDFSetCurrentItem(obj, {.VGName = group, .VGClass = "Scalar", .SDSName = name, .ILB = 1, .IUB = 1});
        std::int32_t stat = -5;
        HDFWriteScalar1D(obj, field, &stat);
        EXPECT_EQ(stat, 0);
    };
    struct Case {
        const char* name;
        std::function<void(T_HDFOutput*)> write;
        const char* group;
        const char* dataSet;
        Outcome before, after;
    };
    const std::vector<Case> cases = {
        {"a later data set of a name the group holds",
         [&](T_HDFOutput* obj) { write(obj, "Salinity", "Salinity_1", 100); }, "Salinity", "Salinity_1",
         Found(2), Found(100)},
        {"a new name in the group", [&](T_HDFOutput* obj) { write(obj, "Salinity", "Salinity_9", 101); },
         "Salinity", "Salinity_9", NotFound("Salinity", "Salinity_9", path_), Found(101)},
        {"a new group", [&](T_HDFOutput* obj) { write(obj, "Fresh", "Fresh_1", 102); }, "Fresh", "Fresh_1",
         NoGroup(), Found(102)},
        {"a data set into a group that had none",
         [&](T_HDFOutput* obj) { write(obj, "NoDataSets", "Child", 103); }, "NoDataSets", "Child",
         NotFound("NoDataSets", "Child", path_), Found(103)},
        {"a group made by HDFCreateVG, then a data set into it",
         [&](T_HDFOutput* obj) {
             std::int32_t ref = 0;
             HDFCreateVG(obj, "Made", ref);
             write(obj, "Made", "Made_1", 104);
         },
         "Made", "Made_1", NoGroup(), Found(104)},
        {"a data set's reference put into a group as a group member",
         [&](T_HDFOutput* obj) {
             std::int32_t groupRef = 0, dataSetRef = 0;
             HDFCreateVG(obj, "Holder", groupRef);
             HDFGetSDSRef(obj, "Own", dataSetRef);
             HDFInsertVGtoVG(obj, groupRef, dataSetRef);
             write(obj, "Holder", "Holder_1", 105);
         },
         "Holder", "Own", NoGroup(), NotFound("Holder", "Own", path_)},
    };
    OpenInstance file(path_, HDFAccessReadWrite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every group is searched first, so that each is known when the
        // write comes.
        EXPECT_EQ(ReadByName(file.obj, "Shared", "Own"), Found(30));
        EXPECT_EQ(ReadByName(file.obj, c.group, c.dataSet), c.before);
        c.write(file.obj);
        EXPECT_EQ(ReadByName(file.obj, c.group, c.dataSet), c.after);
        EXPECT_EQ(ReadByName(file.obj, c.group, c.dataSet), c.after);
        EXPECT_EQ(ReadByName(file.obj, "Shared", "Own"), Found(30));
    }

    // A write into another file leaves what this one holds as it was.
    OpenInstance other(scratch_.File("other.hdf"), HDFAccessCreate);
    write(other.obj, "Salinity", "Salinity_2", 106);
    EXPECT_EQ(ReadByName(file.obj, "Salinity", "Salinity_2"), Found(3));
    EXPECT_EQ(ReadByName(other.obj, "Salinity", "Salinity_2"), Found(106));

    // And the file keeps it all once closed.
    file.Close();
    OpenInstance reopened(path_, HDFAccessRead);
    for (const Case& c : cases)
        EXPECT_EQ(ReadByName(reopened.obj, c.group, c.dataSet), c.after) << "reopened: " << c.name;
}

// Reading every data set of a group of 300 by name selects each member at
// most twice in all: once to learn the group's names, once to read it. A
// search that looked at every member on each read would make 90,300
// selections.
TEST_F(ReaderByName, ReadingEveryDataSetOfAGroupSelectsEachMemberOnceToFindIt) {
    constexpr int Members = 300;
    const std::string path = scratch_.File("large.hdf");
    {
        FixtureResults fixture(path);
        const int32 group = fixture.AddGroup("Large");
        for (int m = 0; m < Members; ++m)
            fixture.AddFloatDataSet("Field_" + std::to_string(m), {1}, {static_cast<double>(m)}, group);
    }
    OpenInstance file(path, HDFAccessReadWrite);
    const auto readAll = [&](int members) {
        const std::int64_t before = selections;
        for (int m = 0; m < members; ++m)
            EXPECT_EQ(ReadByName(file.obj, "Large", "Field_" + std::to_string(m)),
                      Found(static_cast<float>(m)));
        return selections - before;
    };
    EXPECT_LE(readAll(Members), 2 * Members);

    // After a write into the group its names are learnt once more.
    BoundedArray<float, 1> field({1}, {1}, static_cast<float>(Members));
    HDFSetCurrentItem(file.obj,
                      {.VGName = "Large", .SDSName = "Field_" + std::to_string(Members), .ILB = 1, .IUB = 1});
    HDFWriteScalar1D(file.obj, field);
    EXPECT_LE(readAll(Members + 1), 2 * (Members + 1));
}

}  // namespace
