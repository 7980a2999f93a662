/*
 * Tests how HDF output instances are opened, shared, locked, queried and closed, checking each
 * result against direct HDF4 calls and, where it is installed, the hdp tool. HDFOpenFile with a
 * null obj opens the file and makes a new instance. With a non-null obj it joins that instance and
 * adds to Users. Each HDFCloseFile removes one user, and the last close shuts the HDF file and
 * frees the instance. The read and write lock flags and the Readers count decide what ReadyHDFObj
 * and GetHDFFileIDs report. Misuse stops with fixed texts, either ending the process or throwing
 * FatalStop inside a FatalStopScope.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "base/testsupport/MorvikTestSupport.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"

namespace {

namespace fs = std::filesystem;

using namespace morvik;
using morvik::test::FileIdOpen;

// Opening a missing file inside a stop scope stops with the file's whole name
// and leaves no instance behind.
void ExpectMissingFileStopLeavesNoInstance(const std::string& path) {
    // Both pointers start null so a failed open can be shown to have set neither of them.
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    try {
        FatalStopScope scope;
        HDFOpenFile(obj, out, path, HDFAccessRead);
        // Getting here means no stop was raised; the catch below is the expected path.
        ADD_FAILURE() << "the open returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.Message(), "Error opening HDF File " + path +
                                      "\nFile open by any other application or no disk access?");
    }
    // These checks come after the catch, so an instance made before the stop would show up here.
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(out, nullptr);
}

// Wraps ReadyHDFObj, which reports through an out parameter. The codes the tests expect are 9 for
// idle, 7 for read-locked, 8 for write-locked and 1 for a null instance.
std::int32_t Ready(const T_HDFOutput* obj) {
    std::int32_t code = 0;
    ReadyHDFObj(obj, code);
    return code;
}

// Fixture whose Path(name) and scratch_ keep each test's files in a scratch folder.
class HDFFileInstance : public morvik::test::ResultsFileTest {
protected:
    // Writes a file with one 2 x 3 data set named "Temperature" through HDF4
    // directly.
    std::string WriteFileWithDataSet(const std::string& name) {
        const std::string path = Path(name);
        const int32 sd = SDstart(path.c_str(), DFACC_CREATE);
        EXPECT_NE(sd, FAIL);
        int32 dims[2] = {2, 3};
        const int32 sds = SDcreate(sd, "Temperature", DFNT_FLOAT32, 2, dims);
        float32 values[6] = {1, 2, 3, 4, 5, 6};
        int32 start[2] = {0, 0};
        EXPECT_EQ(SDwritedata(sds, start, nullptr, dims, values), SUCCEED);
        // The data set is released before SDend closes the file, so the file can be reopened by
        // the code under test.
        SDendaccess(sds);
        EXPECT_EQ(SDend(sd), SUCCEED);
        return path;
    }
};

// Each row passes a different subset of the three out pointers. The sentinel -7 shows that a
// variable whose pointer was null is left alone, while a present pointer receives 1, 2 or 4.
TEST(AccessModes, OnlyThePresentArgumentsAreSet) {
    struct Case {
        bool read, readWrite, create;
    };
    const Case cases[] = {
        {true, true, true}, {false, true, false}, {true, false, false}, {false, false, true}};
    for (const Case& c : cases) {
        std::int32_t read = -7, readWrite = -7, create = -7;
        GetHDFAccessModes(c.read ? &read : nullptr, c.readWrite ? &readWrite : nullptr,
                          c.create ? &create : nullptr);
        EXPECT_EQ(read, c.read ? 1 : -7);
        EXPECT_EQ(readWrite, c.readWrite ? 2 : -7);
        EXPECT_EQ(create, c.create ? 4 : -7);
    }
}

TEST_F(HDFFileInstance, CreateOpensAnIdleInstanceAndTheLastCloseFreesIt) {
    const std::string path = Path("created.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    // Starting stat at -5 makes a call that never sets it fail the check against 0.
    std::int32_t stat = -5;
    HDFOpenFile(obj, out, path, HDFAccessCreate, &stat);
    EXPECT_EQ(stat, 0);
    ASSERT_NE(obj, nullptr);
    // A fresh open gives out the same instance as obj, with one user.
    EXPECT_EQ(out, obj);
    EXPECT_EQ(obj->Users, 1);
    EXPECT_EQ(Ready(obj), 9);
    EXPECT_EQ(obj->ILB, -99999);
    EXPECT_EQ(obj->KUB, -99999);
    EXPECT_EQ(obj->FileName, path);

    std::int32_t fileId = 0, sdId = 0;
    // The name pointer is null, so only the two IDs are filled.
    GetHDFFileIDs(obj, &fileId, &sdId, nullptr, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_TRUE(FileIdOpen(fileId));
    // Write access switches the SD interface to no-fill mode.
    EXPECT_EQ(SDsetfillmode(sdId, SD_NOFILL), SD_NOFILL);

    // The only user's close frees the instance, nulls obj and shuts the file ID, and Hishdf
    // confirms a valid HDF file on disk.
    HDFCloseFile(obj, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(obj, nullptr);
    EXPECT_FALSE(FileIdOpen(fileId));
    EXPECT_EQ(Hishdf(path.c_str()), TRUE);
}

TEST_F(HDFFileInstance, ReadWriteOpensTheExistingFileWithoutRecreatingIt) {
    const std::string path = WriteFileWithDataSet("existing.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessReadWrite);
    std::int32_t sdId = 0;
    GetHDFFileIDs(obj, nullptr, &sdId);
    EXPECT_GE(SDnametoindex(sdId, "Temperature"), 0);
    // Read-write access sets no-fill mode just as create does.
    EXPECT_EQ(SDsetfillmode(sdId, SD_NOFILL), SD_NOFILL);
    HDFCloseFile(obj);
    EXPECT_EQ(obj, nullptr);

    // Reading the data back with plain HDF4 shows the read-write open kept the data: the last of
    // the six values is still 6.
    const int32 sd = SDstart(path.c_str(), DFACC_READ);
    ASSERT_NE(sd, FAIL);
    const int32 sds = SDselect(sd, SDnametoindex(sd, "Temperature"));
    float32 values[6] = {};
    int32 start[2] = {0, 0}, edges[2] = {2, 3};
    EXPECT_EQ(SDreaddata(sds, start, nullptr, edges, values), SUCCEED);
    EXPECT_EQ(values[5], 6.0f);
    SDendaccess(sds);
    SDend(sd);
}

TEST_F(HDFFileInstance, JoiningAddsAUserAndTheFileStaysOpenUntilTheLastClose) {
    const std::string path = WriteFileWithDataSet("joined.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* first = nullptr;
    T_HDFOutput* second = nullptr;
    HDFOpenFile(obj, first, path, HDFAccessRead);
    T_HDFOutput* const instance = obj;
    std::int32_t stat = -5;
    // A join ignores the file name, even one that does not exist.
    HDFOpenFile(obj, second, "  no such file.hdf", HDFAccessRead, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(second, instance);
    EXPECT_EQ(instance->Users, 2);
    EXPECT_EQ(instance->FileName, path);

    const std::int32_t fileId = instance->FileID;
    // This close drops Users from 2 to 1 and nulls only obj. The instance and its HDF file stay
    // open for second.
    HDFCloseFile(obj, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(instance->Users, 1);
    EXPECT_TRUE(FileIdOpen(fileId));

    // The second and last close shuts the file.
    HDFCloseFile(second, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(FileIdOpen(fileId));
}

TEST_F(HDFFileInstance, JoiningALockedInstanceOnlyCountsAUser) {
    const std::string path = WriteFileWithDataSet("locked.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessRead);
    // With the write lock held, a join still returns the instance and counts the user, and the
    // state stays 8.
    Write_Lock(obj);
    T_HDFOutput* joined = nullptr;
    HDFOpenFile(obj, joined, path, HDFAccessRead);
    EXPECT_EQ(joined, obj);
    EXPECT_EQ(obj->Users, 2);
    EXPECT_EQ(Ready(obj), 8);
    // DeassociateHDFObj drops a user without closing. The lock is released before the close,
    // because a close that frees the instance takes the write lock itself and stops if it is
    // already held.
    DeassociateHDFObj(joined);
    EXPECT_EQ(joined, nullptr);
    EXPECT_EQ(obj->Users, 1);
    Write_Unlock(obj);
    HDFCloseFile(obj);
}

TEST_F(HDFFileInstance, CloseReportsAMissingInstanceAndAnInstanceWithoutUsers) {
    T_HDFOutput* none = nullptr;
    std::int32_t stat = -5;
    // A null instance reports 1.
    HDFCloseFile(none, &stat);
    EXPECT_EQ(stat, 1);

    T_HDFOutput* orphan = new T_HDFOutput();
    // An instance with no users reports 12 and is not freed, so the test deletes it.
    HDFCloseFile(orphan, &stat);
    EXPECT_EQ(stat, 12);
    EXPECT_NE(orphan, nullptr);
    delete orphan;
}

TEST_F(HDFFileInstance, BlanksAroundTheFileNameAreRemoved) {
    const std::string path = Path("blanks.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    // Blanks on both sides are stripped before the name is stored and the file is made.
    HDFOpenFile(obj, out, "   " + path + "    ", HDFAccessCreate);
    EXPECT_EQ(obj->FileName, path);
    std::string name = "unchanged";
    // The name comes back padded with blanks to 132 characters. For a 40-character path that means
    // 92 trailing blanks.
    GetHDFFileIDs(obj, nullptr, nullptr, &name);
    EXPECT_EQ(name.size(), 132u);
    EXPECT_EQ(name, path + std::string(132 - path.size(), ' '));
    HDFCloseFile(obj);
    EXPECT_TRUE(fs::exists(path));
    // A single entry in the scratch folder shows that no file was made under the padded name.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.Path()), fs::directory_iterator()), 1);
}

TEST_F(HDFFileInstance, AFileBelowADeepFolderOpensByItsWholeName) {
    // A folder path of over 200 characters: the file's name is far longer than
    // the 132 characters the instance keeps of it.
    const fs::path folder =
        scratch_.Path() / std::string(90, 'a') / std::string(90, 'b') / std::string(40, 'c');
    fs::create_directories(folder);
    // Three folder names of 90, 90 and 40 characters plus separators already pass 200.
    ASSERT_GT(folder.string().size(), 200u);
    const std::string existing =
        WriteFileWithDataSet((folder / "existing.hdf").lexically_relative(scratch_.Path()).string());
    const std::string created = (folder / "created.hdf").string();

    struct Case {
        const char* name;
        std::string path;
        std::int32_t access;
    };
    const Case cases[] = {{"read", existing, HDFAccessRead},
                          {"read-write", existing, HDFAccessReadWrite},
                          {"create", created, HDFAccessCreate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T_HDFOutput* obj = nullptr;
        T_HDFOutput* out = nullptr;
        std::int32_t stat = -5;
        HDFOpenFile(obj, out, "  " + c.path + "   ", c.access, &stat);
        EXPECT_EQ(stat, 0);
        ASSERT_NE(obj, nullptr);
        // Only the first 132 characters are stored. The open itself used the whole name, as the
        // open file ID and the data set lookup show.
        EXPECT_EQ(obj->FileName, c.path.substr(0, 132));

        std::int32_t fileId = 0, sdId = 0;
        std::string name;
        GetHDFFileIDs(obj, &fileId, &sdId, &name, &stat);
        EXPECT_EQ(stat, 0);
        EXPECT_EQ(name, c.path.substr(0, 132));
        EXPECT_TRUE(FileIdOpen(fileId));
        if (c.path == existing) {
            EXPECT_GE(SDnametoindex(sdId, "Temperature"), 0);
        }
        HDFCloseFile(obj);
        EXPECT_EQ(Hishdf(c.path.c_str()), TRUE);
    }
    // Nothing was made under the cut name.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    // A missing file is reported by its whole name.
    ExpectMissingFileStopLeavesNoInstance((folder / "missing.hdf").string());
}

TEST_F(HDFFileInstance, FileIDsOfAnInstanceThatIsNotIdleAreWithheld) {
    const std::string path = WriteFileWithDataSet("withheld.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessRead);
    struct Case {
        Logical32 read, write;
        std::int32_t readers;
        std::int32_t expected;
    };
    // Write lock only gives 8, read lock only gives 7, and both flags give -99. In every case no
    // output is written.
    const Case cases[] = {{0, LogicalTrue, 0, 8}, {LogicalTrue, 0, 1, 7}, {LogicalTrue, LogicalTrue, 1, -99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The flags are set directly because the lock routines stop before they could reach the
        // both-flags state.
        obj->ReadLockFlag = c.read;
        obj->WriteLockFlag = c.write;
        obj->Readers = c.readers;
        std::int32_t fileId = -3, sdId = -3, stat = -5;
        std::string name = "unchanged";
        GetHDFFileIDs(obj, &fileId, &sdId, &name, &stat);
        EXPECT_EQ(stat, c.expected);
        EXPECT_EQ(fileId, -3);
        EXPECT_EQ(sdId, -3);
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(obj->ReadLockFlag, c.read);
        EXPECT_EQ(obj->WriteLockFlag, c.write);
    }
    // Back to idle so that the final close can take the write lock.
    obj->ReadLockFlag = obj->WriteLockFlag = LogicalFalse;
    obj->Readers = 0;

    T_HDFOutput* none = nullptr;
    std::int32_t fileId = -3, stat = -5;
    // A null instance reports 1 and leaves fileId untouched.
    GetHDFFileIDs(none, &fileId, nullptr, nullptr, &stat);
    EXPECT_EQ(stat, 1);
    EXPECT_EQ(fileId, -3);
    HDFCloseFile(obj);
}

TEST_F(HDFFileInstance, LocksMoveBetweenTheStates) {
    // An instance with no file behind it, so only the lock flags and counters change.
    T_HDFOutput obj;
    Read_Lock(&obj);
    // Two read locks need two unlocks. After the first unlock Readers is 1 and the state is still
    // 7.
    Read_Lock(&obj);
    EXPECT_EQ(Ready(&obj), 7);
    Read_Unlock(&obj);
    EXPECT_EQ(obj.Readers, 1);
    EXPECT_EQ(Ready(&obj), 7);
    Read_Unlock(&obj);
    EXPECT_EQ(Ready(&obj), 9);
    Write_Lock(&obj);
    EXPECT_EQ(obj.WriteLockFlag, -1);
    EXPECT_EQ(Ready(&obj), 8);
    Write_Unlock(&obj);
    EXPECT_EQ(Ready(&obj), 9);
    EXPECT_EQ(Ready(nullptr), 1);

    T_HDFOutput* copy = nullptr;
    // Associating copies the pointer and raises Users from 0 to 1.
    AssociateHDFObj(&obj, copy);
    EXPECT_EQ(copy, &obj);
    EXPECT_EQ(obj.Users, 1);
}

TEST_F(HDFFileInstance, MissingFileEndsTheProcessAfterTwoConsoleLines) {
    const std::string path = Path("missing.hdf");
    // Outside a stop scope the stop ends the process. Each of the two console lines starts with a
    // blank.
    EXPECT_MORVIK_STOP(
        {
            T_HDFOutput* obj = nullptr;
            T_HDFOutput* out = nullptr;
            HDFOpenFile(obj, out, path, HDFAccessRead);
        },
        " Error opening HDF File " + path + "\n File open by any other application or no disk access?\n");
}

TEST_F(HDFFileInstance, MissingFileInsideAStopScopeLeavesNoInstance) {
    ExpectMissingFileStopLeavesNoInstance(Path("missing.hdf"));
}

TEST_F(HDFFileInstance, AFileThatIsNotHDFIsRefused) {
    const std::string path = Path("text.hdf");
    // The file exists but holds plain text, so the open stops and leaves obj null.
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("not an HDF file\n", f);
    std::fclose(f);
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    EXPECT_THROW(
        {
            FatalStopScope scope;
            HDFOpenFile(obj, out, path, HDFAccessRead);
        },
        FatalStop);
    EXPECT_EQ(obj, nullptr);
}

TEST_F(HDFFileInstance, AnInstanceAbandonedAfterAStopIsClosedAtTheBoundary) {
    const std::string path = WriteFileWithDataSet("abandoned.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessReadWrite);
    const std::int32_t fileId = obj->FileID;
    // The held write lock makes the close stop in Write_Lock with ERR02, leaving obj set.
    Write_Lock(obj);  // a routine that stopped while holding the lock
    try {
        FatalStopScope scope;
        HDFCloseFile(obj);
        GTEST_FAIL() << "the close returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.StopText(), "Subroutine Write_Lock; module ModuleHDFOutput. ERR02.");
        ASSERT_NE(obj, nullptr);
        // AbandonHDFObj shuts the file and nulls obj despite the held lock, and the file remains
        // valid HDF.
        AbandonHDFObj(obj);
    }
    EXPECT_EQ(obj, nullptr);
    EXPECT_FALSE(FileIdOpen(fileId));
    EXPECT_EQ(Hishdf(path.c_str()), TRUE);
}

TEST_F(HDFFileInstance, AFileWrittenThroughTheInstanceReadsBackWithHdp) {
    // The test is skipped when hdp is not on PATH, since the check depends on that separate
    // reader.
    if (std::system("command -v hdp >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "hdp (package hdf4-tools) is not on PATH: the independent check of the file is skipped";

    const std::string path = Path("for hdp.hdf");
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    // Only leading blanks are added, and they are stripped as in
    // BlanksAroundTheFileNameAreRemoved.
    HDFOpenFile(obj, out, "  " + path, HDFAccessCreate);
    std::int32_t fileId = 0, sdId = 0;
    GetHDFFileIDs(obj, &fileId, &sdId);
    int32 dims[1] = {4};
    const int32 sds = SDcreate(sdId, "Salinity", DFNT_FLOAT32, 1, dims);
    float32 values[4] = {35.0f, 35.5f, 36.0f, 36.5f};
    int32 start[1] = {0};
    ASSERT_EQ(SDwritedata(sds, start, nullptr, dims, values), SUCCEED);
    SDendaccess(sds);
    // The vgroup uses fileId, while the data set above uses sdId. A ref of -1 with "w" makes a new
    // vgroup.
    const int32 vg = Vattach(fileId, -1, "w");
    Vsetname(vg, "Results");
    Vdetach(vg);
    HDFCloseFile(obj);

    // The path is quoted because it contains a blank, and stderr is merged so that failures appear
    // in the output.
    const std::string command = "hdp dumpsds -n Salinity '" + path + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Variable Name = Salinity"), std::string::npos) << output;
    // hdp prints each float with six decimals, so 35.5 appears as 35.500000.
    EXPECT_NE(output.find("35.000000 35.500000 36.000000 36.500000"), std::string::npos) << output;

    std::FILE* listPipe = popen(("hdp dumpvg '" + path + "' 2>&1").c_str(), "r");
    ASSERT_NE(listPipe, nullptr);
    std::string groups;
    while (std::fgets(buffer.data(), buffer.size(), listPipe)) groups += buffer.data();
    EXPECT_EQ(pclose(listPipe), 0) << groups;
    EXPECT_NE(groups.find("Results"), std::string::npos) << groups;
}

// A new HDF output instance in the given lock state.
T_HDFOutput* MakeInstance(Logical32 read, Logical32 write, std::int32_t readers = 0, std::int32_t users = 1) {
    // Builds an instance with the given read flag, write flag, Readers and Users, in that order.
    return test::MakeRecord<T_HDFOutput>(read, write, readers, users);
}

TEST(HDFLockDeathTest, MisuseStopsWithTheModulesTexts) {
    constexpr Logical32 T = LogicalTrue;
    // Each row's misuse must stop with exactly its text, and the rows fix the order of the checks.
    // Write_Lock reports a read flag before a write flag. Read_Unlock reports a write flag before
    // it counts readers. A read flag with zero readers is reported as negative readers. A
    // read-locked last user's close stops inside Write_Lock.
    const std::vector<test::StopCase> cases{
        {"write lock on read-locked", [] { Write_Lock(MakeInstance(T, 0, 1)); },
         "\n Fatal error. Trying to WRITE_LOCK when it is READ_LOCK. \n"
         "Subroutine Write_Lock; module ModuleHDFOutput. ERR01.\n"},
        {"write lock with both flags tests the read flag first", [] { Write_Lock(MakeInstance(T, T, 1)); },
         "\n Fatal error. Trying to WRITE_LOCK when it is READ_LOCK. \n"
         "Subroutine Write_Lock; module ModuleHDFOutput. ERR01.\n"},
        {"write lock on write-locked", [] { Write_Lock(MakeInstance(0, T)); },
         "\n Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.\n"
         "Subroutine Write_Lock; module ModuleHDFOutput. ERR02.\n"},
        {"write unlock with read flag", [] { Write_Unlock(MakeInstance(T, T, 1)); },
         "\n Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.  \n"
         "Subroutine Write_Unlock; ModuleHDFOutput. ERR01.\n"},
        {"write unlock with only the read flag", [] { Write_Unlock(MakeInstance(T, 0, 1)); },
         "\n Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.  \n"
         "Subroutine Write_Unlock; ModuleHDFOutput. ERR01.\n"},
        {"write unlock without write lock", [] { Write_Unlock(MakeInstance(0, 0)); },
         "\n Fatal error. Number of writers. \nSubroutine Write_Unlock; ModuleHDFOutput. ERR02.\n"},
        {"read lock on write-locked", [] { Read_Lock(MakeInstance(0, T)); },
         "\n Fatal error. Trying to read when object is WRITE_LOCK.\nSubroutine Read_Lock; ModuleHDFOutput. "
         "ERR01.\n"},
        {"read unlock without read lock", [] { Read_Unlock(MakeInstance(0, 0)); },
         "\n Fatal error. Number of readers.  \nSubroutine Read_Unlock; ModuleHDFOutput. ERR02.\n"},
        {"read unlock on write-locked", [] { Read_Unlock(MakeInstance(T, T, 1)); },
         "\n Fatal error. Trying to read when object is WRITE_LOCK.\nSubroutine Read_Unlock; "
         "ModuleHDFOutput. ERR01.\n"},
        {"read unlock below zero readers", [] { Read_Unlock(MakeInstance(T, 0, 0)); },
         "\n Fatal error. Negative number of readers. \nSubroutine Read_Unlock; ModuleHDFOutput. ERR02.\n"},
        {"deassociate without users",
         [] {
             // Deassociating with Users already 0 would take the count below zero.
             T_HDFOutput* obj = MakeInstance(0, 0, 0, 0);
             DeassociateHDFObj(obj);
         },
         "\n Fatal error. Negative number of users.\nSubroutine DeassociateHDFObj; ModuleHDFOutput. "
         "ERR02.\n"},
        {"last user's close of a read-locked instance",
         [] {
             // The single user's close tries the write lock while the instance is read-locked.
             T_HDFOutput* obj = MakeInstance(T, 0, 1, 1);
             HDFCloseFile(obj);
         },
         "\n Fatal error. Trying to WRITE_LOCK when it is READ_LOCK. \n"
         "Subroutine Write_Lock; module ModuleHDFOutput. ERR01.\n"},
        {"lock without instance", [] { Read_Unlock(nullptr); },
         "\n Fatal error. Lock routine called without an instance.\nModule ModuleHDFOutput. Instance not "
         "associated.\n"},
    };
    // Each case must stop with exactly its text.
    test::ExpectStops(cases);
}

TEST_F(HDFFileInstance, FailingCloseStepsStopWithTheirTexts) {
    // Each block ends one interface early so that the matching close step fails. SD ending comes
    // first (Error 1) and V ending second (Error 2).
    const std::string path = WriteFileWithDataSet("close.hdf");
    // An SD interface that is already ended fails SDend.
    EXPECT_MORVIK_STOP(
        {
            T_HDFOutput* obj = nullptr;
            T_HDFOutput* out = nullptr;
            HDFOpenFile(obj, out, path, HDFAccessRead);
            SDend(obj->SDID);
            HDFCloseFile(obj);
        },
        "istat error - HDFCloseFile - ModuleHDFOutPut - Error 1\n");
    // Vend on FileID makes the second close step fail.
    EXPECT_MORVIK_STOP(
        {
            T_HDFOutput* obj = nullptr;
            T_HDFOutput* out = nullptr;
            HDFOpenFile(obj, out, path, HDFAccessRead);
            Vend(obj->FileID);
            HDFCloseFile(obj);
        },
        "istat error - HDFCloseFile - ModuleHDFOutPut - Error 2\n");
}

}  // namespace
