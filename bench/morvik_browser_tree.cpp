// Morvik's entry point on large results files, beside a plain program that
// walks the same groups and data sets with the same HDF4 calls and does
// nothing else. Files: 50, 150 and 250 groups of 20 data sets (1,000, 3,000
// and 5,000, the most the SD interface holds in one file), two attributes per
// data set. The entry point runs with its helper program (morvik-probe, which
// reads the file in a process of its own and hands the tree back) and
// without it (the file read in this process). The counter peak_rss_MB is the process's peak resident memory
// so far: run one benchmark per process (--benchmark_filter) to read it alone; window_heap_MB is the heap
// that one browser window holds while it lives.

#include "morvik.h"
#include "window/FileProbe.h"

#include <benchmark/benchmark.h>
#include <hdf/mfhdf.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int DataSetsPerGroup = 20;

std::string BenchDirectory() {
    static const std::string dir = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("morvik-bench"));
        QDir().mkpath(path);
        return path.toStdString();
    }();
    return dir;
}

// A results file of `groups` lone groups with 20 data sets each.
const std::string& ResultsFile(int groups) {
    static std::map<int, std::string> files;
    auto found = files.find(groups);
    if (found != files.end()) return found->second;

    const std::string path = BenchDirectory() + "/results-" + std::to_string(groups) + ".hdf";
    const int32 fileId = Hopen(path.c_str(), DFACC_CREATE, 0);
    Vstart(fileId);
    const int32 sdId = SDstart(path.c_str(), DFACC_WRITE);
    int32 extent = 4;
    const float32 data[4] = {1, 2, 3, 4};
    int32 start = 0;
    for (int g = 0; g < groups; ++g) {
        const int32 group = Vattach(fileId, -1, "w");
        const std::string groupName = "Property " + std::to_string(g);
        Vsetname(group, groupName.c_str());
        for (int d = 0; d < DataSetsPerGroup; ++d) {
            char name[32];
            std::snprintf(name, sizeof name, "Property %d_%3d", g, d + 1);
            const int32 sds = SDcreate(sdId, name, DFNT_FLOAT32, 1, &extent);
            SDwritedata(sds, &start, nullptr, &extent, const_cast<float32*>(data));
            const float32 maximum = 4;
            SDsetattr(sds, "Name", DFNT_CHAR8, static_cast<int32>(std::strlen(name)), name);
            SDsetattr(sds, "Maximum", DFNT_FLOAT32, 1, &maximum);
            Vaddtagref(group, DFTAG_NDG, SDidtoref(sds));
            SDendaccess(sds);
        }
        Vdetach(group);
    }
    SDend(sdId);
    Vend(fileId);
    Hclose(fileId);
    return files.emplace(groups, path).first->second;
}

// Heap memory in use, in MB.
double HeapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The same HDF4 calls as the browser's tree walk, and nothing else.
std::size_t PlainWalk(const std::string& path) {
    std::size_t visited = 0;
    const int32 fileId = Hopen(path.c_str(), DFACC_READ, 0);
    Vstart(fileId);
    const int32 sdId = SDstart(path.c_str(), DFACC_READ);
    const int32 count = Vlone(fileId, nullptr, 0);
    std::vector<int32> lone(static_cast<std::size_t>(count));
    const int32 listed = Vlone(fileId, lone.data(), count);
    char name[H4_MAX_NC_NAME + 1];
    for (int32 i = 0; i + 1 < listed; ++i) {
        const int32 group = Vattach(fileId, lone[i], "r");
        uint16 length = 0;
        Vgetnamelen(group, &length);
        std::string groupName(length + 1u, '\0');
        Vgetname(group, groupName.data());
        const intn attrs = Vnattrs(group);
        benchmark::DoNotOptimize(attrs);
        const int32 members = Vntagrefs(group);
        std::vector<int32> tags(static_cast<std::size_t>(members)), refs(static_cast<std::size_t>(members));
        Vgettagrefs(group, tags.data(), refs.data(), members);
        for (int32 m = 0; m < members; ++m) {
            if (tags[m] != DFTAG_NDG) continue;
            const int32 sds = SDselect(sdId, SDreftoindex(sdId, refs[m]));
            int32 rank = 0, type = 0, nattrs = 0;
            int32 dims[H4_MAX_VAR_DIMS];
            SDgetinfo(sds, name, &rank, dims, &type, &nattrs);
            for (int32 k = 0; k < nattrs && k < 20; ++k) {
                int32 attrType = 0, attrCount = 0;
                SDattrinfo(sds, k, name, &attrType, &attrCount);
                std::vector<char> values(static_cast<std::size_t>(attrCount) * 4);
                SDreadattr(sds, k, values.data());
            }
            SDendaccess(sds);
            ++visited;
        }
        Vdetach(group);
    }
    SDend(sdId);
    Vend(fileId);
    Hclose(fileId);
    return visited;
}

