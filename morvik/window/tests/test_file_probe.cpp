// The library's helper program, morvik-probe, that reads a results file in a
// process of its own before the browser reads it in the host's: the listing
// it hands back through the pipe, and the verdict on how it ended.

#include "base/testsupport/ScratchDirectory.h"
#include "hdf/ModuleHDFOutput.h"
#include "window/FileProbe.h"
#include "window/HDFTreeWalk.h"
#include "window/TreeListing.h"
#include "window/tests/support/FixtureFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace morvik;
using morvik::test::FixtureFile;
using morvik::test::ScratchDirectory;

const std::string HostileFixtures = MORVIK_HOSTILE_FIXTURES;

std::string ListingBytes(ListingOutcome outcome, const TreeListing* listing) {
    std::string bytes;
    const bool written = WriteTreeListing(
        [&](const void* data, std::size_t size) {
            bytes.append(static_cast<const char*>(data), size);
            return true;
        },
        outcome, listing);
    EXPECT_TRUE(written);
    return bytes;
}

bool ReadListingBytes(const std::string& bytes, ListingOutcome& outcome, TreeListing& listing) {
    std::size_t at = 0;
    return ReadTreeListing(
        [&](void* data, std::size_t size) {
            if (bytes.size() - at < size) return false;
            std::memcpy(data, bytes.data() + at, size);
            at += size;
            return true;
        },
        outcome, listing);
}

TreeNode Node(std::int32_t depth, ItemKind kind, std::int32_t ref) {
    auto record = std::make_unique<T_HDFItem>();
    // Every byte set, so that a byte lost or moved on the way shows.
    auto* bytes = reinterpret_cast<unsigned char*>(record.get());
    for (std::size_t i = 0; i < sizeof(T_HDFItem); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + ref);
    record->RefNum = ref;
    return {depth, kind, std::move(record)};
}

// G(d, H(e)), K
TreeListing SampleListing() {
    TreeListing listing;
    listing.fileItemText = "/results/run 1.hdf";
    listing.complete = false;
    listing.damagedDataSets = 3;
    listing.nodes.push_back(Node(1, ItemKind::Group, 2));
    listing.nodes.push_back(Node(2, ItemKind::DataSet, 3));
    listing.nodes.push_back(Node(2, ItemKind::Group, 4));
    listing.nodes.push_back(Node(3, ItemKind::DataSet, 5));
    listing.nodes.push_back(Node(1, ItemKind::Group, 6));
    return listing;
}

void ExpectSameListing(const TreeListing& actual, const TreeListing& expected) {
    EXPECT_EQ(actual.fileItemText, expected.fileItemText);
    EXPECT_EQ(actual.complete, expected.complete);
    EXPECT_EQ(actual.damagedDataSets, expected.damagedDataSets);
    ASSERT_EQ(actual.nodes.size(), expected.nodes.size());
    for (std::size_t i = 0; i < actual.nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.nodes[i].depth, expected.nodes[i].depth);
        EXPECT_EQ(actual.nodes[i].kind, expected.nodes[i].kind);
        EXPECT_EQ(
            std::memcmp(actual.nodes[i].record.get(), expected.nodes[i].record.get(), sizeof(T_HDFItem)), 0);
    }
}

TEST(TreeListing, TheBytesCarryEveryNodeAndEveryRecordByte) {
    const TreeListing sent = SampleListing();
    ListingOutcome outcome = ListingOutcome::Stopped;
    TreeListing received;
    ASSERT_TRUE(ReadListingBytes(ListingBytes(ListingOutcome::Walked, &sent), outcome, received));
    EXPECT_EQ(outcome, ListingOutcome::Walked);
    ExpectSameListing(received, sent);

    // A stop carries no tree.
    TreeListing none;
    ASSERT_TRUE(ReadListingBytes(ListingBytes(ListingOutcome::Stopped, nullptr), outcome, none));
    EXPECT_EQ(outcome, ListingOutcome::Stopped);
    EXPECT_TRUE(none.nodes.empty());
}

