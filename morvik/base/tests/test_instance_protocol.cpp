/*
 * Checks the instance protocol shared by T_EnterData, T_ComputeTime and the error log T_ErrorFile.
 * A Ready code is derived from the read and write lock flags. Read locks nest through the Readers
 * count, and write locks set and clear a flag. Associate and Deassociate raise and lower Users,
 * while Kill drops one reference and frees the record when its last user leaves. Misuse stops the
 * program with module and error texts that ExpectStops compares. The error log is reached through
 * the global ErrorLogInstance() slot, which each test points at its own log and sets back to
 * nullptr. As used here, MakeRecord's arguments are the read flag, the write flag, Readers and
 * Users.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "base/ComputeTime.h"
#include "base/EnterData.h"
#include "base/ErrorFile.h"
#include "base/testsupport/MorvikTestSupport.h"

namespace {

using namespace morvik;
using morvik::test::ExpectStops;
using morvik::test::MakeRecord;

// Turns the out-parameter of ReadyEnterData into a return value, so each expectation compares one
// expression.
std::int32_t EnterDataReady(const T_EnterData* obj) {
    std::int32_t code = 0;
    ReadyEnterData(obj, code);
    return code;
}

std::int32_t TimeReady(const T_ComputeTime* obj) {
    std::int32_t code = 0;
    ReadyTime(obj, code);
    return code;
}

// Ready codes of every flag combination; only the lowest bit of a flag
// counts, so 2 and -2 are false and 1 is true.
TEST(Ready, ClassifiesTheFlagsOnTheirLowestBit) {
    // Expected codes: the standard form gives 9 when idle, 7 when read-locked, 8 when write-locked
    // and -99 when both flags are set; the time form gives 4, 5, 6 and -99. For example {2, -1}: 2
    // has bit 0 clear, so it reads as false, and -1 is true, giving 8 and 6. {3, 5} are both odd,
    // so both count as set and give -99.
    struct Case {
        Logical32 read, write;
        std::int32_t standard, time;
    };
    const Case cases[] = {
        {0, 0, 9, 4}, {-1, 0, 7, 5}, {0, -1, 8, 6}, {-1, -1, -99, -99}, {1, 0, 7, 5},     {0, 1, 8, 6},
        {2, 0, 9, 4}, {0, -2, 9, 4}, {2, -1, 8, 6}, {-1, 2, 7, 5},      {3, 5, -99, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << c.read << " write " << c.write);
        T_EnterData enterData;
        enterData.ReadLockFlag = c.read;
        enterData.WriteLockFlag = c.write;
        EXPECT_EQ(EnterDataReady(&enterData), c.standard);

        T_ComputeTime time;
        time.ReadLockFlag = c.read;
        time.WriteLockFlag = c.write;
        EXPECT_EQ(TimeReady(&time), c.time);

        T_ErrorFile log;
        log.ReadLockFlag = c.read;
        log.WriteLockFlag = c.write;
        // The global slot points at the local log only while it is in scope, and is cleared at the
        // end of each pass so that no later call reaches a destroyed object.
        ErrorLogInstance() = &log;
        std::int32_t code = 0;
        ReadyErrorFile(code);
        EXPECT_EQ(code, c.standard);
        ErrorLogInstance() = nullptr;
    }
}

// With no instance, each of the three forms gives code 1; for the error log that means an empty
// ErrorLogInstance() slot.
TEST(Ready, NullReferenceIsNotAssociated) {
    EXPECT_EQ(EnterDataReady(nullptr), 1);
    EXPECT_EQ(TimeReady(nullptr), 1);
    std::int32_t code = 0;
    ReadyErrorFile(code);
    EXPECT_EQ(code, 1);
}

// Each read lock adds one reader. The first unlock leaves one reader and the flag still set (code
// 7); only the last unlock clears the flag to LogicalFalse and returns the code to idle (9).
TEST(Locks, ReadLocksNestAndTheLastUnlockReturnsToIdle) {
    T_EnterData obj;
    Read_Lock_EnterData(&obj);
    Read_Lock_EnterData(&obj);
    EXPECT_EQ(obj.ReadLockFlag, LogicalTrue);
    EXPECT_EQ(obj.Readers, 2);
    Read_Unlock_EnterData(&obj);
    EXPECT_EQ(EnterDataReady(&obj), 7);
    EXPECT_EQ(obj.Readers, 1);
    Read_Unlock_EnterData(&obj);
    EXPECT_EQ(EnterDataReady(&obj), 9);
    EXPECT_EQ(obj.ReadLockFlag, LogicalFalse);
}

TEST(Locks, WriteLockStoresTrueWithAllBitsAndUnlockClearsIt) {
    T_ComputeTime time;
    Write_Lock(&time);
    // A write lock stores -1, with every bit set, rather than 1, and its unlock stores 0.
    EXPECT_EQ(time.WriteLockFlag, -1);
    EXPECT_EQ(TimeReady(&time), 6);
    Write_Unlock(&time);
    EXPECT_EQ(time.WriteLockFlag, 0);
    EXPECT_EQ(TimeReady(&time), 4);

    T_ErrorFile log;
    ErrorLogInstance() = &log;
    Write_Lock_ErrorFile();
    EXPECT_EQ(log.WriteLockFlag, -1);
    Write_Unlock_ErrorFile();
    // The error log's read locks nest in the same way, counted in its own Readers field.
    Read_Lock_ErrorFile();
    Read_Lock_ErrorFile();
    Read_Unlock_ErrorFile();
    EXPECT_EQ(log.Readers, 1);
    Read_Unlock_ErrorFile();
    EXPECT_EQ(log.ReadLockFlag, 0);
    ErrorLogInstance() = nullptr;
}

TEST(Locks, AReadFlagHeldOnItsLowestBitIsKept) {
    T_EnterData obj;
    // A read flag already true through its lowest bit alone is not rewritten to LogicalTrue when
    // another reader joins; only Readers grows.
    obj.ReadLockFlag = 1;
    obj.Readers = 1;
    Read_Lock_EnterData(&obj);
    EXPECT_EQ(obj.ReadLockFlag, 1);
    EXPECT_EQ(obj.Readers, 2);
}

TEST(Associate, ExistingInstanceGetsAUserAndNullChangesNothing) {
    T_EnterData* obj = MakeRecord<T_EnterData>(0, 0);
    T_EnterData* second = nullptr;
    std::int32_t stat = -5;
    // stat starts at -5 so the test sees that Associate writes it: 0 on success, with the caller's
    // pointer copied into second and Users raised from 1 to 2.
    AssociateEnterData(obj, second, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(second, obj);
    EXPECT_EQ(obj->Users, 2);

    T_EnterData* none = nullptr;
    T_EnterData* untouched = obj;
    // A null source gives stat 1 and leaves the destination pointer as it was.
    AssociateEnterData(none, untouched, &stat);
    EXPECT_EQ(stat, 1);
    EXPECT_EQ(untouched, obj);

    // The record is made write-locked (second argument true), and association still succeeds.
    T_ComputeTime* time = MakeRecord<T_ComputeTime>(0, LogicalTrue);
    T_ComputeTime* timeSecond = nullptr;
    AssociateTime(time, timeSecond, &stat);  // any state but no instance
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(time->Users, 2);
    T_ComputeTime* timeNone = nullptr;
    T_ComputeTime* timeUntouched = time;
    AssociateTime(timeNone, timeUntouched, &stat);
    EXPECT_EQ(stat, 1);
    EXPECT_EQ(timeUntouched, time);
    AssociateTime(timeNone, timeUntouched);  // STAT absent
    delete time;
    delete obj;
}

TEST(Associate, AppFormsCountWithoutCheckAndDeassociateKeepsTheInstance) {
    T_ComputeTime* time = MakeRecord<T_ComputeTime>(0, 0);
    T_ComputeTime* second = nullptr;
    // The App forms take no status and make no checks: Associate raises Users, and Deassociate
    // nulls the caller's pointer and lowers Users without freeing. The test therefore deletes both
    // records itself.
    AssociateAppTime(time, second);
    EXPECT_EQ(time->Users, 2);
    DeassociateAppTime(second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(time->Users, 1);

    T_EnterData* obj = MakeRecord<T_EnterData>(0, 0);
    T_EnterData* copy = nullptr;
    AssociateAppEnterData(obj, copy);
    EXPECT_EQ(obj->Users, 2);
    DeassociateAppEnterData(copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(obj->Users, 1);
    delete obj;
    delete time;
}

// Three clients of one instance kill it in turn: the first two only drop
// their own reference, the third frees the instance.
template <class Record, class Kill>
void KillByThreeClients(Kill kill) {
    // Starting from 3 users: the first kill nulls its pointer and leaves 2, the second leaves 1,
    // and the third frees the record. That is why the test never deletes it.
    Record* first = MakeRecord<Record>(0, 0, 0, 3);
    Record* second = first;
    Record* third = first;
    std::int32_t stat = -5;
    kill(first, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second->Users, 2);
    kill(second, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third->Users, 1);
    kill(third, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(third, nullptr);
}

TEST(Kill, ThreeClientsEachKillTheirReference) {
    // The lambdas bring both Kill functions to one signature that takes the pointer by reference,
    // so the template can check that it was nulled.
    KillByThreeClients<T_EnterData>([](T_EnterData*& p, std::int32_t* s) { KillEnterData(p, s); });
    KillByThreeClients<T_ComputeTime>([](T_ComputeTime*& p, std::int32_t* s) { KillComputeTime(p, s); });
}

TEST(Kill, NoInstanceAndNoUserLeftAreReported) {
    std::int32_t stat = -5;
    T_EnterData* none = nullptr;
    // Killing through a null pointer reports 1 for both record types.
    KillEnterData(none, &stat);
    EXPECT_EQ(stat, 1);
    T_ComputeTime* noTime = nullptr;
    KillComputeTime(noTime, &stat);
    EXPECT_EQ(stat, 1);

    // A record with no users, 0 or -1, is refused: EnterData reports 12 and ComputeTime reports 3.
    // The pointer is not nulled and Users is not changed, so the test frees the record.
    for (std::int32_t users : {0, -1}) {
        T_EnterData* obj = MakeRecord<T_EnterData>(0, 0, 0, users);
        KillEnterData(obj, &stat);
        EXPECT_EQ(stat, 12);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Users, users);
        delete obj;

        T_ComputeTime* time = MakeRecord<T_ComputeTime>(0, 0, 0, users);
        KillComputeTime(time, &stat);
        EXPECT_EQ(stat, 3);
        ASSERT_NE(time, nullptr);
        delete time;
    }
}

TEST(Kill, AnotherClientOfALockedInstanceOnlyLeaves) {
    // The record is read-locked with one reader and two users. A kill that is not the last only
    // lowers Users and nulls that client's pointer, ignoring the lock. Compare the last user's
    // kill below, which stops.
    T_EnterData* obj = MakeRecord<T_EnterData>(LogicalTrue, 0, 1, 2);
    T_EnterData* other = obj;
    std::int32_t stat = -5;
    KillEnterData(other, &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(obj->Users, 1);
    delete obj;
}

constexpr Logical32 T = LogicalTrue;

TEST(LockDeathTest, EnterDataMisuseStops) {
    ExpectStops({
        {"write lock on write-locked", [] { Write_Lock_EnterData(MakeRecord<T_EnterData>(0, T)); },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR02.\n"},
        {"write lock on read-locked", [] { Write_Lock_EnterData(MakeRecord<T_EnterData>(T, 0, 1)); },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR01.\n"},
        {"write lock with both flags tests the write flag first",
         [] { Write_Lock_EnterData(MakeRecord<T_EnterData>(T, T, 1)); },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR02.\n"},
        {"write lock on block-locked",
         [] {
             // A block lock held by a client gives its own error, ERR03, on a write lock.
             auto* obj = MakeRecord<T_EnterData>(0, 0);
             obj->BlockLockFlag = T;
             obj->ClientNumber = 4;
             Write_Lock_EnterData(obj);
         },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR03.\n"},
        {"write unlock without write lock", [] { Write_Unlock_EnterData(MakeRecord<T_EnterData>(0, 0)); },
         "\n Fatal error. Number of writers.\nSubroutine Write_Unlock_EnterData; module ModuleEnterData. "
         "ERR02.\n"},
        {"write unlock with read flag", [] { Write_Unlock_EnterData(MakeRecord<T_EnterData>(T, T, 1)); },
         "\n Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.\n"
         "Subroutine Write_Unlock_EnterData; module ModuleEnterData. ERR01.\n"},
        {"read lock on write-locked", [] { Read_Lock_EnterData(MakeRecord<T_EnterData>(0, T)); },
         "Subroutine Read_Lock_EnterData; module ModuleEnterData. ERR01.\n"},
        {"read unlock without read lock", [] { Read_Unlock_EnterData(MakeRecord<T_EnterData>(0, 0)); },
         "Subroutine Read_Unlock_EnterData; module ModuleEnterData. ERR02.\n"},
        {"read unlock on write-locked", [] { Read_Unlock_EnterData(MakeRecord<T_EnterData>(T, T, 1)); },
         "Subroutine Read_Unlock_EnterData; module ModuleEnterData. ERR01.\n"},
        {"read unlock below zero readers", [] { Read_Unlock_EnterData(MakeRecord<T_EnterData>(T, 0, 0)); },
         "Subroutine Read_Unlock_EnterData; module ModuleEnterData. ERR02.\n"},
        {"deassociate without users",
         [] {
             T_EnterData* obj = MakeRecord<T_EnterData>(0, 0, 0, 0);
             DeassociateAppEnterData(obj);
         },
         "Subroutine DeassociateAppEnterData; module ModuleEnterData. ERR02.\n"},
        {"last user's kill of a read-locked instance",
         [] {
             // The last user's kill goes through Write_Lock_EnterData first, so a read-locked
             // instance stops with that routine's ERR01.
             T_EnterData* obj = MakeRecord<T_EnterData>(T, 0, 1, 1);
             KillEnterData(obj);
         },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR01.\n"},
        {"lock without instance", [] { Write_Lock_EnterData(nullptr); },
         "\n Fatal error. Lock routine called without an instance.\nModule ModuleEnterData. Instance not "
         "associated.\n"},
    });
}

TEST(LockDeathTest, ErrorLogMisuseStopsWithoutConsoleLine) {
    // Builds a case that installs a fresh log with the given flags, readers and no users in the
    // global slot, then calls the routine; each case thus starts from its own log.
    auto withLog = [](Logical32 read, Logical32 write, std::int32_t readers, void (*routine)()) {
        return [=] {
            ErrorLogInstance() = MakeRecord<T_ErrorFile>(read, write, readers, 0);
            routine();
        };
    };
    ExpectStops({
        {"write lock on write-locked", withLog(0, T, 0, Write_Lock_ErrorFile),
         "Subroutine Write_Lock_ErrorFile; module ModuleAdvectionDifusion. ERR02.\n"},
        {"write lock on read-locked", withLog(T, 0, 1, Write_Lock_ErrorFile),
         "Subroutine Write_Lock_ErrorFile; module ModuleAdvectionDifusion. ERR01.\n"},
        {"write unlock without write lock", withLog(0, 0, 0, Write_Unlock_ErrorFile),
         "Subroutine Write_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR02.\n"},
        {"write unlock with read flag", withLog(T, T, 1, Write_Unlock_ErrorFile),
         "Subroutine Write_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR01.\n"},
        {"read lock on write-locked", withLog(0, T, 0, Read_Lock_ErrorFile),
         "Subroutine Read_Lock_ErrorFile; module ModuleAdvectionDifusion. ERR01.\n"},
        {"read unlock without read lock", withLog(0, 0, 0, Read_Unlock_ErrorFile),
         "Subroutine Read_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR02.\n"},
        {"read unlock below zero readers", withLog(T, 0, 0, Read_Unlock_ErrorFile),
         "Subroutine Read_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR02.\n"},
        {"read unlock on write-locked", withLog(T, T, 1, Read_Unlock_ErrorFile),
         "Subroutine Read_Unlock_ErrorFile; module ModuleAdvectionDifusion. ERR01.\n"},
        {"lock without an error log", [] { Read_Lock_ErrorFile(); },
         "\n Fatal error. Lock routine called without an error log.\nModule ModuleEnterData. Error log not "
         "associated.\n"},
    });
}

// Unlike the error log's routines, each ComputeTime misuse prints a "Fatal error" line before
// naming the subroutine.
TEST(LockDeathTest, TimeMisuseStopsAfterItsFatalErrorLine) {
    ExpectStops({
        {"write lock on write-locked", [] { Write_Lock(MakeRecord<T_ComputeTime>(0, T)); },
         "\n Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.\n"
         "Subroutine Write_Lock; module ModuleTime. ERR02.\n"},
        {"write lock with both flags tests the write flag first",
         [] { Write_Lock(MakeRecord<T_ComputeTime>(T, T, 1)); },
         "\n Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.\n"
         "Subroutine Write_Lock; module ModuleTime. ERR02.\n"},
        {"write lock on read-locked", [] { Write_Lock(MakeRecord<T_ComputeTime>(T, 0, 1)); },
         "\n Fatal error. Trying to WRITE_LOCK when it is READ_LOCK.\nSubroutine Write_Lock; module "
         "ModuleTime. ERR01.\n"},
        {"write unlock without write lock", [] { Write_Unlock(MakeRecord<T_ComputeTime>(0, 0)); },
         "\n Fatal error. Number of writers.\nSubroutine Write_Unlock; module ModuleTime. ERR02.\n"},
        {"write unlock with read flag", [] { Write_Unlock(MakeRecord<T_ComputeTime>(T, T, 1)); },
         "\n Fatal error. Object silmultaniously WRITE_LOCK and READ_LOCK.\n"
         "Subroutine Write_Unlock; module ModuleTime. ERR01.\n"},
        {"read lock on write-locked", [] { Read_Lock(MakeRecord<T_ComputeTime>(0, T)); },
         "\n Fatal error. Trying to read when object is WRITE_LOCK.\nSubroutine Read_Lock; module "
         "ModuleTime. ERR01.\n"},
        {"read unlock without read lock", [] { Read_Unlock(MakeRecord<T_ComputeTime>(0, 0)); },
         "\n Fatal error. Number of readers.\nSubroutine Read_Unlock; module ModuleTime. ERR02.\n"},
        {"read unlock on write-locked", [] { Read_Unlock(MakeRecord<T_ComputeTime>(T, T, 1)); },
         "\n Fatal error. Trying to read when object is WRITE_LOCK.\nSubroutine Read_Unlock; module "
         "ModuleTime. ERR01.\n"},
        {"read unlock below zero readers", [] { Read_Unlock(MakeRecord<T_ComputeTime>(T, 0, 0)); },
         "\n Fatal error. Negative number of readers.\nSubroutine Read_Unlock; module ModuleTime. ERR02.\n"},
        {"deassociate without users",
         [] {
             T_ComputeTime* obj = MakeRecord<T_ComputeTime>(0, 0, 0, 0);
             DeassociateAppTime(obj);
         },
         "\n Fatal error. Negative number of users.\nSubroutine DeassociateAppTime; module ModuleTime. "
         "ERR02.\n"},
        {"last user's kill of a write-locked instance",
         [] {
             // As with EnterData, the last user's kill takes a write lock first, so an instance
             // that is already write-locked stops in Write_Lock.
             T_ComputeTime* obj = MakeRecord<T_ComputeTime>(0, T, 0, 1);
             KillComputeTime(obj);
         },
         "\n Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.\n"
         "Subroutine Write_Lock; module ModuleTime. ERR02.\n"},
    });
}

}  // namespace
