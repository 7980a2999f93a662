// Reading the data file into the image, and one block replacement (with its
// re-read) on a 30,000-line file, each beside a plain read (and write) of the
// same bytes. After the runs the ratios are printed.
#include "BenchSupport.h"
#include "BenchmarkRatios.h"
#include "SelvaneBlockKeywords.h"
#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace selvane;

// Every generated line comes from ModuleDataHandler_BuildKeywordLine, so the bench files hold
// lines in that function's format rather than a hand-written one.
std::string keywordLine(const std::string& keyword, const std::string& value) {
    return ModuleDataHandler_BuildKeywordLine(keyword, value);
}

// One block of the size the block writer produces for a property with every
// process switched on (51 lines).
std::vector<std::string> blockLines(const std::string& name) {
    // Line count: the two lines here, 11 before, one per bench::ProcessKeywords entry, 5 after and
    // the end tag, which is 19 plus the process keywords.
    std::vector<std::string> lines = {"<beginproperty>", keywordLine("NAME", name)};
    const char* const before[] = {"UNITS",
                                  "DESCRIPTION",
                                  "IS_COEF",
                                  "PARTICULATE",
                                  "SPM",
                                  "MIN_VALUE",
                                  "OLD",
                                  "INITIALIZATION_METHOD",
                                  "DEFAULTVALUE",
                                  "BOUNDARY_INITIALIZATION",
                                  "DEFAULTBOUNDARY"};
    const char* const after[] = {"TIME_SERIE", "BOX_TIME_SERIE", "OUTPUT_HDF", "STATISTICS",
                                 "STATISTICS_FILE"};
    // Every keyword gets the same value, so blocks differ only in their NAME line.
    for (const char* keyword : before) lines.push_back(keywordLine(keyword, ".006"));
    for (const char* keyword : bench::ProcessKeywords) lines.push_back(keywordLine(keyword, ".006"));
    for (const char* keyword : after) lines.push_back(keywordLine(keyword, ".006"));
    lines.push_back("<endproperty>");
    return lines;
}

// A file in the form the rewrites leave: global lines, then every block after
// an empty line, and an empty line at the end. The globals fill the file up
// to the number of lines asked for.
std::string dataFileBytes(int blocks, int totalLines) {
    std::vector<std::string> body;
    // Each block is preceded by an empty line, as the rewrites leave them.
    for (int b = 0; b < blocks; ++b) {
        body.emplace_back();
        // The modulo wraps the index, so asking for more blocks than the catalogue holds repeats
        // names.
        const auto lines = blockLines(std::string(PropertyCatalogueNames()[b % PropertyCatalogueSize]));
        body.insert(body.end(), lines.begin(), lines.end());
    }
    // The trailing empty line closes the last block the way the rewrites leave the file.
    body.emplace_back();
    std::string bytes;
    // The globals make up the difference up to totalLines, and at least one is always written.
    // Example: a body of 2,289 lines (44 blocks of 51 lines plus 45 empty lines) with 30,000 asked
    // gives 27,711 globals, and 0 asked still gives 1.
    const int globals = std::max(1, totalLines - int(body.size()));
    // Each global has its own keyword, GLOBAL_0, GLOBAL_1 and so on, so no two lines repeat.
    for (int g = 0; g < globals; ++g) bytes += keywordLine("GLOBAL_" + std::to_string(g), "3600") + "\n";
    for (const auto& line : body) bytes += line + "\n";
    return bytes;
}

struct BenchFile {
    std::filesystem::path path;
    std::string bytes;
};

BenchFile makeFile(const std::string& name, int blocks, int totalLines) {
    // All files go into one temporary folder, which main removes after the runs.
    const auto folder = std::filesystem::temp_directory_path() / "selvane_datafile_bench";
    std::filesystem::create_directories(folder);
    BenchFile file{folder / name, dataFileBytes(blocks, totalLines)};
    // Binary mode keeps the bytes as built, and trunc replaces whatever file an earlier run left.
    std::ofstream(file.path, std::ios::binary | std::ios::trunc) << file.bytes;
    return file;
}

