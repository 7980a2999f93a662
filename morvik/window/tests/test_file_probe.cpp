// The library's helper program, morvik-probe, that does the browser's work on
// a results file in a process of its own: the answer it hands back through
// the pipe (the tree, a data set's values, a group's data sets, the module's
// stop, a lack of memory), and the verdict on how it ended.

#include "base/FixedText.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/AddressSpaceLimit.h"
#include "base/testsupport/ScratchDirectory.h"
#include "filework/HelperAnswer.h"
#include "filework/HelperTasks.h"
#include "filework/OpenedForReading.h"
#include "hdf/ModuleHDFOutput.h"
#include "tree/TreeLimits.h"
#include "tree/TreeListing.h"
#include "window/BrowserFileWork.h"
#include "window/FileProbe.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using namespace morvik;
using morvik::test::FixtureFile;
using morvik::test::MessageRecorder;
using morvik::test::ScratchDirectory;

const std::string HostileFixtures = MORVIK_HOSTILE_FIXTURES;

// A stand-in's line that runs the helper in its place.
const std::string ExecHelper = std::string("exec '") + MORVIK_PROBE_PATH + "' \"$@\"";
// A stand-in's line that runs the helper as its own child, the stand-in
// taking the host's place on its command line (--host PID come first).
const std::string HelperAsChild = std::string("shift 2\n'") + MORVIK_PROBE_PATH + "' --host $$ \"$@\"";

// Reads `bytes` exactly as a stream would hand them over.
ReadBytes FromBytes(const std::string& bytes, std::size_t& at) {
    return [&bytes, &at](void* data, std::size_t size) {
        if (bytes.size() - at < size) return false;
        std::memcpy(data, bytes.data() + at, size);
        at += size;
        return true;
    };
}

WriteBytes IntoBytes(std::string& bytes) {
    return [&bytes](const void* data, std::size_t size) {
        bytes.append(static_cast<const char*>(data), size);
        return true;
    };
}

std::string ListingBytes(const TreeListing& listing) {
    std::string bytes;
    EXPECT_TRUE(WriteTreeListing(IntoBytes(bytes), listing));
    return bytes;
}

bool ReadListingBytes(const std::string& bytes, TreeListing& listing) {
    std::size_t at = 0;
    return ReadTreeListing(FromBytes(bytes, at), listing) && at == bytes.size();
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
    TreeListing received;
    ASSERT_TRUE(ReadListingBytes(ListingBytes(sent), received));
    ExpectSameListing(received, sent);
}

TEST(TreeListing, BytesThatAreNoWholeTreeAreRefused) {
    const TreeListing sample = SampleListing();
    const std::string good = ListingBytes(sample);
    const std::size_t header = 4 + 18 + 4 + 4 + 4;  // up to the first node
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
        {"a text longer than any", with(0, 1 << 20)},
        {"first node below a group it lacks", with(depthAt(0), 2)},
        {"a level skipped", with(depthAt(3), 4)},
        {"a node below a data set", with(depthAt(2), 3)},
        {"a node at the file's own level", with(depthAt(4), 0)},
        {"a file item among the nodes", with(kindAt(1), static_cast<std::int32_t>(ItemKind::File))},
        {"an attribute item", with(kindAt(1), static_cast<std::int32_t>(ItemKind::Attribute))},
    };
    for (const auto& c : cases) {
        TreeListing listing;
        EXPECT_FALSE(ReadListingBytes(c.bytes, listing)) << c.what;
    }
}

TEST(TreeListing, ACountBeyondAnyWalkIsRefusedBeforeANodeIsRead) {
    // One node, then its count raised past the walk's limit, and a stream
    // that would go on sending that node as long as it is read.
    TreeListing one;
    one.fileItemText = "f";
    one.nodes.push_back(Node(1, ItemKind::Group, 2));
    std::string header = ListingBytes(one);
    const std::string node = header.substr(header.size() - (8 + sizeof(T_HDFItem)));
    header.resize(header.size() - node.size());
    const auto count = static_cast<std::uint32_t>(MaxTreeItems + 1);
    std::memcpy(header.data() + header.size() - sizeof count, &count, sizeof count);

    std::size_t served = 0;
    std::size_t nodesServed = 0;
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
        listing);
    EXPECT_FALSE(read);
    EXPECT_EQ(served, header.size());
    EXPECT_TRUE(listing.nodes.empty());
}

TEST(TreeListing, NodesTakeRoomAsTheyArriveNotAsTheirCountSays) {
    // One node, and a count of as many as any walk lists.
    TreeListing one;
    one.fileItemText = "f";
    one.nodes.push_back(Node(1, ItemKind::Group, 2));
    std::string bytes = ListingBytes(one);
    const auto count = static_cast<std::uint32_t>(MaxTreeItems);
    std::memcpy(bytes.data() + bytes.size() - (8 + sizeof(T_HDFItem)) - sizeof count, &count, sizeof count);
    TreeListing listing;
    EXPECT_FALSE(ReadListingBytes(bytes, listing));
    EXPECT_LT(listing.nodes.capacity(), MaxTreeItems);
}

