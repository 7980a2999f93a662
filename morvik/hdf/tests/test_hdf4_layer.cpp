// The checked HDF4 layer and its handles, against real files: a failed call
// ends in its site's stop and carries HDF4's reason; a handle gives its
// identifier back when it goes, when it is moved over, and when a stop
// unwinds through it.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "base/testsupport/MorvikTestSupport.h"
#include "hdf/HDF4Attributes.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4Handles.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"

namespace {

using namespace morvik;
using morvik::test::FileIdOpen;

// Fixture: before each test it writes a fresh results file at Path(), holding one group with one
// float attribute and one 4-value data set, and keeps the group's reference in groupRef_ so tests
// can attach it again.
class HDF4Layer : public morvik::test::ResultsFileTest {
protected:
    void SetUp() override {
        // path_ must be set first because WriteResultsFile creates the file at path_.
        path_ = Path();
        WriteResultsFile();
    }

    // One group "Temperature" with a float attribute (whose values are a
    // Vdata) holding one 4-value data set.
    void WriteResultsFile() {
        // The file is written with raw HDF4 calls, not the layer under test. The V interface is
        // started on this file identifier, and the SD interface opens the same path separately at
        // the next call.
        const int32 file = Hopen(path_.c_str(), DFACC_CREATE, 0);
        ASSERT_NE(file, FAIL);
        Vstart(file);
        const int32 sd = SDstart(path_.c_str(), DFACC_WRITE);
        int32 extent = 4, start = 0;
        float32 values[4] = {1, 2, 3, 4};
        const int32 sds = SDcreate(sd, "Temperature_00001", DFNT_FLOAT32, 1, &extent);
        SDwritedata(sds, &start, nullptr, &extent, values);
        // A reference of -1 with "w" makes Vattach create a new group rather than attach an
        // existing one.
        const int32 group = Vattach(file, -1, "w");
        Vsetname(group, "Temperature");
        const float32 maximum = 4;
        Vsetattr(group, "Maximum", DFNT_FLOAT32, 1, &maximum);
        Vaddtagref(group, DFTAG_NDG, SDidtoref(sds));
        // The reference is read while the group is still attached. Tests use it later to attach
        // the same group by reference.
        groupRef_ = VQueryref(group);
        // Teardown runs in this order: group, data set, SD interface, V interface, then the file.
        // Only Hclose is asserted, so an earlier failure shows up as a failed close.
        Vdetach(group);
        SDendaccess(sds);
        SDend(sd);
        Vend(file);
        ASSERT_EQ(Hclose(file), SUCCEED);
    }

    // The file opened with its interfaces through the handle.
    hdf4::File OpenForReading() const {
        // Each interface is started through the handle in turn, so the returned File owns the
        // file, V and SD identifiers together. The last step is unchecked, while the first two
        // carry stop sites.
        hdf4::File file;
        file.Open(path_, hdf4::AccessRead, {"open"});
        file.StartVInterface({"vstart"});
        file.StartSDInterface(path_, hdf4::AccessRead, hdf4::Unchecked);
        // The handle is returned by value, which relies on the File move that
        // AFileHandleClosesOnDestructionAndWhenMovedOver checks.
        return file;
    }

    // The reference of the Vdata that holds the group attribute's values.
    static std::int32_t AttributeVdataRef(std::int32_t groupId) {
        // One extra byte so a name of the full H4_MAX_NC_NAME length still has its terminator.
        char name[H4_MAX_NC_NAME + 1] = {};
        int32 type = 0, count = 0, size = 0, fields = 0;
        uint16 ref = 0;
        // Index 0 is the group's only attribute, "Maximum". Vattrinfo2 reports the reference of
        // the Vdata that stores its values. If the call fails, ref stays 0 and the test carries on
        // with a failed expectation.
        EXPECT_EQ(Vattrinfo2(groupId, 0, name, &type, &count, &size, &fields, &ref), SUCCEED);
        return ref;
    }

