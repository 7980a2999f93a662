// The memory the browser's work may take: MemAvailable and the cgroup limits
// of the process's cgroup and its parents (v2 and v1), read from a made-up
// system's files; and the whole need of a work checked against this
// process's address space and the memory available.

#include "base/testsupport/ScratchDirectory.h"
#include "filework/MemoryRoom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace morvik;
using morvik::test::ScratchDirectory;

constexpr std::size_t MiB = std::size_t{1} << 20;
// NoBound is SIZE_MAX. It is what MemoryAvailable gives when nothing is known, and what a refused
// need beyond any size reports.
constexpr std::size_t NoBound = std::numeric_limits<std::size_t>::max();

using Files = std::vector<std::pair<std::string, std::string>>;

// A made-up system: its files below a scratch folder.
std::size_t AvailableIn(const Files& files) {
    // Each call gets its own scratch folder, so no case sees another's files, and MemoryAvailable
    // is called while root still exists.
    ScratchDirectory root;
    for (const auto& [path, text] : files) {
        const std::filesystem::path file = root.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of the statement, so its text is written
        // and the file closed before MemoryAvailable reads it. Parent folders are made first
        // because paths such as sys/fs/cgroup/app/job are nested.
        std::ofstream(file) << text;
    }
    return MemoryAvailable(root.Path().string());
}

// Byte counts are written as the cgroup files write them, one decimal number and a newline:
// Bytes(1024) gives 1073741824 followed by a newline.
std::string Bytes(std::size_t mebibytes) { return std::to_string(mebibytes * MiB) + "\n"; }

// MemAvailable here is 8388608 kB, that is 8192 MiB. It is the answer in each case whose cgroups
// leave more room or set no limit. MemTotal and MemFree are present but do not set the result.
const std::string MemInfo =
    "MemTotal:       16777216 kB\nMemFree:         1048576 kB\nMemAvailable:    8388608 kB\n";
// cgroup2 is mounted at /sys/fs/cgroup with mount root /, so a v2 path from proc/self/cgroup maps
// directly below sys/fs/cgroup.
const std::string V2Mount = "30 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev - cgroup2 cgroup2 rw,nsdelegate\n";
// Only the first line has the memory controller among its super options, so v1 memory files are
// looked for below sys/fs/cgroup/memory. The cpu and unified mounts sit beside it.
const std::string V1Mounts =
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime shared:8 - cgroup cgroup rw,memory\n"
    "37 32 0:34 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
// A v1 limit of this value counts as none, so a cgroup holding it adds no bound.
const std::string V1NoLimit = "9223372036854771712\n";

// Traces: the first v2 case gives 1024 - (600 - 100 - 50) = 574. The v2 case at its limit gives
// 1024 - (1000 - 675 - 225) = 924, so neither the file counter nor shmem is used. In v1 the total_
// counters count, not active_file and inactive_file of 1 each, giving the same 924.
TEST(MemoryAvailable, TheLeastOfMemAvailableAndEachCgroupLimitsRoom) {
    const struct {
        const char* what;
        Files files;
        // More traces: the parent case gives 768 - (700 - 200) = 268, with the job's own max
        // ignored. The least-room case takes min(200 - 100, 4096 - 3000) = 100. Use above the
        // limit yields 0 rather than wrapping. 65536 - 100 loses to 8192. The container case maps
        // /docker/c1/sub to sys/fs/cgroup/sub and gives min(300 - 100, 400 - 350) = 50.
        std::size_t mebibytes;  // NoBound: nothing known
    } cases[] = {
        {"no cgroup", {{"proc/meminfo", MemInfo}}, 8192},
        {"nothing known", {}, NoBound},
        {"v2: the limit less the use without its file cache, active and inactive",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/app/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/app/job/memory.max", Bytes(1024)},
          {"sys/fs/cgroup/app/job/memory.current", Bytes(600)},
          {"sys/fs/cgroup/app/job/memory.stat",
           "anon 1\ninactive_file " + Bytes(100) + "active_file " + Bytes(50)}},
         574},
        // A container that has read more files than its limit sits at the
        // limit with cache, most of it active; its "file" counter also holds
        // shared memory, which is not given back without swap.
        {"v2: a cgroup at its limit with mostly active file cache",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/job/memory.max", Bytes(1024)},
          {"sys/fs/cgroup/job/memory.current", Bytes(1000)},
          {"sys/fs/cgroup/job/memory.stat", "anon " + Bytes(50) + "file " + Bytes(950) + "shmem " +
                                                Bytes(50) + "active_file " + Bytes(675) + "inactive_file " +
                                                Bytes(225)}},
         924},
        {"v1: a cgroup at its limit with mostly active file cache",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "4:memory:/job\n"},
          {"proc/self/mountinfo", V1Mounts},
          {"sys/fs/cgroup/memory/job/memory.limit_in_bytes", Bytes(1024)},
          {"sys/fs/cgroup/memory/job/memory.usage_in_bytes", Bytes(1000)},
          {"sys/fs/cgroup/memory/job/memory.stat", "active_file " + Bytes(1) + "inactive_file " + Bytes(1) +
                                                       "total_cache " + Bytes(950) + "total_active_file " +
                                                       Bytes(675) + "total_inactive_file " + Bytes(225)},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", V1NoLimit}},
         924},
        {"v2: a parent's limit, the process's own cgroup without one",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/app/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/app/job/memory.max", "max\n"},
          {"sys/fs/cgroup/app/job/memory.current", Bytes(300)},
          {"sys/fs/cgroup/app/memory.max", Bytes(768)},
          {"sys/fs/cgroup/app/memory.current", Bytes(700)},
          {"sys/fs/cgroup/app/memory.stat", "inactive_file " + Bytes(200)}},
         268},
        {"v2: the least room of the cgroup and its parents",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/app/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/app/job/memory.max", Bytes(200)},
          {"sys/fs/cgroup/app/job/memory.current", Bytes(100)},
          {"sys/fs/cgroup/app/memory.max", Bytes(4096)},
          {"sys/fs/cgroup/app/memory.current", Bytes(3000)}},
         100},
        {"v2: \"max\" everywhere",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/app/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/app/job/memory.max", "max\n"},
          {"sys/fs/cgroup/app/memory.max", "max\n"}},
         8192},
        {"v2: the use beyond the limit",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/job/memory.max", Bytes(100)},
          {"sys/fs/cgroup/job/memory.current", Bytes(150)}},
         0},
        {"v2: a limit with more room than MemAvailable",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/job\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/job/memory.max", Bytes(65536)},
          {"sys/fs/cgroup/job/memory.current", Bytes(100)}},
         8192},
        {"v2: a container's cgroup mounted at the top",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "0::/docker/c1/sub\n"},
          {"proc/self/mountinfo", "30 23 0:26 /docker/c1 /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n"},
          {"sys/fs/cgroup/sub/memory.max", Bytes(300)},
          {"sys/fs/cgroup/sub/memory.current", Bytes(100)},
          {"sys/fs/cgroup/memory.max", Bytes(400)},
          {"sys/fs/cgroup/memory.current", Bytes(350)}},
         50},
        {"v1: 9223372036854771712 is no limit",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "5:cpu:/\n4:memory:/process_api/a1\n0::/\n"},
          {"proc/self/mountinfo", V1Mounts},
          {"sys/fs/cgroup/memory/process_api/a1/memory.limit_in_bytes", V1NoLimit},
          {"sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", V1NoLimit},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", V1NoLimit}},
         8192},
        {"v1: a parent's limit less its use without its file cache",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "5:cpu:/\n4:memory:/process_api/a1\n0::/\n"},
          {"proc/self/mountinfo", V1Mounts},
          {"sys/fs/cgroup/memory/process_api/a1/memory.limit_in_bytes", V1NoLimit},
          {"sys/fs/cgroup/memory/process_api/a1/memory.usage_in_bytes", Bytes(900)},
          {"sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", Bytes(2048)},
          {"sys/fs/cgroup/memory/process_api/memory.usage_in_bytes", Bytes(1536)},
          {"sys/fs/cgroup/memory/process_api/memory.stat",
           "inactive_file " + Bytes(1) + "total_inactive_file " + Bytes(512)},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", V1NoLimit}},
         1024},
        {"v1: a limit without MemAvailable",
         {{"proc/self/cgroup", "4:memory:/job\n"},
          {"proc/self/mountinfo", V1Mounts},
          {"sys/fs/cgroup/memory/job/memory.limit_in_bytes", Bytes(300)},
          {"sys/fs/cgroup/memory/job/memory.usage_in_bytes", Bytes(100)}},
         200},
        {"v1's controller among others, v2 beside it without one",
         {{"proc/meminfo", MemInfo},
          {"proc/self/cgroup", "3:cpu,memory:/job\n0::/other\n"},
          {"proc/self/mountinfo",
           "36 32 0:33 / /sys/fs/cgroup/cpu,memory rw - cgroup cgroup rw,cpu,memory\n" + V2Mount},
          {"sys/fs/cgroup/cpu,memory/job/memory.limit_in_bytes", Bytes(700)},
          {"sys/fs/cgroup/cpu,memory/job/memory.usage_in_bytes", Bytes(100)},
          {"sys/fs/cgroup/other/memory.max", "max\n"}},
         600},
    };
    // The v1 parent case gives 2048 - (1536 - 512) = 1024 from total_inactive_file. Without
    // meminfo, 300 - 100 = 200 stands alone. The mixed case reads the cpu,memory folder for 700 -
    // 100 = 600, and v2's max adds no bound. NoBound is compared unscaled, since multiplying it by
    // MiB would wrap.
    for (const auto& c : cases)
        EXPECT_EQ(AvailableIn(c.files), c.mebibytes == NoBound ? NoBound : c.mebibytes * MiB) << c.what;
}

TEST(CheckMemoryRoom, TheWholeNeedCountsWhatOtherProcessesTake) {
    // This reads the real machine's files. The assert needs a known value well below SIZE_MAX, so
    // MiB + 2 * available below cannot wrap.
    const std::size_t available = MemoryAvailable();
    ASSERT_LT(available, NoBound / 4);
    // Nothing, and a little, fit.
    EXPECT_NO_THROW(CheckMemoryRoom(0));
    EXPECT_NO_THROW(CheckMemoryRoom(MiB, MiB));
    // Here little, elsewhere more than there is: the whole need is refused.
    try {
        // Twice the available memory elsewhere alone exceeds what is available, so this call must
        // throw.
        CheckMemoryRoom(MiB, 2 * available);
        ADD_FAILURE() << "not refused";
    } catch (const NotEnoughMemory& shortage) {
        // The reported need is the sum of both parts, and the free amount is present and below it.
        EXPECT_EQ(shortage.Bytes(), MiB + 2 * available);
        ASSERT_TRUE(shortage.Free());
        EXPECT_LT(*shortage.Free(), shortage.Bytes());
    }
    // A need beyond any size never fits, and says so.
    for (const auto& [here, elsewhere] :
         {std::pair{NoBound, std::size_t(0)}, std::pair{NoBound / 2 + 1, NoBound / 2 + 1}}) {
        // The cases are NoBound alone, and two halves plus one whose sum exceeds SIZE_MAX by one.
        // Both totals saturate to SIZE_MAX, which never fits and is what Bytes reports.
        try {
            CheckMemoryRoom(here, elsewhere);
            ADD_FAILURE() << "not refused";
        } catch (const NotEnoughMemory& shortage) {
            EXPECT_EQ(shortage.Bytes(), NoBound);
        }
    }
    // (SIZE_MAX / 2) * 3 overflows and saturates to SIZE_MAX, while 3 * 4 stays 12: saturation
    // applies only past the limit.
    EXPECT_EQ(SizeProduct(NoBound / 2, 3), NoBound);
    EXPECT_EQ(SizeProduct(3, 4), std::size_t(12));
}

}  // namespace