// A sample result of each task.
HelperResult SampleResult(const HelperRequest& request) {
    HelperResult result;
    switch (request.task) {
        case HelperTask::ListTree:
            result.listing = SampleListing();
            break;
        case HelperTask::ReadValues: {
            result.values = MakeDataSetValues(request.rank, request.dims);
            float next = 0.25f;
            for (float& value : ValuesOf(result.values)) value = next++;
            break;
        }
        case HelperTask::GroupDataSets:
            for (std::int32_t ref : {3, 5, 9})
                result.records.push_back(*Node(2, ItemKind::DataSet, ref).record);
            break;
    }
    return result;
}

std::string AnswerBytes(const HelperRequest& request, const ReadingOutcome& outcome,
                        const HelperResult& result) {
    std::string bytes;
    EXPECT_TRUE(WriteHelperAnswer(IntoBytes(bytes), request, outcome, result));
    return bytes;
}

bool ReadAnswerBytes(const std::string& bytes, const HelperRequest& request, ReadingOutcome& outcome,
                     HelperResult& result) {
    std::size_t at = 0;
    return ReadHelperAnswer(FromBytes(bytes, at), request, outcome, result) == AnswerRead::Whole &&
           at == bytes.size();
}

T_HDFItem DataSetRecord(std::int32_t ref, std::int32_t rank, std::array<std::int32_t, 3> dims) {
    T_HDFItem item{};
    item.RefNum = ref;
    item.Tag = TagDataSet;
    item.Rank = rank;
    for (int d = 0; d < 3; ++d) item.Dims[d] = dims[static_cast<std::size_t>(d)];
    return item;
}

TEST(HelperAnswer, EachTasksResultComesBackWhole) {
    const HelperRequest requests[] = {
        ListTreeRequest("f.hdf"),
        ReadValuesRequest("f.hdf", DataSetRecord(7, 3, {2, 3, 4})),
        GroupDataSetsRequest("f.hdf", 2),
    };
    for (const HelperRequest& request : requests) {
        SCOPED_TRACE(static_cast<int>(request.task));
        HelperResult sent = SampleResult(request);
        sent.readStatus = request.task == HelperTask::ReadValues ? 8 : 0;
        ReadingOutcome outcome;
        outcome.kind = ReadingOutcome::Kind::Stopped;  // replaced by what is read
        HelperResult received;
        ASSERT_TRUE(
            ReadAnswerBytes(AnswerBytes(request, ReadingOutcome{}, sent), request, outcome, received));
        EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::Done);
        ExpectSameListing(received.listing, sent.listing);
        EXPECT_EQ(received.readStatus, sent.readStatus);
        const std::span<const float> values = ValuesOf(received.values);
        const std::span<const float> sentValues = ValuesOf(sent.values);
        EXPECT_TRUE(std::equal(values.begin(), values.end(), sentValues.begin(), sentValues.end()));
        ASSERT_EQ(received.records.size(), sent.records.size());
        for (std::size_t i = 0; i < sent.records.size(); ++i)
            EXPECT_EQ(std::memcmp(&received.records[i], &sent.records[i], sizeof(T_HDFItem)), 0);
    }
}

TEST(HelperAnswer, AStopCarriesItsLinesAndReasonAndAShortageItsBytes) {
    const HelperRequest request = GroupDataSetsRequest("f.hdf", 2);
    ReadingOutcome stopped;
    stopped.kind = ReadingOutcome::Kind::Stopped;
    stopped.stop.emplace(
        std::vector<std::string>{" Error opening HDF File f.hdf", "istat error - X - Error 1"},
        "istat error - X - Error 1", "This is not an HDF file");
    ReadingOutcome outcome;
    HelperResult result;
    ASSERT_TRUE(ReadAnswerBytes(AnswerBytes(request, stopped, {}), request, outcome, result));
    ASSERT_EQ(outcome.kind, ReadingOutcome::Kind::Stopped);
    ASSERT_TRUE(outcome.stop);
    EXPECT_EQ(outcome.stop->ConsoleLines(), stopped.stop->ConsoleLines());
    EXPECT_EQ(outcome.stop->StopText(), stopped.stop->StopText());
    EXPECT_EQ(outcome.stop->LibraryReason(), stopped.stop->LibraryReason());

    ReadingOutcome shortage;
    shortage.kind = ReadingOutcome::Kind::OutOfMemory;
    shortage.bytesNeeded = std::size_t{1} << 40;
    ASSERT_TRUE(ReadAnswerBytes(AnswerBytes(request, shortage, {}), request, outcome, result));
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::OutOfMemory);
    EXPECT_EQ(outcome.bytesNeeded, shortage.bytesNeeded);
}