    std::string path_;
    std::int32_t groupRef_ = 0;
};

TEST_F(HDF4Layer, AFailedCheckedCallStopsWithItsSitesTextsAndHDF4sReason) {
    const std::string missing = Path("missing.hdf");
    const std::string openLines[] = {"Error opening HDF File " + missing,
                                     "File open by any other application or no disk access?"};
    const std::string text = Path("text.hdf");
    // A plain text file exists but is not HDF, so Hopen fails with a different reason than for the
    // missing file.
    std::FILE* f = std::fopen(text.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not an HDF file\n", f);
    std::fclose(f);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> console;
        std::string reason;
    };
    // Most cases pass hdf4::Fail as the identifier so that HDF4 rejects the call. Each case shows
    // how a site becomes console lines. In the first case there are two ConsoleLines, each printed
    // with a leading space, and the empty StopText adds no line, giving {" Error opening…", " File
    // open…"}. A site given a single string ({"not HDF"}) yields just that string.
    const std::vector<Case> cases{
        {"Hopen of a missing file",
         [&] { hdf4::OpenFile(missing, hdf4::AccessRead, {.StopText = "", .ConsoleLines = openLines}); },
         {" " + openLines[0], " " + openLines[1]},
         "Error opening file"},
        {"Hopen of a file that is not HDF",
         [&] { hdf4::OpenFile(text, hdf4::AccessRead, {"not HDF"}); },
         {"not HDF"},
         "This is not an HDF file"},
        {"SDend",
         [] { hdf4::EndSDInterface(hdf4::Fail, {"istat error - HDFCloseFile - ModuleHDFOutPut - Error 1"}); },
         {"istat error - HDFCloseFile - ModuleHDFOutPut - Error 1"},
         "Invalid arguments to routine"},
        {"Hclose", [] { hdf4::CloseFile(hdf4::Fail, {"close"}); }, {"close"}, "Invalid arguments to routine"},
        {"Vend", [] { hdf4::EndVInterface(hdf4::Fail, {"vend"}); }, {"vend"}, "HDF Internal error"},
        {"SDendaccess",
         [] { hdf4::EndDataSetAccess(hdf4::Fail, {"endaccess"}); },
         {"endaccess"},
         "Invalid arguments to routine"},
        {"SDsetfillmode",
         [] { hdf4::SetNoFillMode(hdf4::Fail, {"fill"}); },
         {"fill"},
         "Invalid arguments to routine"},
        {"Vdetach",
         [] { hdf4::DetachGroup(hdf4::Fail, {"vdetach"}); },
         {"vdetach"},
         "Invalid arguments to routine"},
        {"VSdetach",
         [] { hdf4::DetachVdata(hdf4::Fail, {"vsdetach"}); },
         {"vsdetach"},
         "Invalid arguments to routine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FatalStopScope scope;
            c.call();
            ADD_FAILURE() << "the call returned";
        } catch (const FatalStop& stop) {
            // Both the site's lines and HDF4's own reason text must be carried by the stop.
            EXPECT_EQ(stop.ConsoleLines(), c.console);
            EXPECT_EQ(stop.LibraryReason(), c.reason);
        }
    }
}

TEST_F(HDF4Layer, TheModulesFailedOpenCarriesHDF4sReasonAndKeepsItsMessage) {
    const std::string missing = Path("missing.hdf");
    T_HDFOutput* obj = nullptr;
    try {
        FatalStopScope scope;
        HDFOpenFile(obj, obj, missing, HDFAccessRead);
        ADD_FAILURE() << "the open returned";
    } catch (const FatalStop& stop) {
        // The module's message is its two site lines joined by a newline, without the leading
        // spaces that the console lines carry.
        EXPECT_EQ(stop.Message(), "Error opening HDF File " + missing +
                                      "\nFile open by any other application or no disk access?");
        EXPECT_EQ(stop.LibraryReason(), "Error opening file");
    }
}

TEST_F(HDF4Layer, OutsideAStopScopeAFailedCallEndsTheProcessWithTheSitesLinesOnly) {
    const std::string missing = Path("missing.hdf");
    const std::string lines[] = {"first line", "second line"};
    const hdf4::StopSite site{.StopText = "the stop", .ConsoleLines = lines};
    // Expected output: each site line with a leading space, then the stop text, each ending in a
    // newline. HDF4's reason is not printed.
    EXPECT_MORVIK_STOP(hdf4::OpenFile(missing, hdf4::AccessRead, site),
                       " first line\n second line\nthe stop\n");
}

TEST_F(HDF4Layer, DataSetInfoHoldsEveryExtentHDF4ReportsEvenPastItsLimit) {
    // HDF4 reports rank 33 for the data set of reference 3, one past its own
    // limit, and writes as many extents.
    const std::string damaged = std::string(MORVIK_HOSTILE_FIXTURES) + "/rank-33.hdf";
    // A ref of -1 selects index 0 of the fixture file. The damaged file is looked up by reference
    // through SDreftoindex.
    const struct {
        std::string file;
        std::int32_t ref;
        std::string name;
        std::size_t rank;
    } cases[] = {
        {path_, -1, "Temperature_00001", 1},
        {damaged, 3, "rank_many", 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int32 sd = SDstart(c.file.c_str(), DFACC_READ);
        ASSERT_NE(sd, FAIL);
        {
            const int32 index = c.ref < 0 ? 0 : SDreftoindex(sd, c.ref);
            const hdf4::DataSet dataSet = hdf4::DataSet::Select(sd, index, hdf4::Unchecked);
            ASSERT_TRUE(dataSet.IsOpen());
            const std::optional<hdf4::DataSetInfo> info = hdf4::GetDataSetInfo(dataSet.ID(), hdf4::Unchecked);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->Extents.size(), c.rank);
            EXPECT_EQ(info->Name, c.name);
            // The checked overload returns the info directly and must give the same extents as the
            // unchecked one, all 33 for the damaged file.
            EXPECT_EQ(hdf4::GetDataSetInfo(dataSet.ID(), {"info"}).Extents, info->Extents);
        }
        SDend(sd);
    }
}

TEST_F(HDF4Layer, AFileHandleClosesOnDestructionAndWhenMovedOver) {
    std::int32_t first = 0;
    {
        hdf4::File file = OpenForReading();
        first = file.FileID();
        EXPECT_TRUE(FileIdOpen(first));
        EXPECT_NE(file.SDID(), hdf4::Fail);

        // Move construction transfers the identifiers: the source reports closed and the target
        // keeps the same file ID.
        hdf4::File moved(std::move(file));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(moved.FileID(), first);
        { hdf4::File gone(std::move(moved)); }
        EXPECT_FALSE(FileIdOpen(first));
    }

    hdf4::File held = OpenForReading();
    first = held.FileID();
    // Move assignment closes the file the handle held before taking the new one.
    held = OpenForReading();  // the file held before is closed
    EXPECT_FALSE(FileIdOpen(first));
    const std::int32_t second = held.FileID();
    EXPECT_TRUE(FileIdOpen(second));
    // The three sites are for SDend, Vend and Hclose, in that order.
    held.Close({"sdend"}, {"vend"}, {"hclose"});
    EXPECT_FALSE(held.IsOpen());
    EXPECT_FALSE(FileIdOpen(second));
}

TEST_F(HDF4Layer, AFailedCheckedCloseLeavesTheRestToTheDestructor) {
    std::int32_t fileId = 0;
    try {
        FatalStopScope scope;
        hdf4::File file = OpenForReading();
        fileId = file.FileID();
        // Ending the SD interface directly makes the handle's own SDend fail, so Close stops with
        // the first site's text.
        SDend(file.SDID());  // ended behind the handle's back: its SDend fails
        file.Close({"istat error - HDFCloseFile - ModuleHDFOutPut - Error 1"}, {"vend"}, {"hclose"});
        ADD_FAILURE() << "the close returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.StopText(), "istat error - HDFCloseFile - ModuleHDFOutPut - Error 1");
    }
    // The stop unwound through the handle, and its destructor still closed the file.
    EXPECT_FALSE(FileIdOpen(fileId));
}

TEST_F(HDF4Layer, GroupAndVdataHandlesDetachOnDestructionAndWhenMovedOver) {
    const hdf4::File file = OpenForReading();
    std::int32_t groupId = 0, vdataId = 0;
    {
        // File is const and outlives every group and Vdata handle made here.
        hdf4::Group group = hdf4::Group::Attach(file.FileID(), groupRef_, "r", hdf4::Unchecked);
        ASSERT_TRUE(group.IsOpen());
        EXPECT_EQ(group.FileID(), file.FileID());
        groupId = group.ID();
        hdf4::Vdata vdata =
            hdf4::Vdata::Attach(file.FileID(), AttributeVdataRef(group.ID()), "r", hdf4::Unchecked);
        ASSERT_TRUE(vdata.IsOpen());
        vdataId = vdata.ID();

        // Groups are moved by construction and Vdatas by assignment, so both forms are covered.
        hdf4::Group movedGroup(std::move(group));
        hdf4::Vdata movedVdata;
        movedVdata = std::move(vdata);
        EXPECT_FALSE(group.IsOpen());
        EXPECT_FALSE(vdata.IsOpen());
        // Still attached: the moved-from handles gave nothing back.
        EXPECT_EQ(Vntagrefs(movedGroup.ID()), 1);
        EXPECT_EQ(VSelts(movedVdata.ID()), 1);
    }
    // Detached already, so a second detach fails.
    EXPECT_EQ(Vdetach(groupId), FAIL);
    EXPECT_EQ(VSdetach(vdataId), FAIL);

    hdf4::Group group = hdf4::Group::Attach(file.FileID(), groupRef_, "r", hdf4::Unchecked);
    const std::int32_t replaced = group.ID();
    // Assigning over an attached group detaches the one it replaced.
    group = hdf4::Group::Attach(file.FileID(), groupRef_, "r", hdf4::Unchecked);
    EXPECT_EQ(Vdetach(replaced), FAIL);
    group.Close({"vdetach"});
    EXPECT_FALSE(group.IsOpen());

    // A failed attach holds nothing and has nothing to close.
    hdf4::Group none = hdf4::Group::Attach(file.FileID(), 9999, "r", hdf4::Unchecked);
    EXPECT_FALSE(none.IsOpen());
    // Closing a handle that holds nothing does not stop, whatever its site says.
    none.Close({"never stops"});
}

TEST_F(HDF4Layer, TheBrowsersReadOfAGroupAttributeThatVattrinfoRefusesGivesNothing) {
    // The one field of the attribute's values, "VALUES", renamed in the
    // file's bytes (the field's name stands just before the attribute's):
    // Vattrinfo refuses the attribute, while Vattrinfo2 still describes it.
    std::string bytes;
    {
        std::ifstream in(path_, std::ios::binary);
        // The whole file is read into memory so a single byte can be changed and written back.
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The field name followed by the attribute name pins the match to the "Maximum" attribute's
    // Vdata and not to some other "VALUES".
    const std::string field = std::string("VALUES") + '\0' + '\7' + "Maximum";
    const std::size_t at = bytes.find(field);
    ASSERT_NE(at, std::string::npos);
    // Offset 5 is the final 'S', so the field becomes "VALUEZ".
    bytes[at + 5] = 'Z';
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;

    const hdf4::File file = OpenForReading();
    const hdf4::Group group = hdf4::Group::Attach(file.FileID(), groupRef_, "r", hdf4::Unchecked);
    ASSERT_TRUE(group.IsOpen());
    const std::optional<hdf4::Attribute> attribute =
        hdf4::ReadGroupAttribute(file.FileID(), group.ID(), 0, hdf4::Unchecked);
    // Operands streamed after EXPECT_FALSE are evaluated only on failure, and only then does
    // attribute hold a value to print.
    EXPECT_FALSE(attribute) << "read as " << attribute->Name << " of type " << attribute->NumberType;
}

TEST_F(HDF4Layer, AnInstanceAbandonedAfterAStopLeavesNoIdentifierBehind) {
    T_HDFOutput* obj = nullptr;
    // Opened outside any stop scope, so a failure here would end the process.
    HDFOpenFile(obj, obj, path_, HDFAccessRead);
    const std::int32_t fileId = obj->FileID;
    std::int32_t groupId = 0, vdataId = 0;
    try {
        FatalStopScope scope;
        // A reader in the middle of its work: a group and a Vdata attached,
        // a data set selected with its values read.
        const hdf4::Group group = hdf4::Group::Attach(obj->FileID, groupRef_, "r", hdf4::Unchecked);
        groupId = group.ID();
        const hdf4::Vdata vdata =
            hdf4::Vdata::Attach(obj->FileID, AttributeVdataRef(group.ID()), "r", hdf4::Unchecked);
        vdataId = vdata.ID();
        const hdf4::DataSet dataSet = hdf4::DataSet::Select(obj->SDID, 0, hdf4::Unchecked);
        ASSERT_TRUE(dataSet.IsOpen());
        int32 start = 0, edge = 4;
        float32 values[4] = {};
        ASSERT_EQ(SDreaddata(dataSet.ID(), &start, nullptr, &edge, values), SUCCEED);
        Write_Lock(obj);
        // The second lock on an instance that is already locked is the misuse that stops with
        // ERR02.
        Write_Lock(obj);  // misuse: a fatal stop
        ADD_FAILURE() << "the lock returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.StopText(), "Subroutine Write_Lock; module ModuleHDFOutput. ERR02.");
        // After this call obj must be null and the file closed. The checks below verify both.
        AbandonHDFObj(obj);
    }
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(Vdetach(groupId), FAIL);
    EXPECT_EQ(VSdetach(vdataId), FAIL);
    // Closed for good: Hclose would have refused while anything was attached.
    EXPECT_FALSE(FileIdOpen(fileId));
    // Reopening the path with create is a further check that nothing still holds the file.
    const int32 again = Hopen(path_.c_str(), DFACC_CREATE, 0);  // refused while the file is open
    EXPECT_NE(again, FAIL);
    Hclose(again);
}

}  // namespace