TEST(TreeListing, BytesThatAreNoWholeTreeAreRefused) {
    const TreeListing sample = SampleListing();
    const std::string good = ListingBytes(ListingOutcome::Walked, &sample);
    const std::size_t header = 8 + 4 + 4 + 18 + 4 + 4 + 4;  // up to the first node
    const std::size_t node = 8 + sizeof(T_HDFItem);
    // Where a node's level or kind lies in the bytes.
    auto depthAt = [&](std::size_t index) { return header + index * node; };
    auto kindAt = [&](std::size_t index) { return header + index * node + 4; };
    auto with = [&](std::size_t offset, std::int32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"cut in the header", good.substr(0, 10)},
        {"cut before the nodes", good.substr(0, header)},
        {"cut inside a record", good.substr(0, header + node + 100)},
        {"cut before the last byte", good.substr(0, good.size() - 1)},
        {"another layout", "MORVTRE9" + good.substr(8)},
        {"an unknown outcome", with(8, 7)},
        {"a text longer than any", with(12, 1 << 20)},
        {"first node below a group it lacks", with(depthAt(0), 2)},
        {"a level skipped", with(depthAt(3), 4)},
        {"a node below a data set", with(depthAt(2), 3)},
        {"a node at the file's own level", with(depthAt(4), 0)},
        {"a file item among the nodes", with(kindAt(1), static_cast<std::int32_t>(ItemKind::File))},
        {"an attribute item", with(kindAt(1), static_cast<std::int32_t>(ItemKind::Attribute))},
    };
    for (const auto& c : cases) {
        ListingOutcome outcome;
        TreeListing listing;
        EXPECT_FALSE(ReadListingBytes(c.bytes, outcome, listing)) << c.what;
    }
}

TEST(TreeListing, ACountBeyondAnyWalkIsRefusedBeforeANodeIsRead) {
    // One node, then its count raised past the walk's limit, and a stream
    // that would go on sending that node as long as it is read.
    TreeListing one;
    one.fileItemText = "f";
    one.nodes.push_back(Node(1, ItemKind::Group, 2));
    std::string header = ListingBytes(ListingOutcome::Walked, &one);
    const std::string node = header.substr(header.size() - (8 + sizeof(T_HDFItem)));
    header.resize(header.size() - node.size());
    const auto count = static_cast<std::uint32_t>(MaxTreeItems + 1);
    std::memcpy(header.data() + header.size() - sizeof count, &count, sizeof count);

    std::size_t served = 0;
    std::size_t nodesServed = 0;
    ListingOutcome outcome;
    TreeListing listing;
    const bool read = ReadTreeListing(
        [&](void* data, std::size_t size) {
            const std::string& from = served < header.size() ? header : node;
            const std::size_t at = served < header.size() ? served : (served - header.size()) % node.size();
            if (&from == &node && at == 0 && ++nodesServed > count) return false;
            if (from.size() - at < size) return false;  // reads never straddle the two
            std::memcpy(data, from.data() + at, size);
            served += size;
            return true;
        },
        outcome, listing);
    EXPECT_FALSE(read);
    EXPECT_EQ(served, header.size());
    EXPECT_TRUE(listing.nodes.empty());
}

// The helper built with the library, and scripts that stand in for it.
class Probe : public testing::Test {
protected:
    void SetUp() override {
        SetProbeProgram(MORVIK_PROBE_PATH);
        SetProbeTimeLimit(std::chrono::milliseconds(0));
        file_ = dir_.File("nested.hdf");
        FixtureFile f(file_);
        const auto a = f.addGroup("A");
        f.addDataSet("ds1", {10}, a);
        const auto b = f.addGroup("B", a);
        f.setGroupText(b, "Units", "m");
        const auto ds2 = f.addDataSet("ds2", {3, 4}, b);
        f.setDataSetFloats(ds2, "Maximum", {2.5f});
        f.insertGroup(f.addGroup("D"), b);
    }
    void TearDown() override {
        SetProbeProgram({});
        SetProbeTimeLimit(std::chrono::milliseconds(0));
    }

    // A shell script standing in for the helper.
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = dir_.File(name);
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // The tree as the browser walks it in this process.
    TreeListing WalkedHere(const std::string& file) {
        TreeListing listing;
        T_HDFOutput* instance = nullptr;
        std::int32_t read = 0, status = 0;
        GetHDFAccessModes(&read);
        HDFOpenFile(instance, instance, file, read, &status);
        BuildHDFTree(instance, listing, &status);
        HDFCloseFile(instance, &status);
        return listing;
    }