TEST(HelperAnswer, BytesThatAreNoAnswerToTheRequestAreRefused) {
    const HelperRequest values = ReadValuesRequest("f.hdf", DataSetRecord(7, 2, {3, 4}));
    const HelperRequest group = GroupDataSetsRequest("f.hdf", 2);
    const std::string goodValues = AnswerBytes(values, {}, SampleResult(values));
    const std::string goodGroup = AnswerBytes(group, {}, SampleResult(group));
    auto with = [](std::string bytes, std::size_t offset, auto value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    // Only bytes that do not begin as this build's answer are of another form.
    constexpr AnswerRead Other = AnswerRead::OtherForm, Broken = AnswerRead::BrokenOff;
    const struct {
        const char* what;
        std::string bytes;
        const HelperRequest& request;
        AnswerRead form;
    } cases[] = {
        {"nothing", "", values, Other},
        {"another layout", "MORVANS9" + goodValues.substr(8), values, Other},
        {"the beginning only", goodValues.substr(0, 8), values, Broken},
        {"an unknown outcome", with(goodValues, 8, std::int32_t{7}), values, Broken},
        {"fewer values than the array holds", with(goodValues, 16, std::uint64_t{11}), values, Broken},
        {"more values than the array holds", with(goodValues, 16, std::uint64_t{13}), values, Broken},
        {"cut in the values", goodValues.substr(0, goodValues.size() - 1), values, Broken},
        {"more records than any tree holds",
         with(goodGroup, 12, static_cast<std::uint32_t>(MaxTreeItems + 1)), group, Broken},
        {"cut in a record", goodGroup.substr(0, goodGroup.size() - 100), group, Broken},
        {"the answer to another task", goodGroup, values, Broken},
    };
    for (const auto& c : cases) {
        ReadingOutcome outcome;
        HelperResult result;
        EXPECT_FALSE(ReadAnswerBytes(c.bytes, c.request, outcome, result)) << c.what;
        std::size_t at = 0;
        EXPECT_EQ(ReadHelperAnswer(FromBytes(c.bytes, at), c.request, outcome, result), c.form) << c.what;
        // No array is left whose values the answer did not fill.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(result.values)) << c.what;
    }
}

TEST(HelperAnswer, RecordsTakeMemoryAsTheyComeNotAsTheirCountSays) {
    // Read in a process of its own that may take 100 MB more.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 18 bytes: the beginning of a group's answer, a count of 50,000 records
    // (278 MB of them), and 2 bytes of the first.
    const HelperRequest group = GroupDataSetsRequest("f.hdf", 2);
    std::string records = AnswerBytes(group, {}, HelperResult{});
    const std::uint32_t count = 50'000;
    std::memcpy(records.data() + 12, &count, sizeof count);
    records += "xy";
    ASSERT_EQ(records.size(), std::size_t(18));
    // The answer to a request of 10^8 values (400 MB in this process), saying
    // it holds the 12 of another data set: no answer, and no room taken.
    const HelperRequest big = ReadValuesRequest("f.hdf", DataSetRecord(7, 2, {10000, 10000}));
    const HelperRequest small = ReadValuesRequest("f.hdf", DataSetRecord(7, 2, {3, 4}));
    const std::string values = AnswerBytes(small, {}, SampleResult(small));
    const struct {
        const char* what;
        const std::string& bytes;
        const HelperRequest& request;
    } cases[] = {{"records", records, group}, {"values", values, big}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                if (!morvik::test::LimitAddressSpace(std::size_t{100} << 20)) std::exit(90);
                ReadingOutcome outcome;
                HelperResult result;
                std::size_t at = 0;
                const AnswerRead read = ReadHelperAnswer(FromBytes(c.bytes, at), c.request, outcome, result);
                std::exit(read == AnswerRead::BrokenOff && result.records.empty() &&
                                  std::holds_alternative<std::monostate>(result.values)
                              ? 0
                              : 1);
            },
            testing::ExitedWithCode(0), "");
    }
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
        ds1_ = f.addDataSet("ds1", {10}, a);
        const auto b = f.addGroup("B", a);
        groupB_ = b;
        f.setGroupText(b, "Units", "m");
        std::vector<float> values(12);
        for (std::size_t n = 0; n < values.size(); ++n) values[n] = 0.5f + static_cast<float>(n);
        ds2_ = f.addDataSet("ds2", {3, 4}, b, values);
        f.setDataSetFloats(ds2_, "Maximum", {2.5f});
        f.insertGroup(f.addGroup("D"), b);
        f.addDataSet("ds3", {2, 3, 2}, b);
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

    // Helpers that are there but cannot be run: an empty file, the helper cut
    // short after its first 4 KB (an install broken off: the system starts
    // it, and it dies at once), one without its execute bit, a script whose
    // interpreter is missing, a folder of that name, a link to nothing.
    std::vector<std::string> UnrunnableHelpers() {
        const std::string empty = Script("empty", "");
        std::ofstream(empty, std::ios::trunc).close();
        const std::string cutShort = dir_.File("cut-short");
        std::filesystem::copy_file(MORVIK_PROBE_PATH, cutShort);
        std::filesystem::resize_file(cutShort, 4096);
        const std::string notExecutable = Script("not-executable", ExecHelper);
        ::chmod(notExecutable.c_str(), 0644);
        const std::string noInterpreter = Script("no-interpreter", "");
        std::ofstream(noInterpreter) << "#!/no/such/interpreter\n";
        const std::string folder = dir_.File("folder");
        std::filesystem::create_directory(folder);
        const std::string dangling = dir_.File("dangling");
        std::filesystem::create_symlink(dir_.File("nothing"), dangling);
        return {empty, cutShort, notExecutable, noInterpreter, folder, dangling};
    }

    static ProbeVerdict VerdictOn(const HelperRequest& request) {
        HelperResult result;
        return ProbeFile(request, result).verdict;
    }

    // Ends a process of its own (a death test's, which runs the test anew
    // and so made a scratch folder of its own) with its folder removed.
    [[noreturn]] void EndChild(bool passed) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_.Path(), ignored);
        std::exit(passed ? 0 : 1);
    }

    // In a process of its own: with no descriptor left (above the standard
    // ones, closed first, when `closeStandard`), the tree of the file is
    // neither had from the helper nor read here, and the box says why.
    bool NothingReadWithoutDescriptors(bool closeStandard, const std::string& reason) {
        MessageRecorder boxes;
        if (closeStandard) {
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
        }
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit descriptors{};
        ::getrlimit(RLIMIT_NOFILE, &descriptors);
        const rlimit before = descriptors;
        descriptors.rlim_cur = static_cast<rlim_t>(closeStandard ? AnswerDescriptor + 1 : lowestFree);
        if (::setrlimit(RLIMIT_NOFILE, &descriptors) != 0) return false;
        HelperResult probed, worked;
        const ProbeResult probe = ProbeFile(ListTreeRequest(file_), probed);
        const bool refused = !RunFileWork(ListTreeRequest(file_), nullptr, worked);
        // Descriptors again, to remove the scratch folder.
        ::setrlimit(RLIMIT_NOFILE, &before);
        return probe.verdict == ProbeVerdict::NotNow && probe.reason == reason && refused &&
               worked.listing.nodes.empty() && boxes.boxes.size() == 1 &&
               boxes.boxes[0].text.toStdString() ==
                   "The HDF file \"" + file_ + "\" cannot be read now: " + reason + ".";
    }

    // The request's work done in this process.
    static HelperResult DoneHere(const HelperRequest& request) {
        HelperResult result;
        const ReadingOutcome outcome = RunHelperRequest(request, result);
        EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::Done);
        return result;
    }

    ScratchDirectory dir_;
    std::string file_;
    std::int32_t ds1_ = 0, ds2_ = 0, groupB_ = 0;
};

