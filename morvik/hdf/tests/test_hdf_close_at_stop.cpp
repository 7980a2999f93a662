// A fatal stop that ends the process closes every results file that the
// process opened for writing and still holds open, after its stop text and
// whatever the stop: everything written before it reads back whole, with
// HDF4's own calls and with hdp. The stop keeps its text and exit status.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "base/ComputeTime.h"
#include "base/EnterData.h"
#include "base/EnterDataLookups.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ReferenceNumberChecks.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::CommandOutput;
using morvik::test::HDFToolsPresent;
using morvik::test::MemberDataSetNames;
using morvik::test::MemberGroupNames;
using morvik::test::OnlyGroup;
using morvik::test::OpenInstance;
using morvik::test::StoredDataSet;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::TextOf;
using morvik::test::ValueOf;
using morvik::test::WriteScalar;

class CloseAtStopDeathTest : public morvik::test::ResultsFileTest {};

// The field "Field" at the instants from..to: a one-dimensional data set S<n>
// that holds n at instant n.
void WriteField(T_HDFOutput* obj, int from, int to) {
    for (int n = from; n <= to; ++n) WriteScalar(obj, 1, n, "Field");
}

// A particle cloud of no particles at instant 1, in its cloud group: HDF4
// cannot write a data set of extent 0, and WriteSDS1D stops while the cloud
// writer holds the write lock.
void WriteEmptyCloud(T_HDFOutput* obj) {
    const std::vector<std::string> names{"depth"}, units{"m"};
    HDFWriteParticleCloud(obj, BoundedArray<float, 2>({1, 1}, {0, 1}), names, units, 1, true, 0, "Cloud");
}

// A one-dimensional field whose window is empty (IUB below ILB).
void WriteEmptyWindow(T_HDFOutput* obj) {
    HDFSetCurrentItem(
        obj, {.VGName = "Window", .VGClass = "Scalar", .Instant = 1, .SDSName = "Empty", .ILB = 1, .IUB = 0});
    HDFWriteScalar1D(obj, BoundedArray<float, 1>({1}, {0}));
}

// The keyword reader's stop: a keyword looked up on a line that ends with
// its delimiter. The reader's logs go to the folder given.
void StopInKeywordReader(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) std::exit(2);
    std::ofstream("keywords.dat") << "DT : 5\nDX :\n";
    T_EnterData* data = nullptr;
    ConstructEnterData1("keywords.dat", data);
    std::int32_t value = 0, flag = 0;
    GetData(value, data, flag, {.Keyword = "DX"});
}

const std::string KeywordReaderStop =
    "\n Found : at the end of line.\nSubroutine ScanLine; Module ModuleEnterData. ERR01.\n";
const std::string CloseFailed = " istat error - HDFCloseFile - ModuleHDFOutPut - Error 3\n";

// The values of each data set as hdp prints them, by name.
std::map<std::string, std::string> DataByHdp(const std::string& path) {
    std::map<std::string, std::string> data;
    const std::string dump = CommandOutput("hdp dumpsds '" + path + "'");
    const std::string nameMark = "Variable Name = ", dataMark = "Data :";
    for (std::size_t at = dump.find(nameMark); at != std::string::npos;) {
        const std::size_t nameEnd = dump.find('\n', at);
        const std::string name = dump.substr(at + nameMark.size(), nameEnd - at - nameMark.size());
        const std::size_t next = dump.find(nameMark, nameEnd);
        const std::size_t values = dump.find(dataMark, nameEnd);
        std::string words;
        if (values < next) {
            std::istringstream text(dump.substr(values + dataMark.size(), next - values - dataMark.size()));
            for (std::string word; text >> word;) words += (words.empty() ? "" : " ") + word;
        }
        data[name] = words;
        at = next;
    }
    return data;
}

