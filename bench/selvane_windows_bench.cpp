// One OK of the global time-series window and of the radiation dialog on a
// data file of 44 property blocks, beside a plain rewrite of the same file
// (and a plain read + write per keyword the OK sets). Every OK rewrites the
// whole file and reads it back once for each keyword it sets, so the time
// grows with the keyword count; the ratios are printed after the runs.
#include "BenchSupport.h"
#include "BenchmarkRatios.h"
#include "MessageRecorder.h"
#include "SelvaneBlockKeywords.h"
#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"
#include "windows/frmGlobalTimeSeries.h"
#include "windows/frmRadiationParameters.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace selvane;

// Keywords each OK below sets (none of its removals finds a line).
constexpr int TimeSeriesKeywordsSet = 5;
constexpr int RadiationKeywordsSet = 6;

std::string keywordLine(const std::string& keyword, const std::string& value) {
    return ModuleDataHandler_BuildKeywordLine(keyword, value);
}

// 44 blocks of the size the block writer produces with every process on,
// each asking for time series, HDF output and box time series, after the
// global lines of both windows.
std::string dataFileBytes() {
    const std::vector<std::pair<const char*, const char*>> globals = {
        {"DT_OUTPUT_TIME", "3600"},
        {"OUTPUT_TIME", "0    3600"},
        {"BOXFLUXES", "boxes.dat"},
        {"BOXFLUXESHDFFILE", "WaterPropertiesBoxes.hdf"},
        {"BOXWQRATES", "1"},
        {"LW_EXTINCTION_TYPE", "1"},
        {"LW_EXTINCTION_COEF", ".3333333"},
        {"LW_PERCENTAGE", ".4"},
        {"SW_EXTINCTION_TYPE", "1"},
        {"SW_EXTINCTION_COEF", ".05"},
        {"SW_PERCENTAGE", ".6"},
        {"REFERENCE_DENSITY", "1027"},
        {"DENSITY_METHOD", "2"}};
    std::string bytes;
    for (const auto& [keyword, value] : globals) bytes += keywordLine(keyword, value) + "\n";
    bytes += "\n";
    const char* const before[] = {"UNITS",       "DESCRIPTION", "IS_COEF", "PARTICULATE",
                                  "SPM",         "MIN_VALUE",   "OLD",     "INITIALIZATION_METHOD",
                                  "DEFAULTVALUE"};
    const char* const after[] = {"STATISTICS", "STATISTICS_FILE"};
    for (int b = 0; b < PropertyCatalogueSize; ++b) {
        bytes += "<beginproperty>\n";
        bytes += keywordLine("NAME", std::string(PropertyCatalogueNames()[b])) + "\n";
        for (const char* keyword : before) bytes += keywordLine(keyword, ".006") + "\n";
        for (const char* keyword : bench::ProcessKeywords) bytes += keywordLine(keyword, ".006") + "\n";
        for (const char* keyword : after) bytes += keywordLine(keyword, ".006") + "\n";
        for (const char* keyword : {"TIME_SERIE", "BOX_TIME_SERIE", "OUTPUT_HDF"})
            bytes += keywordLine(keyword, "1") + "\n";
        bytes += "<endproperty>\n\n";
    }
    return bytes;
}

std::filesystem::path benchFolder() { return bench::TemporaryFolder("selvane_windows_bench"); }

std::filesystem::path makeFile(const std::string& name, const std::string& bytes) {
    const auto path = benchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// Presses OK of a window built (untimed) for every iteration; only the OK,
// with its rewrites and re-reads, is timed.
template <class Window>
void okOfWindow(benchmark::State& state, const char* okButton, bool readFirst) {
    const std::string bytes = dataFileBytes();
    const auto path = makeFile("window.dat", bytes);
    ModuleProperty_SetDataFilePath(path.string());
    test::MessageRecorder messages;
    for (auto _ : state) {
        state.PauseTiming();
        if (readFirst)
            ModuleDataHandler_ReReadUntilClean();  // the radiation dialog reads the image as last read
        auto window = std::make_unique<Window>();
        auto* ok = window->template findChild<QPushButton*>(okButton);
        state.ResumeTiming();
        ok->click();
        benchmark::DoNotOptimize(window->result());
    }
    if (!messages.messages.empty()) state.SkipWithError(messages.messages.front().text.c_str());
    if (ModuleDataHandler_GetPropertyCount() != PropertyCatalogueSize)
        state.SkipWithError("the file lost blocks");
}

void BM_TimeSeriesOK_44Blocks(benchmark::State& state) {
    okOfWindow<frmGlobalTimeSeries>(state, "cmdOk", false);
}
void BM_RadiationOK_44Blocks(benchmark::State& state) {
    okOfWindow<frmRadiationParameters>(state, "cmdOK", true);
}

void BM_PlainRewrite_44Blocks(benchmark::State& state) {
    const std::string bytes = dataFileBytes();
    const auto path = makeFile("plain.dat", bytes);
    for (auto _ : state) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void BM_PlainReadWrite_44Blocks(benchmark::State& state) {
    const auto path = makeFile("plainrw.dat", dataFileBytes());
    for (auto _ : state) {
        const std::string bytes = bench::FileBytes(path);  // read before the open truncates the file
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
}

#define SELVANE_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
SELVANE_BENCH(BM_TimeSeriesOK_44Blocks);
SELVANE_BENCH(BM_RadiationOK_44Blocks);
SELVANE_BENCH(BM_PlainRewrite_44Blocks);
SELVANE_BENCH(BM_PlainReadWrite_44Blocks);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios on a data file of 44 blocks (medians of five runs):\n");
    reporter.printRatio("time-series OK (5 keywords set) / plain rewrite", "BM_TimeSeriesOK_44Blocks",
                        "BM_PlainRewrite_44Blocks");
    reporter.printRatio("radiation OK (6 keywords set) / plain rewrite", "BM_RadiationOK_44Blocks",
                        "BM_PlainRewrite_44Blocks");
    reporter.printRatio("time-series OK / 5 x plain read + write", "BM_TimeSeriesOK_44Blocks",
                        "BM_PlainReadWrite_44Blocks", TimeSeriesKeywordsSet);
    reporter.printRatio("radiation OK / 6 x plain read + write", "BM_RadiationOK_44Blocks",
                        "BM_PlainReadWrite_44Blocks", RadiationKeywordsSet);
    std::filesystem::remove_all(benchFolder());
    benchmark::Shutdown();
    return 0;
}