TEST_F(Probe, TheHelpersWorkIsTheWorkDoneHere) {
    const std::string rank33 = HostileFixtures + "/rank-33.hdf";
    for (const std::string& file : {file_, rank33}) {
        SCOPED_TRACE(file);
        HelperResult result;
        ASSERT_EQ(ProbeFile(ListTreeRequest(file), result).verdict, ProbeVerdict::Answered);
        ExpectSameListing(result.listing, DoneHere(ListTreeRequest(file)).listing);
    }
    HelperResult rank33Tree;
    ProbeFile(ListTreeRequest(rank33), rank33Tree);
    EXPECT_EQ(rank33Tree.listing.damagedDataSets, 1);

    // The values of a 2D data set, in the export's array.
    const HelperRequest values = ReadValuesRequest(file_, DataSetRecord(ds2_, 2, {4, 3}));
    HelperResult read;
    ASSERT_EQ(ProbeFile(values, read).verdict, ProbeVerdict::Answered);
    EXPECT_EQ(read.readStatus, 0);
    const auto& array = std::get<Values2D>(read.values);
    EXPECT_EQ(array(1, 1), 0.5f);
    EXPECT_EQ(array(2, 1), 1.5f);  // the stored fastest dimension is I
    EXPECT_EQ(array(1, 2), 4.5f);
    EXPECT_EQ(array(4, 3), 11.5f);

    // The data-set members of B, in member order, each as the tree has it.
    HelperResult members;
    ASSERT_EQ(ProbeFile(GroupDataSetsRequest(file_, groupB_), members).verdict, ProbeVerdict::Answered);
    const HelperResult membersHere = DoneHere(GroupDataSetsRequest(file_, groupB_));
    ASSERT_EQ(members.records.size(), std::size_t(2));
    ASSERT_EQ(membersHere.records.size(), std::size_t(2));
    EXPECT_EQ(members.records[0].RefNum, ds2_);
    EXPECT_EQ(std::string(FieldText(members.records[1].ItemName)), "ds3");
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(std::memcmp(&members.records[i], &membersHere.records[i], sizeof(T_HDFItem)), 0);
}