// The file holds the field at the instants 0..instants-1 whole: each data
// set S<n> with its values and attributes, all in the group "Field", whose
// attributes count and span them; hdp finds the same data sets and values.
void ExpectFieldWhole(const std::string& path, int instants) {
    SCOPED_TRACE(path);
    const StoredResults stored(path);
    const StoredGroup field = OnlyGroup(stored, "Field");
    std::vector<std::string> names;
    for (int n = 0; n < instants; ++n) names.push_back("S" + std::to_string(n));
    EXPECT_EQ(MemberDataSetNames(stored, field), names);
    EXPECT_EQ(ValueOf(field, "NumeroInstantes"), instants);
    EXPECT_EQ(ValueOf(field, "Minimum"), 0);
    EXPECT_EQ(ValueOf(field, "Maximum"), instants - 1);
    std::map<std::string, StoredDataSet> sets;
    for (StoredDataSet& set : stored.DataSets()) sets[set.name] = std::move(set);
    for (int n = 0; n < instants; ++n) {
        const StoredDataSet& set = sets[names[n]];
        const auto value = static_cast<float>(n);
        EXPECT_EQ(set.extents, std::vector<int32>{2}) << names[n];
        EXPECT_EQ(set.values, std::vector<float>(2, value)) << names[n];
        EXPECT_EQ(TextOf(set, "Name"), names[n]);
        EXPECT_EQ(ValueOf(set, "Maximum"), value) << names[n];
        EXPECT_EQ(ValueOf(set, "Minimum"), value) << names[n];
        EXPECT_EQ(ValueOf(set, "Media"), value) << names[n];
        EXPECT_EQ(TextOf(set, "Units"), "m") << names[n];
    }
    if (HDFToolsPresent()) {
        const std::map<std::string, std::string> byHdp = DataByHdp(path);
        for (int n = 0; n < instants; ++n) {
            const std::string value = std::to_string(n) + ".000000";
            EXPECT_EQ(byHdp.contains(names[n]) ? byHdp.at(names[n]) : "not listed", value + " " + value)
                << names[n] << " by hdp";
        }
    }
}

// The cloud group and its instant's group, made before the data set that
// failed, are in the file; the instant's group holds nothing.
void ExpectEmptyCloudGroups(const std::string& path) {
    const StoredResults stored(path);
    const StoredGroup cloud = OnlyGroup(stored, "Cloud");
    EXPECT_EQ(cloud.groupClass, "ParticleTrajectory");
    EXPECT_EQ(MemberGroupNames(stored, cloud), std::vector<std::string>{"Instante   1"});
    EXPECT_TRUE(OnlyGroup(stored, "Instante   1").members.empty());
}

// A run that writes results files until a stop ends it, and what the files
// hold afterwards. The run's files are a.hdf and b.hdf of the test's folder;
// `earlier` opens and closes a.hdf before the run, in the test's process.
struct StopCase {
    const char* name;
    std::function<void(const std::string& a)> earlier;
    std::function<void(const std::string& a, const std::string& b, const std::string& folder)> run;
    std::string console;
    std::function<void(const std::string& a, const std::string& b)> check;
};

