// The current item's description and the group helpers: texts stored
// trimmed and cut, absent fields left alone, the ready check of the four
// checked operations, and the groups and references they make and find.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HDFItem.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"

namespace {

using namespace morvik;
using morvik::test::OpenInstance;
using morvik::test::StopOf;
using morvik::test::StoredResults;

class CurrentItem : public morvik::test::ResultsFileTest {};

// Every case goes through all four setters, each on a fresh record, so one table checks each
// setter against its own field. Blanks are trimmed before the cut: three blanks, 64 'y' and "zz"
// trim to 66 characters and cut to 64 'y', where cutting first would keep the three blanks and
// leave 61 'y' after trimming.
TEST(CurrentItemSetters, TextsAreStoredWithoutSurroundingBlanksAndCutAt64) {
    const std::string seventy(70, 'x');
    struct Case {
        const char* name;
        std::string given;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"blanks around", "  Salinity   ", "Salinity"},
        {"inner blanks kept", " Velocity - X ", "Velocity - X"},
        {"70 characters", seventy, std::string(64, 'x')},
        {"leading blanks before the cut", "   " + std::string(64, 'y') + "zz", std::string(64, 'y')},
        {"blank", "     ", ""},
    };
    using Setter = void (*)(T_HDFOutput*, std::string_view);
    // Each setter is paired with a pointer to the field it must write, which the loop reads back
    // through record.*field.
    const std::vector<std::pair<Setter, std::string T_HDFOutput::*>> setters = {
        {SetVGName, &T_HDFOutput::VGName},
        {SetVGClass, &T_HDFOutput::VGClass},
        {SetSDSName, &T_HDFOutput::SDSName},
        {SetSDSUnits, &T_HDFOutput::Units}};
    for (const Case& c : cases) {
        for (const auto& [setter, field] : setters) {
            T_HDFOutput record;
            setter(&record, c.given);
            EXPECT_EQ(record.*field, c.stored) << c.name;
        }
    }
    // No instance: nothing to set, and nothing breaks.
    SetVGName(nullptr, "Salinity");
    SetILB(nullptr, 1);
}