void BM_PlainWalk(benchmark::State& state) {
    const std::string& path = ResultsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PlainWalk(path));
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

QWidget* OpenBrowser(const std::string& path, QWidget* hostWindow) {
    static const std::string title1 = "Benchmark", title2 = "Results";
    return Morvik(&hostWindow, &hostWindow, path.data(), static_cast<std::int32_t>(path.size()),
                  title1.data(), static_cast<std::int32_t>(title1.size()), title2.data(),
                  static_cast<std::int32_t>(title2.size()));
}

// The entry point with its helper (the one built beside the library) or
// without it (none found: the file is read in this process).
void UseHelper(bool helper) {
    morvik::SetProbeProgram(helper ? MORVIK_PROBE_PATH : "/nonexistent/morvik-probe");
}

void BM_EntryPoint(benchmark::State& state) {
    const std::string& path = ResultsFile(static_cast<int>(state.range(0)));
    UseHelper(state.range(1) != 0);
    QWidget hostWindow;
    double windowMB = 0;
    for (auto _ : state) {
        const double before = HeapInUseMB();
        QWidget* window = OpenBrowser(path, &hostWindow);
        if (!window) {
            state.SkipWithError("no browser window");
            break;
        }
        state.PauseTiming();
        windowMB = HeapInUseMB() - before;
        delete window;
        state.ResumeTiming();
    }
    state.counters["window_heap_MB"] = windowMB;
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

// Both in every iteration, so that a busy machine slows both alike: the
// iteration time is the entry point's, the counter ratio is entry / walk.
// The walk reads the file first, so both find it in the page cache.
void BM_EntryPointOverPlainWalk(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& path = ResultsFile(static_cast<int>(state.range(0)));
    UseHelper(state.range(1) != 0);
    QWidget hostWindow;
    double entrySeconds = 0, walkSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(PlainWalk(path));
        const auto t1 = Clock::now();
        QWidget* window = OpenBrowser(path, &hostWindow);
        const auto t2 = Clock::now();
        if (!window) {
            state.SkipWithError("no browser window");
            break;
        }
        delete window;
        const double walk = std::chrono::duration<double>(t1 - t0).count();
        const double entry = std::chrono::duration<double>(t2 - t1).count();
        walkSeconds += walk;
        entrySeconds += entry;
        state.SetIterationTime(entry);
    }
    state.counters["walk_ms"] = 1000.0 * walkSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = entrySeconds / walkSeconds;
}

BENCHMARK(BM_PlainWalk)->Arg(50)->Arg(150)->Arg(250)->Unit(benchmark::kMillisecond);
// Arguments: groups of 20 data sets; 1 with the helper, 0 without.
BENCHMARK(BM_EntryPoint)
    ->ArgNames({"groups", "helper"})
    ->ArgsProduct({{50, 150, 250}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryPointOverPlainWalk)
    ->ArgNames({"groups", "helper"})
    ->ArgsProduct({{50, 150, 250}, {1, 0}})
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