TEST_F(CloseAtStopDeathTest, EveryFileOpenForWritingIsClosedAfterTheStopText) {
    const std::vector<StopCase> cases{
        {"a new file, then a cloud of no particles", nullptr,
         [](const std::string& a, const std::string&, const std::string&) {
             OpenInstance file(a, HDFAccessCreate);
             WriteField(file.obj, 0, 2);
             WriteEmptyCloud(file.obj);
         },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1\n",
         [](const std::string& a, const std::string&) {
             ExpectFieldWhole(a, 3);
             ExpectEmptyCloudGroups(a);
         }},
        {"a new file, then a field of an empty window", nullptr,
         [](const std::string& a, const std::string&, const std::string&) {
             OpenInstance file(a, HDFAccessCreate);
             WriteField(file.obj, 0, 2);
             WriteEmptyWindow(file.obj);
         },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1\n",
         [](const std::string& a, const std::string&) {
             ExpectFieldWhole(a, 3);
             EXPECT_TRUE(StoredResults(a).GroupsNamed("Window").empty());
         }},
        // What the earlier opening wrote survives, and so does what this one
        // writes; the count of instants holds them all.
        {"a file opened to add, then a cloud of no particles",
         [](const std::string& a) {
             OpenInstance file(a, HDFAccessCreate);
             WriteField(file.obj, 0, 1);
         },
         [](const std::string& a, const std::string&, const std::string&) {
             OpenInstance file(a, HDFAccessReadWrite);
             WriteField(file.obj, 2, 4);
             WriteEmptyCloud(file.obj);
         },
         "istat error - WriteSDS1D - ModuleHDFOutPut - Error 1\n",
         [](const std::string& a, const std::string&) {
             ExpectFieldWhole(a, 5);
             ExpectEmptyCloudGroups(a);
         }},
        {"two files, then the keyword reader's stop", nullptr,
         [](const std::string& a, const std::string& b, const std::string& folder) {
             OpenInstance first(a, HDFAccessCreate), second(b, HDFAccessCreate);
             WriteField(first.obj, 0, 2);
             WriteField(second.obj, 0, 1);
             StopInKeywordReader(folder);
         },
         KeywordReaderStop,
         [](const std::string& a, const std::string& b) {
             ExpectFieldWhole(a, 3);
             ExpectFieldWhole(b, 2);
         }},
        // An element left open keeps HDF4 from closing the first file: its
        // close says so, and the second file closes all the same.
        {"two files, the first of which cannot close, then the time module's stop", nullptr,
         [](const std::string& a, const std::string& b, const std::string&) {
             OpenInstance first(a, HDFAccessCreate), second(b, HDFAccessCreate);
             WriteField(first.obj, 0, 1);
             WriteField(second.obj, 0, 2);
             Hstartread(first.obj->FileID, DFTAG_VERSION, 1);
             GetComputeTimeLimits(nullptr, nullptr, nullptr);
         },
         "Sub. GetComputeTimeLimits - ModuleTime -  Error01\n" + CloseFailed,
         [](const std::string&, const std::string& b) { ExpectFieldWhole(b, 3); }},
        // The module's own close of the first file stops half-way: the stop
        // does not close it again, and closes the second.
        {"two files, then a close that stops half-way", nullptr,
         [](const std::string& a, const std::string& b, const std::string&) {
             OpenInstance first(a, HDFAccessCreate), second(b, HDFAccessCreate);
             WriteField(first.obj, 0, 1);
             WriteField(second.obj, 0, 2);
             Hstartread(first.obj->FileID, DFTAG_VERSION, 1);
             first.Close();
         },
         "istat error - HDFCloseFile - ModuleHDFOutPut - Error 3\n",
         [](const std::string&, const std::string& b) { ExpectFieldWhole(b, 3); }},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = Path("a.hdf"), b = Path("b.hdf"), folder = scratch_.Path().string();
        if (c.earlier) c.earlier(a);
        EXPECT_MORVIK_STOP(
            {
                c.run(a, b, folder);
                std::exit(0);
            },
            c.console);
        c.check(a, b);
        std::remove(a.c_str());
        std::remove(b.c_str());
    }
}

// A forked child that stops closes the file it opened itself and leaves
// its parent's alone: hdp, which reads the file on disk, finds nothing in
// it while the parent holds it open, and the parent goes on writing it and
// closes it whole.
TEST_F(CloseAtStopDeathTest, AForkedChildClosesOnlyTheFilesItOpened) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");  // the death test's child is a fork of this process
    const std::string parent = Path("parent.hdf"), child = Path("child.hdf");
    OpenInstance file(parent, HDFAccessCreate);
    WriteField(file.obj, 0, 1);
    EXPECT_MORVIK_STOP(
        {
            OpenInstance own(child, HDFAccessCreate);
            WriteField(own.obj, 0, 2);
            StopProgram("the child's stop");
        },
        "the child's stop\n");
    GTEST_FLAG_SET(death_test_style, style);
    if (HDFToolsPresent()) {
        EXPECT_EQ(DataByHdp(parent), (std::map<std::string, std::string>{}));
    }
    ExpectFieldWhole(child, 3);
    WriteField(file.obj, 2, 3);
    file.Close();
    ExpectFieldWhole(parent, 4);
}

}  // namespace