    ScratchDirectory dir_;
    std::string file_;
};

TEST_F(Probe, TheHelperListsTheTreeTheWalkMakesHere) {
    const std::string rank33 = HostileFixtures + "/rank-33.hdf";
    for (const std::string& file : {file_, rank33}) {
        SCOPED_TRACE(file);
        const ProbeResult result = ProbeFile(file, ProbeMode::ListTree);
        ASSERT_EQ(result.verdict, ProbeVerdict::Walked);
        ExpectSameListing(result.listing, WalkedHere(file));
    }
    EXPECT_EQ(ProbeFile(rank33, ProbeMode::ListTree).listing.damagedDataSets, 1);

    const ProbeResult checked = ProbeFile(file_, ProbeMode::CheckOnly);
    EXPECT_EQ(checked.verdict, ProbeVerdict::Walked);
    EXPECT_TRUE(checked.listing.nodes.empty());
}

TEST_F(Probe, TheVerdictOnEachHostileFile) {
    const struct {
        const char* file;
        ProbeVerdict verdict;
    } cases[] = {
        // HDF4 crashes inside its open calls.
        {"rank-40.hdf", ProbeVerdict::Damaged},
        {"data-set-name-300-characters.hdf", ProbeVerdict::Damaged},
        // Read whole: the damaged data set is left out of the tree.
        {"rank-33.hdf", ProbeVerdict::Walked},
        {"groups-only-no-data-sets.hdf", ProbeVerdict::Walked},
        {"one-group-no-data-sets.hdf", ProbeVerdict::Walked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProbeFile(HostileFixtures + "/" + c.file, ProbeMode::ListTree).verdict, c.verdict)
            << c.file;
}

TEST_F(Probe, AFileTheModuleCannotOpenIsStoppedNotDamaged) {
    std::ofstream(dir_.File("text.hdf")) << "just some text\n";
    for (const std::string& file : {dir_.File("missing.hdf"), dir_.File("text.hdf")}) {
        const ProbeResult result = ProbeFile(file, ProbeMode::ListTree);
        EXPECT_EQ(result.verdict, ProbeVerdict::Stopped) << file;
        EXPECT_TRUE(result.listing.nodes.empty());
    }
}

TEST_F(Probe, HowTheHelperEndsDecidesTheVerdict) {
    const std::string helper = std::string("'") + MORVIK_PROBE_PATH + "' \"$@\"";
    const struct {
        const char* what;
        std::string body;
        ProbeVerdict verdict;
    } cases[] = {
        {"answers and exits", "exec " + helper, ProbeVerdict::Walked},
        {"dies by a signal", "kill -SEGV $$", ProbeVerdict::Damaged},
        {"dies by a signal after answering", helper + "\nkill -ABRT $$", ProbeVerdict::Damaged},
        {"exits with a status of its own", "exit 1", ProbeVerdict::Damaged},
        {"exits at once, saying nothing", "exit 0", ProbeVerdict::NoHelper},
        {"answers in an unknown form", "echo nonsense >&3", ProbeVerdict::NoHelper},
        {"cannot load what it needs", "exit 127", ProbeVerdict::NoHelper},
        {"of another build, refusing the command line", "exit 2", ProbeVerdict::NoHelper},
    };
    int n = 0;
    for (const auto& c : cases) {
        SetProbeProgram(Script("helper" + std::to_string(n++), c.body));
        EXPECT_EQ(ProbeFile(file_, ProbeMode::ListTree).verdict, c.verdict) << c.what;
    }
    // A helper that cannot be run at all: not there, or not startable.
    const std::string noInterpreter = Script("no-interpreter", "");
    std::ofstream(noInterpreter) << "#!/no/such/interpreter\n";
    for (const std::string& program : {dir_.File("absent"), noInterpreter}) {
        SetProbeProgram(program);
        EXPECT_EQ(ProbeFile(file_, ProbeMode::ListTree).verdict, ProbeVerdict::NoHelper) << program;
    }
}

TEST_F(Probe, AHelperPastTheTimeLimitIsKilled) {
    const std::string helper = std::string("'") + MORVIK_PROBE_PATH + "' \"$@\"";
    SetProbeTimeLimit(std::chrono::milliseconds(300));
    // Hangs before answering; answers, then hangs with the pipe still open.
    for (const std::string& body : {std::string("exec sleep 30"), helper + "\nexec sleep 30"}) {
        SetProbeProgram(Script("slow", body));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ProbeFile(file_, ProbeMode::ListTree).verdict, ProbeVerdict::Damaged) << body;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << body;
    }
}