TEST_F(Probe, TheVerdictOnEachHostileFile) {
    const struct {
        const char* file;
        ProbeVerdict verdict;
    } cases[] = {
        // HDF4 crashes inside its open calls.
        {"rank-40.hdf", ProbeVerdict::Damaged},
        {"data-set-name-300-characters.hdf", ProbeVerdict::Damaged},
        // HDF4 says it cannot open the file (and would crash here on a second try).
        {"module-stop-then-crash-in-host.hdf", ProbeVerdict::Stopped},
        // Read whole: the damaged data set is left out of the tree.
        {"rank-33.hdf", ProbeVerdict::Answered},
        {"groups-only-no-data-sets.hdf", ProbeVerdict::Answered},
        {"one-group-no-data-sets.hdf", ProbeVerdict::Answered},
        {"export-overwrites-heap.hdf", ProbeVerdict::Answered},
        {"group-command-reopen-crash.hdf", ProbeVerdict::Answered},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerdictOn(ListTreeRequest(HostileFixtures + "/" + c.file)), c.verdict) << c.file;
}

TEST_F(Probe, AFileTheModuleCannotOpenComesBackAsTheModulesStop) {
    std::ofstream(dir_.File("text.hdf")) << "just some text\n";
    for (const std::string& file : {dir_.File("missing.hdf"), dir_.File("text.hdf")}) {
        HelperResult result;
        const ProbeResult probe = ProbeFile(ListTreeRequest(file), result);
        ASSERT_EQ(probe.verdict, ProbeVerdict::Stopped) << file;
        ASSERT_TRUE(probe.stop);
        EXPECT_EQ(probe.stop->ConsoleLines(),
                  (std::vector<std::string>{" Error opening HDF File " + file,
                                            " File open by any other application or no disk access?"}));
        EXPECT_FALSE(probe.stop->LibraryReason().empty());
        EXPECT_TRUE(result.listing.nodes.empty());
    }
    // A reader's stop: extents the data set does not have.
    HelperResult result;
    const ProbeResult probe = ProbeFile(ReadValuesRequest(file_, DataSetRecord(ds2_, 2, {5, 5})), result);
    ASSERT_EQ(probe.verdict, ProbeVerdict::Stopped);
    EXPECT_EQ(probe.stop->StopText(),
              "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 04");
}