// A call names only the fields it sets; every field left out of the initializer keeps what the
// instance holds, so on a new file the other bounds stay HDFBoundNotSet and the texts stay empty.
TEST_F(CurrentItem, OnlyThePresentFieldsChange) {
    OpenInstance file(Path("item.hdf"), HDFAccessCreate);
    // Starts at -5 so that a stored 0 shows the call wrote its status.
    std::int32_t stat = -5;
    HDFSetCurrentItem(file.obj, {.IUB = 10, .JUB = 20}, &stat);
    EXPECT_EQ(stat, 0);
    const T_HDFOutput& r = *file.obj;
    EXPECT_EQ(r.IUB, 10);
    EXPECT_EQ(r.JUB, 20);
    for (const std::int32_t bound : {r.ILB, r.JLB, r.KLB, r.KUB}) EXPECT_EQ(bound, HDFBoundNotSet);
    EXPECT_EQ(r.VGName, "");
    EXPECT_EQ(r.SDSName, "");

    // This call names every field but IUB and JUB, so those two must keep 10 and 20 from the first
    // call, while VGName is trimmed the way the setters trim it.
    HDFSetCurrentItem(file.obj,
                      {.VGName = " Salinity ",
                       .VGClass = "Scalar",
                       .Instant = 7,
                       .ItemCode = 3,
                       .SDSName = "NotDefined",
                       .Units = "psu",
                       .FillValue = -99.0f,
                       .ILB = 0,
                       .JLB = 1,
                       .KLB = 2,
                       .KUB = 5},
                      &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(r.VGName, "Salinity");
    EXPECT_EQ(r.VGClass, "Scalar");
    EXPECT_EQ(r.Instant, 7);
    EXPECT_EQ(r.ItemCode, 3);
    EXPECT_EQ(r.SDSName, "NotDefined");
    EXPECT_EQ(r.Units, "psu");
    EXPECT_EQ(r.FillValue, -99.0f);
    EXPECT_EQ(r.ILB, 0);
    EXPECT_EQ(r.IUB, 10);  // kept from the first call
    EXPECT_EQ(r.JLB, 1);
    EXPECT_EQ(r.JUB, 20);
    EXPECT_EQ(r.KLB, 2);
    EXPECT_EQ(r.KUB, 5);
}

// Each of the four checked operations runs with the instance busy in three ways: write flag only
// gives 8, read flag only gives 7, both give -99, and a null instance gives 1. Every refused call
// must leave ILB unset, ref at -3, no group named New and no member in Existing.
TEST_F(CurrentItem, CheckedOperationsOnAnInstanceThatIsNotIdleReportItsStateAndChangeNothing) {
    OpenInstance file(Path("locked.hdf"), HDFAccessCreate);
    std::int32_t groupRef = 0;
    // Made while the instance is still idle; it serves as both parent and child of the refused
    // insertion, and after closing it must still have no members.
    HDFCreateVG(file.obj, "Existing", groupRef);

    using Operation = std::function<void(T_HDFOutput*, std::int32_t*)>;
    // -3 is a value that none of the refused calls may overwrite, checked after each one.
    std::int32_t ref = -3;
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"HDFSetCurrentItem", [](T_HDFOutput* o, std::int32_t* s) { HDFSetCurrentItem(o, {.ILB = 5}, s); }},
        {"HDFGetSDSRef", [&](T_HDFOutput* o, std::int32_t* s) { HDFGetSDSRef(o, "Anything", ref, s); }},
        {"HDFCreateVG",
         [&](T_HDFOutput* o, std::int32_t* s) { HDFCreateVG(o, "New", ref, std::nullopt, s); }},
        {"HDFInsertVGtoVG",
         [&](T_HDFOutput* o, std::int32_t* s) { HDFInsertVGtoVG(o, groupRef, groupRef, s); }},
    };
    struct State {
        Logical32 read, write;
        std::int32_t code;
    };
    const State states[] = {
        {LogicalFalse, LogicalTrue, 8}, {LogicalTrue, LogicalFalse, 7}, {LogicalTrue, LogicalTrue, -99}};
    for (const auto& [name, operation] : operations) {
        for (const State& state : states) {
            // Set by hand before each call so that every run meets exactly the listed state.
            file.obj->ReadLockFlag = state.read;
            file.obj->WriteLockFlag = state.write;
            std::int32_t stat = 0;
            operation(file.obj, &stat);
            EXPECT_EQ(stat, state.code) << name;
            EXPECT_EQ(file.obj->ILB, HDFBoundNotSet) << name;
            EXPECT_EQ(ref, -3) << name;
        }
        std::int32_t stat = 0;
        operation(nullptr, &stat);
        EXPECT_EQ(stat, 1) << name;
    }
    // Both flags are reset so the instance is idle again before it is closed and the file is read
    // back.
    file.obj->ReadLockFlag = file.obj->WriteLockFlag = LogicalFalse;
    file.Close();
    const StoredResults stored(Path("locked.hdf"));
    EXPECT_TRUE(stored.GroupsNamed("New").empty());
    EXPECT_TRUE(stored.GroupOfRef(groupRef).members.empty());
}

// A lookup matches the whole name, case included, after trailing blanks are dropped: "Salinity   "
// finds the data set, while "salinity" and "Oxygen" give -1 with status 0. With two data sets
// named Salinity, the one found is the first one written.
TEST_F(CurrentItem, DataSetReferencesAreFoundByNameAndAnUnknownNameGivesMinusOne) {
    const std::string path = Path("refs.hdf");
    std::int32_t salinityRef = 0;
    {
        morvik::test::FixtureResults fixture(path);
        fixture.AddFloatDataSet("Temperature", {2}, {1, 2});
        salinityRef = fixture.AddFloatDataSet("Salinity", {2}, {3, 4});
        fixture.AddFloatDataSet("Salinity", {2}, {5, 6});  // a second one of the same name
    }
    OpenInstance file(path, HDFAccessRead);
    struct Case {
        const char* name;
        std::int32_t ref;
    };
    const Case cases[] = {
        {"Salinity", salinityRef}, {"Salinity   ", salinityRef}, {"Oxygen", -1}, {"salinity", -1}};
    for (const Case& c : cases) {
        std::int32_t ref = 0, stat = -5;
        HDFGetSDSRef(file.obj, c.name, ref, &stat);
        EXPECT_EQ(stat, 0);
        EXPECT_EQ(ref, c.ref) << '"' << c.name << '"';
    }
    // The lookups end with the instance in the state that ReadyHDFObj reports as 9.
    std::int32_t ready = 0;
    ReadyHDFObj(file.obj, ready);
    EXPECT_EQ(ready, 9);
}

// The group name is stored trimmed and with an empty class. Children go into the parent in the
// order they are made, each as a TagGroup member, and HDFInsertVGtoVG puts its second group into
// its first. The status argument is optional: the calls without it still succeed, as the stored
// members show.
TEST_F(CurrentItem, GroupsAreCreatedNamedWithoutClassAndPutIntoTheirParents) {
    const std::string path = Path("groups.hdf");
    std::int32_t parent = 0, first = 0, second = 0, loose = 0;
    {
        OpenInstance file(path, HDFAccessCreate);
        std::int32_t stat = -5;
        HDFCreateVG(file.obj, "  Horizontal Velocity ", parent, std::nullopt, &stat);
        EXPECT_EQ(stat, 0);
        HDFCreateVG(file.obj, "Velocity - X", first, parent);
        // The parent has a member already: the insertion index is no failure.
        HDFCreateVG(file.obj, "Velocity - Y", second, parent, &stat);
        EXPECT_EQ(stat, 0);
        HDFCreateVG(file.obj, "Loose", loose);
        HDFInsertVGtoVG(file.obj, first, loose, &stat);
        EXPECT_EQ(stat, 0);
    }
    const StoredResults stored(path);
    const morvik::test::StoredGroup p = stored.GroupOfRef(parent);
    EXPECT_EQ(p.name, "Horizontal Velocity");
    EXPECT_EQ(p.groupClass, "");
    const std::vector<std::array<int32, 2>> parentMembers = {{TagGroup, first}, {TagGroup, second}};
    EXPECT_EQ(p.members, parentMembers);
    EXPECT_EQ(stored.GroupOfRef(second).name, "Velocity - Y");
    const std::vector<std::array<int32, 2>> firstMembers = {{TagGroup, loose}};
    EXPECT_EQ(stored.GroupOfRef(first).members, firstMembers);
}

// Parent 999 does not exist, so the group cannot be attached and each call stops with a text
// naming the routine. The two routines spell the module name differently, and each text is matched
// as it is.
TEST_F(CurrentItem, AGroupThatCannotBeAttachedStopsWithTheOperationsText) {
    OpenInstance file(Path("stops.hdf"), HDFAccessCreate);
    std::int32_t ref = 0;
    const auto intoMissingParent = StopOf([&] { HDFCreateVG(file.obj, "Child", ref, 999); });
    ASSERT_TRUE(intoMissingParent);
    EXPECT_EQ(intoMissingParent->StopText(), "HDFCreateVG - ModuleHDFOutPut - Error 2");

    // Cleared so that HDFInsertVGtoVG is not refused as busy, which a set write flag causes, and
    // instead reaches the missing group 999.
    file.obj->WriteLockFlag = LogicalFalse;
    const auto insertIntoMissing = StopOf([&] { HDFInsertVGtoVG(file.obj, 999, ref); });
    ASSERT_TRUE(insertIntoMissing);
    EXPECT_EQ(insertIntoMissing->StopText(), "HDFInsertVGtoVG - ModuleHDFOutput - ERR01");
}

}  // namespace