// The descriptors open in this process, each with what it designates.
std::vector<std::string> OpenDescriptors() {
    std::vector<std::string> open;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;  // the iterator's own descriptor, closed by now
        const auto target = std::filesystem::read_symlink(entry.path(), gone);
        if (!gone) open.push_back(entry.path().filename().string() + " " + target.string());
    }
    std::sort(open.begin(), open.end());
    return open;
}

TEST_F(Probe, HoweverTheHelperEndsNoDescriptorOrChildIsLeft) {
    // A descriptor of the host's that is not closed on exec.
    const int opened = ::open("/dev/null", O_RDONLY);
    const int hostOwn = ::fcntl(opened, F_DUPFD, 100);
    ::close(opened);
    ASSERT_GE(hostOwn, 100);
    const std::vector<std::string> before = OpenDescriptors();

    const std::string seen = dir_.File("seen");
    const std::string helper = std::string("'") + MORVIK_PROBE_PATH + "' \"$@\"";
    SetProbeProgram(Script("listing-its-descriptors", "ls /proc/$$/fd > '" + seen + "'\nexec " + helper));
    EXPECT_EQ(ProbeFile(file_, ProbeMode::ListTree).verdict, ProbeVerdict::Walked);
    std::vector<int> helpers;
    {
        std::ifstream in(seen);
        for (int fd; in >> fd;) helpers.push_back(fd);
    }
    EXPECT_NE(std::find(helpers.begin(), helpers.end(), ListingDescriptor), helpers.end());
    EXPECT_EQ(std::find(helpers.begin(), helpers.end(), hostOwn), helpers.end());

    SetProbeTimeLimit(std::chrono::milliseconds(300));
    const std::string bodies[] = {"exec " + helper, "kill -SEGV $$", "exec sleep 30",
                                  helper + "\nexec sleep 30", "exit 127"};
    int n = 0;
    for (const std::string& body : bodies) {
        SetProbeProgram(Script("helper" + std::to_string(n++), body));
        for (int i = 0; i < 3; ++i) ProbeFile(file_, ProbeMode::ListTree);
    }
    SetProbeProgram(MORVIK_PROBE_PATH);
    for (int i = 0; i < 50; ++i) ProbeFile(file_, ProbeMode::CheckOnly);

    EXPECT_EQ(OpenDescriptors(), before);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    ::close(hostOwn);
}

TEST_F(Probe, AHostWithoutStandardInputAndOutputStillHearsTheHelper) {
    // In a process of its own: the pipe then takes descriptors 0 and 1.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = file_;
    const std::size_t nodes = WalkedHere(file).nodes.size();
    EXPECT_EXIT(
        {
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            const ProbeResult result = ProbeFile(file, ProbeMode::ListTree);
            std::exit(result.verdict == ProbeVerdict::Walked && result.listing.nodes.size() == nodes ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Probe, AMissingHelperIsSaidOnceOnTheConsole) {
    // In a process of its own (the test run anew), which has not said it yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string absent = "/no/such/folder/morvik-probe";
    const std::string file = file_;
    // Standard error holds exactly one line.
    EXPECT_EXIT(
        {
            SetProbeProgram(absent);
            const bool both = ProbeFile(file, ProbeMode::ListTree).verdict == ProbeVerdict::NoHelper &&
                              ProbeFile(file, ProbeMode::CheckOnly).verdict == ProbeVerdict::NoHelper;
            std::exit(both ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^Morvik: the helper program " + absent + " cannot be run \\([^\n]*\n$");
}

}  // namespace