void plainWrite(const std::filesystem::path& path, const std::string& bytes) {
    // The baseline writes with the same open mode as makeFile.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void readImage(benchmark::State& state, int blocks, int lines) {
    const BenchFile file = makeFile("read.dat", blocks, lines);
    // The file is made and named before the loop, so only OpenWaterPropertiesFile is timed. Its
    // flag goes to DoNotOptimize so the call cannot be dropped.
    ModuleProperty_SetDataFilePath(file.path.string());
    for (auto _ : state) {
        bool ok = false;
        OpenWaterPropertiesFile(ok);
        benchmark::DoNotOptimize(ok);
    }
    // After the runs, the last read must have found one property per generated block; otherwise
    // the results are marked as an error.
    if (ModuleDataHandler_GetPropertyCount() != blocks) state.SkipWithError("wrong block count");
}

void plainReadOnly(benchmark::State& state, int blocks, int lines) {
    const BenchFile file = makeFile("plain.dat", blocks, lines);
    for (auto _ : state) benchmark::DoNotOptimize(bench::FileBytes(file.path));
}

// With 0 lines asked, the file is the 44 blocks plus the single global line.
void BM_ReadImage_44Blocks(benchmark::State& state) { readImage(state, 44, 0); }
void BM_PlainRead_44Blocks(benchmark::State& state) { plainReadOnly(state, 44, 0); }
void BM_ReadImage_30000Lines(benchmark::State& state) { readImage(state, 44, 30000); }
void BM_PlainRead_30000Lines(benchmark::State& state) { plainReadOnly(state, 44, 30000); }

void BM_ReplaceBlock_30000Lines(benchmark::State& state) {
    const BenchFile file = makeFile("replace.dat", 44, 30000);
    ModuleProperty_SetDataFilePath(file.path.string());
    bool ok = false;
    // The file is read once, untimed, so the image exists before the first replacement.
    OpenWaterPropertiesFile(ok);
    // The replacement is built with blockLines, like every generated block, so the check below
    // expects the image to stay at 30,000 lines after each replacement.
    const std::vector<std::string> block = blockLines("temperature");
    for (auto _ : state) ModuleDataHandler_ReplacePropertyBlock("temperature", block);
    if (ModuleDataHandler_Image().FileLines.size() != 30000) state.SkipWithError("wrong line count");
}

void BM_PlainReadWrite_30000Lines(benchmark::State& state) {
    const BenchFile file = makeFile("plainrw.dat", 44, 30000);
    // FileBytes runs as an argument, before plainWrite opens and truncates the file, so each pass
    // reads the whole file and then writes it back.
    for (auto _ : state) plainWrite(file.path, bench::FileBytes(file.path));
}

// Disk writes vary from run to run: the ratios use the median of five.
#define SELVANE_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
SELVANE_BENCH(BM_ReadImage_44Blocks);
SELVANE_BENCH(BM_PlainRead_44Blocks);
SELVANE_BENCH(BM_ReadImage_30000Lines);
SELVANE_BENCH(BM_PlainRead_30000Lines);
SELVANE_BENCH(BM_ReplaceBlock_30000Lines);
SELVANE_BENCH(BM_PlainReadWrite_30000Lines);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    // The reporter keeps each benchmark's results so the ratios can be printed once every run is
    // over.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios to the plain library calls on the same bytes:\n");
    // Each label names the benchmark pair in its order, first over second.
    reporter.printRatio("read 44 blocks into the image / plain read", "BM_ReadImage_44Blocks",
                        "BM_PlainRead_44Blocks");
    reporter.printRatio("read 30,000 lines into the image / plain read", "BM_ReadImage_30000Lines",
                        "BM_PlainRead_30000Lines");
    reporter.printRatio("replace block + re-read / plain read + write (target 4x)",
                        "BM_ReplaceBlock_30000Lines", "BM_PlainReadWrite_30000Lines");
    // Removes the folder with every file the benchmarks made.
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "selvane_datafile_bench");
    benchmark::Shutdown();
    return 0;
}