TEST_F(Probe, ADataSetBeyondTheHelpersMemoryIsSaidSo) {
    // The helper limited to 1 GB of address space; ten times that declared.
    SetProbeProgram(Script("limited", "ulimit -v 1048576\n" + ExecHelper));
    HelperResult result;
    // 10^9 values, as a record of ds1 would have them if the file declared
    // them: the array, into which the reader puts them as stored, 4 bytes a
    // value.
    const HelperRequest request = ReadValuesRequest(file_, DataSetRecord(ds1_, 1, {1'000'000'000, 0, 0}));
    const ProbeResult probe = ProbeFile(request, result);
    EXPECT_EQ(probe.verdict, ProbeVerdict::OutOfMemory);
    EXPECT_EQ(probe.bytesNeeded, std::size_t{4'000'000'000});
    ASSERT_TRUE(probe.bytesFree);
    EXPECT_LT(*probe.bytesFree, std::size_t{1} << 30);
}

TEST_F(Probe, AnExportWhoseCopyHereDoesNotFitStartsNoHelper) {
    // In a process of its own with 100 MB of address space left: the 10^8
    // values of ds2, as its record would have them if the file declared
    // them, take 400 MB in this process alone, and the export's block 4 MB
    // beside them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string started = dir_.File("started");
            SetProbeProgram(Script("noting", "touch '" + started + "'\n" + ExecHelper));
            if (!morvik::test::LimitAddressSpace(std::size_t{100} << 20)) std::exit(90);
            HelperResult result;
            const ProbeResult probe =
                ProbeFile(ReadValuesRequest(file_, DataSetRecord(ds2_, 2, {10000, 10000})), result);
            EndChild(probe.verdict == ProbeVerdict::OutOfMemory &&
                     probe.bytesNeeded == 400'000'000 + FreeFormatBlockSize && probe.bytesFree &&
                     *probe.bytesFree <= std::size_t{100} << 20 && !std::filesystem::exists(started));
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Probe, HowTheHelperEndsDecidesTheVerdict) {
    const struct {
        const char* what;
        std::string body;
        ProbeVerdict verdict;
    } cases[] = {
        {"answers and exits", ExecHelper, ProbeVerdict::Answered},
        {"dies by a signal", "kill -SEGV $$", ProbeVerdict::Damaged},
        {"dies by a signal after answering", HelperAsChild + "\nkill -ABRT $$", ProbeVerdict::Damaged},
        {"exits with a status of its own", "exit 1", ProbeVerdict::Damaged},
        // Its own alarm, at its time limit, may come before this process's
        // deadline on a loaded machine.
        {"ends by its own alarm", "kill -ALRM $$", ProbeVerdict::TimedOut},
        // A helper of this build whose answer breaks off or makes no sense
        // went wrong on the file.
        {"answers this build's form, broken off", "printf MORVANS2 >&3", ProbeVerdict::Damaged},
        {"answers this build's form, then nonsense", "printf 'MORVANS2nonsense' >&3", ProbeVerdict::Damaged},
        // Started, but of no use: the file is not read here instead.
        {"exits at once, saying nothing", "exit 0", ProbeVerdict::Unusable},
        {"answers in an unknown form", "echo nonsense >&3", ProbeVerdict::Unusable},
        {"answers in another build's form", "printf MORVANS0 >&3", ProbeVerdict::Unusable},
        {"cannot be executed", "exit 126", ProbeVerdict::Unusable},
        {"cannot load what it needs", "exit 127", ProbeVerdict::Unusable},
        {"of another build, refusing the command line", "exit 2", ProbeVerdict::Unusable},
        {"not the host's child", "shift 2\nexec '" + std::string(MORVIK_PROBE_PATH) + "' --host 1 \"$@\"",
         ProbeVerdict::Unusable},
    };
    int n = 0;
    for (const auto& c : cases) {
        SetProbeProgram(Script("helper" + std::to_string(n++), c.body));
        EXPECT_EQ(VerdictOn(ListTreeRequest(file_)), c.verdict) << c.what;
    }
    // Not there: only then is the file read here.
    for (const std::string& program : {dir_.File("absent"), dir_.File("no-folder/morvik-probe")}) {
        SetProbeProgram(program);
        EXPECT_EQ(VerdictOn(ListTreeRequest(file_)), ProbeVerdict::NoHelper) << program;
    }
    // There, but it cannot be run: nothing is read.
    for (const std::string& program : UnrunnableHelpers()) {
        SetProbeProgram(program);
        EXPECT_EQ(VerdictOn(ListTreeRequest(file_)), ProbeVerdict::Unusable) << program;
    }
}

TEST_F(Probe, AHelperPastTheTimeLimitIsKilled) {
    SetProbeTimeLimit(std::chrono::milliseconds(300));
    // Hangs before answering; answers, then hangs with the pipe still open.
    for (const std::string& body : {std::string("exec sleep 30"), HelperAsChild + "\nexec sleep 30"}) {
        SetProbeProgram(Script("slow", body));
        const auto start = std::chrono::steady_clock::now();
        HelperResult result;
        const ProbeResult probe = ProbeFile(ListTreeRequest(file_), result);
        EXPECT_EQ(probe.verdict, ProbeVerdict::TimedOut) << body;
        // The limit this process applied, rounded up as the helper's alarm is.
        EXPECT_EQ(probe.timeLimit, std::chrono::seconds(1)) << body;
        // Well before the script's 30 s, even on a loaded machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << body;
    }
}

TEST_F(Probe, AHelperEndedByItsOwnAlarmHadItsOwnLimit) {
    SetProbeProgram(Script("alarmed", "kill -ALRM $$"));
    const struct {
        const char* what;
        HelperRequest request;
        std::chrono::seconds limit;
    } cases[] = {
        {"a tree", ListTreeRequest(file_), ProbeTimeLimit},
        // 9 million values: 20 s and 1.8 s, rounded up.
        {"an export", ReadValuesRequest(file_, DataSetRecord(ds2_, 2, {3000, 3000})),
         std::chrono::seconds(22)},
    };
    for (const auto& c : cases) {
        HelperResult result;
        const ProbeResult probe = ProbeFile(c.request, result);
        EXPECT_EQ(probe.verdict, ProbeVerdict::TimedOut) << c.what;
        EXPECT_EQ(probe.timeLimit, c.limit) << c.what;
    }
}

TEST(HelperTimeLimit, AnExportMayTakeTimeByItsDataSetsSize) {
    using std::chrono::seconds;
    EXPECT_EQ(HelperTimeLimit(ListTreeRequest("f")), ProbeTimeLimit);
    EXPECT_EQ(HelperTimeLimit(GroupDataSetsRequest("f", 2)), ProbeTimeLimit);
    EXPECT_LT(HelperTimeLimit(ReadValuesRequest("f", DataSetRecord(3, 2, {100, 100}))),
              ProbeTimeLimit + seconds(1));
    // 10^8 values: about ten times the 1.5 s a valid read of them takes.
    const auto large = HelperTimeLimit(ReadValuesRequest("f", DataSetRecord(3, 2, {10000, 10000})));
    EXPECT_EQ(large, seconds(20 + 20));
    // Extents beyond any memory: a bounded limit, no overflow.
    const auto huge = HelperTimeLimit(
        ReadValuesRequest("f", DataSetRecord(3, 3, {2'000'000'000, 2'000'000'000, 2'000'000'000})));
    EXPECT_GT(huge, large);
    EXPECT_LE(huge, seconds(86'400) + ProbeTimeLimit);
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
    SetProbeProgram(Script("listing-its-descriptors", "ls /proc/$$/fd > '" + seen + "'\n" + ExecHelper));
    EXPECT_EQ(VerdictOn(ListTreeRequest(file_)), ProbeVerdict::Answered);
    std::vector<int> helpers;
    {
        std::ifstream in(seen);
        for (int fd; in >> fd;) helpers.push_back(fd);
    }
    EXPECT_NE(std::find(helpers.begin(), helpers.end(), AnswerDescriptor), helpers.end());
    EXPECT_EQ(std::find(helpers.begin(), helpers.end(), hostOwn), helpers.end());

    SetProbeTimeLimit(std::chrono::milliseconds(300));
    const std::string bodies[] = {ExecHelper, "kill -SEGV $$", "exec sleep 30",
                                  HelperAsChild + "\nexec sleep 30", "exit 127"};
    int n = 0;
    for (const std::string& body : bodies) {
        SetProbeProgram(Script("helper" + std::to_string(n++), body));
        for (int i = 0; i < 3; ++i) VerdictOn(ListTreeRequest(file_));
    }
    SetProbeProgram(MORVIK_PROBE_PATH);
    for (int i = 0; i < 20; ++i) {
        VerdictOn(GroupDataSetsRequest(file_, groupB_));
        VerdictOn(ReadValuesRequest(file_, DataSetRecord(ds2_, 2, {4, 3})));
    }

    EXPECT_EQ(OpenDescriptors(), before);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    ::close(hostOwn);
}

TEST_F(Probe, AHelperThatHDF4EndsLeavesNoCoreDumpBehind) {
    // Where the system writes a crashed process's core into its current
    // folder and the host may have cores written (a developer's shell), the
    // helper that HDF4 crashes on a damaged file must not leave one in the
    // folder the host was started from.
    std::string pattern;
    std::getline(std::ifstream("/proc/sys/kernel/core_pattern"), pattern);
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    if (pattern.empty() || pattern[0] == '|' || pattern[0] == '/' || core.rlim_max == 0)
        GTEST_SKIP() << "cores are not written into the current folder here";
    const std::string folder = dir_.File("started-here");
    std::filesystem::create_directory(folder);
    SetProbeProgram(
        Script("with-cores", "cd '" + folder + "' && ulimit -c \"$(ulimit -H -c)\" && " + ExecHelper));
    EXPECT_EQ(VerdictOn(ListTreeRequest(HostileFixtures + "/rank-40.hdf")), ProbeVerdict::Damaged);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(Probe, AHostWithoutStandardInputAndOutputStillHearsTheHelper) {
    // In a process of its own: the pipe then takes descriptors 0 and 1.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = file_;
    const std::size_t nodes = DoneHere(ListTreeRequest(file)).listing.nodes.size();
    EXPECT_EXIT(
        {
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            HelperResult result;
            const bool heard = ProbeFile(ListTreeRequest(file), result).verdict == ProbeVerdict::Answered;
            EndChild(heard && result.listing.nodes.size() == nodes);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Probe, AHelperThatCannotBeRunIsSaidOnceOnTheConsole) {
    // In a process of its own (the test run anew), which has not said it
    // yet: standard error holds exactly one line.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string absent = "/no/such/folder/morvik-probe";
    const struct {
        const char* what;
        std::string program;  // empty: a stand-in that exits at once
        mode_t mode;          // the stand-in's
        ProbeVerdict verdict;
        std::string line;
    } cases[] = {
        {"missing: the file is read here", absent, 0, ProbeVerdict::NoHelper,
         "^Morvik: the helper program " + absent +
             " cannot be run \\(it is not beside the library\\); results files are read without it, so a "
             "file that crashes HDF4 ends this program\\.\n$"},
        {"not executable: nothing is read", "", 0644, ProbeVerdict::Unusable,
         "^Morvik: the helper program [^\n]*/exits-at-once cannot be run \\(Permission denied\\); results "
         "files are not read\\.\n$"},
        {"started and of no use: nothing is read", "", 0755, ProbeVerdict::Unusable,
         "^Morvik: the helper program [^\n]*/exits-at-once cannot be run \\(it ends without this library's "
         "answer\\); results files are not read\\.\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                std::string program = c.program;
                if (program.empty()) {
                    program = Script("exits-at-once", "exit 0");
                    ::chmod(program.c_str(), c.mode);
                }
                SetProbeProgram(program);
                const bool both = VerdictOn(ListTreeRequest(file_)) == c.verdict &&
                                  VerdictOn(GroupDataSetsRequest(file_, groupB_)) == c.verdict;
                EndChild(both);
            },
            testing::ExitedWithCode(0), c.line);
    }
}

TEST_F(Probe, WithoutAPipeNothingIsReadNow) {
    // In a process of its own, with no descriptor left for a pipe; or with
    // standard input and output closed, where the pipe takes their numbers
    // and none is left to move its write end above the helper's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        bool closeStandard;
        const char* reason;
    } cases[] = {
        {"no pipe", false, "Too many open files"},
        {"no descriptor above the helper's", true, "Invalid argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(EndChild(NothingReadWithoutDescriptors(c.closeStandard, c.reason)),
                    testing::ExitedWithCode(0), "");
    }
}

TEST_F(Probe, AStartThatFailsIsTriedAgainOnlyWhenTheFailureMayPass) {
    // In a process of its own (the test run anew), which has said nothing on
    // the console yet: the helper is started through a stand-in that fails
    // as the system may, `failures` times before it starts it (Always: it
    // never does). Nothing is read here in any case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int Always = -1;
    const std::string notNow = "The HDF file \"" + file_ + "\" cannot be read now: ";
    const struct {
        const char* what;
        int error;
        int failures;
        int tries;         // the starts asked for
        std::string box;   // the box shown; empty: none, the tree is read
        std::string line;  // the console, as a pattern
    } cases[] = {
        {"out of processes for a moment", EAGAIN, 1, 2, "", "^$"},
        {"out of memory for a moment", ENOMEM, 3, 4, "", "^$"},
        {"out of processes", EAGAIN, Always, SpawnTries, notNow + "Resource temporarily unavailable.", "^$"},
        {"out of memory", ENOMEM, Always, SpawnTries, notNow + "Cannot allocate memory.", "^$"},
        {"refused for another reason", E2BIG, Always, 1,
         "Can't read the HDF file \"" + file_ +
             "\":\n\nThe browser's helper program " MORVIK_PROBE_PATH " cannot be run.",
         "^Morvik: the helper program [^\n]*/morvik-probe cannot be run \\(Argument list too long\\); "
         "results "
         "files are not read\\.\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                int tries = 0;
                SetHelperSpawn([&](pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                                   const posix_spawnattr_t* attributes, char* const argv[],
                                   char* const envp[]) {
                    if (++tries <= c.failures || c.failures == Always) return c.error;
                    return posix_spawn(pid, path, actions, attributes, argv, envp);
                });
                MessageRecorder boxes;
                HelperResult result;
                const auto start = std::chrono::steady_clock::now();
                const bool read = RunFileWork(ListTreeRequest(file_), nullptr, result);
                const auto took = std::chrono::steady_clock::now() - start;
                // The waits between the tries: 50 ms, then twice the one before.
                const auto waits = FirstSpawnWait * ((1 << (c.tries - 1)) - 1);
                const bool shown = c.box.empty()
                                       ? read && boxes.boxes.empty() && !result.listing.nodes.empty()
                                       : !read && boxes.boxes.size() == 1 &&
                                             boxes.boxes[0].text.toStdString() == c.box &&
                                             result.listing.nodes.empty();
                EndChild(tries == c.tries && shown && took >= waits &&
                         took < waits + std::chrono::seconds(4));
            },
            testing::ExitedWithCode(0), c.line);
    }
}

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat;
        std::getline(std::ifstream(entry.path() / "stat"), stat);
        // PID (COMMAND) STATE PPID ...; the command may hold blanks and parentheses.
        std::istringstream after(stat.substr(stat.rfind(')') + 1));
        std::string state;
        pid_t ppid = 0;
        if (after >> state >> ppid && ppid == parent) children.push_back(std::stoi(name));
    }
    return children;
}

// True when the process has the file open.
bool HoldsFile(pid_t pid, const std::string& file) {
    std::error_code gone;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", gone)) {
        std::error_code closed;
        if (std::filesystem::read_symlink(entry.path(), closed) == std::filesystem::canonical(file))
            return true;
    }
    return false;
}

// Polls `condition` until it holds, for at most `ceiling`; whether it held.
bool AwaitEvent(const std::function<bool()>& condition, std::chrono::milliseconds ceiling) {
    const auto deadline = std::chrono::steady_clock::now() + ceiling;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(Probe, AHelperStuckOnAFileEndsWithItsHost) {
    // HDF4 never returns from opening the file. This process stands in for
    // whatever adopts the helper once its host is gone, and so can wait for it.
    const std::string file = HostileFixtures + "/helper-endless-loop.hdf";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t host = ::fork();
    if (host == 0) {
        HelperResult result;
        ProbeFile(ListTreeRequest(file), result);
        ::_exit(0);
    }
    ASSERT_GT(host, 0);
    // The helper, once it has the file open (and HDF4 is in its loop).
    pid_t helper = 0;
    AwaitEvent(
        [&] {
            for (const pid_t child : ChildrenOf(host))
                if (HoldsFile(child, file)) helper = child;
            return helper != 0;
        },
        std::chrono::seconds(30));
    ::kill(host, SIGKILL);
    ::waitpid(host, nullptr, 0);

    int status = 0;
    const bool gone = helper != 0 && AwaitEvent([&] { return ::waitpid(helper, &status, WNOHANG) == helper; },
                                                std::chrono::seconds(30));
    if (helper != 0 && !gone) {
        ::kill(helper, SIGKILL);
        ::waitpid(helper, nullptr, 0);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_NE(helper, 0) << "the host started no helper on the file";
    ASSERT_TRUE(gone) << "the helper outlived its host";
    // Ended by the signal it asked for.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace
