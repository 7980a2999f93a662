#include "filework/MemoryRoom.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

namespace morvik {
namespace {

constexpr std::size_t NoBound = std::numeric_limits<std::size_t>::max();

// cgroup v1 writes "no limit" as the largest multiple of its page size below
// 2^63 (9223372036854771712 with 4 KB pages); no real limit comes near.
constexpr std::size_t V1NoLimitFrom = std::size_t{1} << 62;

std::optional<std::size_t> Number(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The whole of a small file of /proc or of a cgroup folder; empty when it
// cannot be read.
std::string FileText(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The pieces of the text between any of the separators, empty ones left out.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        if (end > at) pieces.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

constexpr std::string_view Blanks = " \t\n";

// The file's first word as a number; nothing when the file cannot be read
// or holds no number ("max").
std::optional<std::size_t> FileNumber(const std::string& path) {
    const std::string text = FileText(path);
    const std::vector<std::string_view> words = Split(text, Blanks);
    return words.empty() ? std::nullopt : Number(words[0]);
}

// The number after `key` on its line of a text of "key number" lines
// (memory.stat, and /proc/meminfo with its colons and units).
std::optional<std::size_t> KeyedNumber(std::string_view text, std::string_view key) {
    for (const std::string_view line : Split(text, "\n")) {
        const std::vector<std::string_view> words = Split(line, Blanks);
        if (words.size() >= 2 && words[0] == key) return Number(words[1]);
    }
    return std::nullopt;
}

// A mount of a cgroup hierarchy that holds the memory controller.
struct CgroupMount {
    bool v2 = false;
    std::string root;        // the hierarchy's folder that is mounted
    std::string mountPoint;  // where
};

// mountinfo writes blanks and backslashes in paths as \ooo.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            int code = 0;
            const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 4, code, 8);
            if (error == std::errc() && end == text.data() + i + 4) {
                out += static_cast<char>(code);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool HasOption(std::string_view options, std::string_view wanted) {
    const std::vector<std::string_view> list = Split(options, ",");
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

std::vector<CgroupMount> CgroupMounts(const std::string& root) {
    std::vector<CgroupMount> mounts;
    const std::string text = FileText(root + "/proc/self/mountinfo");
    for (const std::string_view line : Split(text, "\n")) {
        // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [FIELDS...] - TYPE SOURCE SUPER-OPTIONS
        const std::vector<std::string_view> fields = Split(line, Blanks);
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 2) continue;
        const std::string_view type = dash[1];
        const bool v2 = type == "cgroup2";
        if (!v2 && !(type == "cgroup" && fields.end() - dash >= 4 && HasOption(dash[3], "memory"))) continue;
        mounts.push_back({v2, Unescaped(fields[3]), Unescaped(fields[4])});
    }
    return mounts;
}

// A cgroup's page cache of files, active and inactive: the kernel takes
// both back before an allocation in the cgroup fails. Not v2's "file"
// counter, which also holds tmpfs and shared memory, given back only to swap.
std::size_t FileCache(const std::string& folder, bool v2) {
    const std::string stat = FileText(folder + "/memory.stat");
    const std::size_t active = KeyedNumber(stat, v2 ? "active_file" : "total_active_file").value_or(0);
    const std::size_t inactive = KeyedNumber(stat, v2 ? "inactive_file" : "total_inactive_file").value_or(0);
    return SizeSum(active, inactive);
}

// The room a cgroup folder's limit leaves: the limit less the use without
// the file cache.
std::optional<std::size_t> CgroupRoom(const std::string& folder, bool v2) {
    const std::optional<std::size_t> limit =
        FileNumber(folder + (v2 ? "/memory.max" : "/memory.limit_in_bytes"));
    if (!limit || (!v2 && *limit >= V1NoLimitFrom)) return std::nullopt;
    const std::size_t usage =
        FileNumber(folder + (v2 ? "/memory.current" : "/memory.usage_in_bytes")).value_or(0);
    const std::size_t cache = FileCache(folder, v2);
    const std::size_t used = usage > cache ? usage - cache : 0;
    return *limit > used ? *limit - used : 0;
}

// The least room of the process's cgroup in that mount and of its parents
// up to the mount's top.
std::size_t HierarchyRoom(const std::string& root, const CgroupMount& mount, const std::string& cgroup) {
    std::string relative = cgroup;
    if (mount.root != "/") {
        if (cgroup == mount.root) relative.clear();
        else if (cgroup.starts_with(mount.root + "/")) relative = cgroup.substr(mount.root.size());
    }
    if (relative == "/") relative.clear();
    const std::string top = root + mount.mountPoint;
    std::size_t room = NoBound;
    for (std::string folder = top + relative;;) {
        if (const std::optional<std::size_t> here = CgroupRoom(folder, mount.v2))
            room = std::min(room, *here);
        if (folder.size() <= top.size()) break;
        folder.resize(folder.rfind('/'));
        if (folder.size() < top.size()) break;
    }
    return room;
}

// The least room of the process's memory cgroups (v2, and v1's memory
// controller), each walked up to its mount's top.
std::size_t CgroupsRoom(const std::string& root) {
    const std::vector<CgroupMount> mounts = CgroupMounts(root);
    std::size_t room = NoBound;
    const std::string text = FileText(root + "/proc/self/cgroup");
    for (const std::string_view line : Split(text, "\n")) {
        // ID:CONTROLLERS:PATH; v2's line is "0::PATH".
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const bool v2 = line.substr(0, first) == "0" && controllers.empty();
        if (!v2 && !HasOption(controllers, "memory")) continue;
        const std::string path(line.substr(second + 1));
        for (const CgroupMount& mount : mounts)
            if (mount.v2 == v2) room = std::min(room, HierarchyRoom(root, mount, path));
    }
    return room;
}

// The address space this process holds now (/proc/self/statm's first field).
std::size_t AddressSpaceHeld() {
    const std::optional<std::size_t> pages = FileNumber("/proc/self/statm");
    return pages ? SizeProduct(*pages, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) : 0;
}

}  // namespace

std::size_t SizeProduct(std::size_t count, std::size_t each) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, each, &bytes)) return NoBound;
    return bytes;
}

std::size_t SizeSum(std::size_t bytes, std::size_t more) {
    std::size_t sum = 0;
    if (__builtin_add_overflow(bytes, more, &sum)) return NoBound;
    return sum;
}

std::size_t MemoryAvailable(const std::string& root) {
    const std::optional<std::size_t> kilobytes =
        KeyedNumber(FileText(root + "/proc/meminfo"), "MemAvailable:");
    const std::size_t machine = kilobytes ? SizeProduct(*kilobytes, 1024) : NoBound;
    return std::min(machine, CgroupsRoom(root));
}

std::size_t AddressSpaceLeft() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return NoBound;
    const std::size_t held = AddressSpaceHeld();
    const auto allowed = static_cast<std::size_t>(limit.rlim_cur);
    return allowed > held ? allowed - held : 0;
}

void CheckMemoryRoom(std::size_t bytesHere, std::size_t bytesElsewhere) {
    std::size_t whole = 0;
    if (bytesHere == NoBound || __builtin_add_overflow(bytesHere, bytesElsewhere, &whole) || whole == NoBound)
        throw NotEnoughMemory(NoBound);
    if (whole == 0) return;
    // This process's own copies first: its limit is its own, whatever the
    // machine holds.
    if (const std::size_t left = AddressSpaceLeft(); bytesHere >= left)
        throw NotEnoughMemory(bytesHere, left);
    if (const std::size_t available = MemoryAvailable(); whole >= available)
        throw NotEnoughMemory(whole, available);
}

}  // namespace morvik
