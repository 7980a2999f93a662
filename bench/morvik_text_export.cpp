// The browser's text export of a 2D data set of 2,000 x 2,000 float32 values
// (ExportDataSet, as "Export..." runs it: its helper program reads the values
// in a process of its own and hands them over, this process writes the file),
// beside the same export read in this process (the library's way when the
// helper cannot be run), beside a plain in-process loop that does the same
// work with the library calls alone (SDreaddata, the same free-format routine
// for each value, one buffered write of the whole file), and beside HDF4's own
// dumper (`hdp dumpsds -d`, the data set's values to a file). The plain loop's
// file must be the export's byte for byte. BM_Ratios runs them all in every
// iteration, so that a busy machine slows them alike, each in every place of
// the order in turn, and reports values per second and export / plain
// (through the helper), in_process / plain and hdp / export.

#include <benchmark/benchmark.h>
#include <hdf/mfhdf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "base/FixedText.h"
#include "base/KeywordLineWriters.h"
#include "base/RunTimeFreeFormat.h"
#include "window/FileProbe.h"
#include "window/TextExport.h"

namespace {

using bench::FileBytes;
using bench::MorvikBenchFile;
using bench::SecondsOf;
using bench::SetItemsPerSecond;

constexpr int32 Extent = 2000;  // both dimensions
constexpr std::size_t ValueCount = std::size_t{Extent} * Extent;
const char* const DataSetName = "Salinity_00001";

// The results file with the data set; its reference.
int32 ResultsFile(const std::string& path) {
    static int32 ref = [&] {
        const int32 sd = SDstart(path.c_str(), DFACC_CREATE);
        int32 dims[2] = {Extent, Extent};
        const int32 sds = SDcreate(sd, DataSetName, DFNT_FLOAT32, 2, dims);
        std::vector<float32> values(ValueCount);
        for (std::size_t n = 0; n < ValueCount; ++n) {
            const double a = static_cast<double>(n / Extent), b = static_cast<double>(n % Extent);
            values[n] = static_cast<float32>(35.0 + 3.0 * std::sin(a * 0.013) * std::cos(b * 0.007));
            if (n % 97 == 0) values[n] = static_cast<float32>(1e-5 * b);  // some take the exponent form
        }
        int32 start[2] = {0, 0};
        SDwritedata(sds, start, nullptr, dims, values.data());
        const int32 result = SDidtoref(sds);
        SDendaccess(sds);
        SDend(sd);
        return result;
    }();
    return ref;
}

morvik::T_HDFItem Item(const std::string& path, int32 ref) {
    morvik::T_HDFItem item{};
    std::memset(&item, ' ', sizeof item);
    morvik::SetFieldText(item.FileName, path);
    morvik::SetFieldText(item.ItemName, DataSetName);
    item.RefNum = ref;
    item.Tag = morvik::TagDataSet;
    item.Rank = 2;
    item.Dims[0] = Extent;  // fastest first
    item.Dims[1] = Extent;
    return item;
}

// The export through the helper built with the library, or read in this
// process (no helper found).
bool Export(const std::string& hdf, const morvik::T_HDFItem& item, const std::string& out,
            bool helper = true) {
    morvik::SetProbeProgram(helper ? MORVIK_PROBE_PATH : "/nonexistent/morvik-probe");
    std::int32_t status = -1;
    morvik::ExportDataSet(item, hdf, out, morvik::LogicalFalse, 0, status);
    return status == 0;
}

void AppendKeywordLine(std::string& text, const char* keyword, const std::string& value) {
    std::string line = keyword;
    line.resize(24, ' ');
    text += line + ": " + value + "\n";
}

// The plain loop: the same file with HDF4's calls and the free-format routine.
bool PlainLoop(const std::string& hdf, int32 ref, const std::string& out) {
    const int32 sd = SDstart(hdf.c_str(), DFACC_READ);
    const int32 sds = SDselect(sd, SDreftoindex(sd, ref));
    int32 start[2] = {0, 0}, edges[2] = {Extent, Extent};
    std::vector<float32> stored(ValueCount);
    const bool read = SDreaddata(sds, start, nullptr, edges, stored.data()) != FAIL;
    SDendaccess(sds);
    SDend(sd);
    if (!read) return false;

    std::string text;
    text.reserve(ValueCount * 20);
    AppendKeywordLine(text, "FILE_NAME", hdf);
    AppendKeywordLine(text, "ITEM_NAME", DataSetName);
    AppendKeywordLine(text, "REF_NUM", std::to_string(ref));
    AppendKeywordLine(text, "RANK", "2");
    AppendKeywordLine(text, "SIZE_I", std::to_string(Extent));
    AppendKeywordLine(text, "SIZE_J", std::to_string(Extent));
    text += "<BeginData>\n";
    // A(i, j) is stored [j - 1][i - 1]; i outer, j inner.
    char number[morvik::FreeFormatMaxChars];
    for (int32 i = 0; i < Extent; ++i) {
        for (int32 j = 0; j < Extent; ++j) {
            text += ' ';
            text.append(number, morvik::FreeFormatChars(number, stored[std::size_t(j) * Extent + i]));
            text += '\n';
        }
    }
    text += "<EndData>\n";
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

bool Hdp(const std::string& hdf, const std::string& out) {
    const std::string command =
        "hdp dumpsds -d -n " + std::string(DataSetName) + " -o '" + out + "' '" + hdf + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Argument: 1 through the helper, 0 read in this process.
void BM_ExportDataSet(benchmark::State& state) {
    const std::string hdf = MorvikBenchFile("export.hdf");
    const morvik::T_HDFItem item = Item(hdf, ResultsFile(hdf));
    const std::string out = MorvikBenchFile("export.dat");
    for (auto _ : state)
        if (!Export(hdf, item, out, state.range(0) != 0)) state.SkipWithError("the export failed");
    SetItemsPerSecond(state, ValueCount);
}

void BM_PlainLoop(benchmark::State& state) {
    const std::string hdf = MorvikBenchFile("export.hdf");
    const int32 ref = ResultsFile(hdf);
    const std::string out = MorvikBenchFile("plain.dat");
    for (auto _ : state)
        if (!PlainLoop(hdf, ref, out)) state.SkipWithError("the plain loop failed");
    SetItemsPerSecond(state, ValueCount);
}

void BM_HdpDumpsds(benchmark::State& state) {
    const std::string hdf = MorvikBenchFile("export.hdf");
    ResultsFile(hdf);
    const std::string out = MorvikBenchFile("hdp.txt");
    for (auto _ : state)
        if (!Hdp(hdf, out)) state.SkipWithError("hdp dumpsds failed (is hdf4-tools installed?)");
    SetItemsPerSecond(state, ValueCount);
}

void BM_Ratios(benchmark::State& state) {
    const std::string hdf = MorvikBenchFile("export.hdf");
    const int32 ref = ResultsFile(hdf);
    const morvik::T_HDFItem item = Item(hdf, ref);
    const std::string exportPath = MorvikBenchFile("export.dat"), plainPath = MorvikBenchFile("plain.dat"),
                      hdpPath = MorvikBenchFile("hdp.txt");
    if (!Export(hdf, item, exportPath) || !PlainLoop(hdf, ref, plainPath) || !Hdp(hdf, hdpPath)) {
        state.SkipWithError("a run failed");
        return;
    }
    if (FileBytes(exportPath) != FileBytes(plainPath)) {
        state.SkipWithError("the export's file differs from the plain loop's");
        return;
    }
    double exportSeconds = 0, inProcessSeconds = 0, plainSeconds = 0, hdpSeconds = 0;
    const std::function<void()> runs[] = {
        [&] { exportSeconds += SecondsOf([&] { Export(hdf, item, exportPath); }); },
        [&] { inProcessSeconds += SecondsOf([&] { Export(hdf, item, exportPath, false); }); },
        [&] { plainSeconds += SecondsOf([&] { PlainLoop(hdf, ref, plainPath); }); },
        [&] { hdpSeconds += SecondsOf([&] { Hdp(hdf, hdpPath); }); },
    };
    // Each iteration starts with the next run, so that none always follows
    // the same one (the system's write-back of the run before slows the next
    // run's writing).
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < std::size(runs); ++k) runs[(first + k) % std::size(runs)]();
        first = (first + 1) % std::size(runs);
    }
    const double values = static_cast<double>(state.iterations()) * ValueCount;
    state.counters["export_values_per_s"] = values / exportSeconds;
    state.counters["plain_values_per_s"] = values / plainSeconds;
    state.counters["hdp_values_per_s"] = values / hdpSeconds;
    state.counters["export_over_plain"] = exportSeconds / plainSeconds;
    state.counters["in_process_over_plain"] = inProcessSeconds / plainSeconds;
    state.counters["hdp_over_export"] = hdpSeconds / exportSeconds;
}

BENCHMARK(BM_ExportDataSet)
    ->ArgName("helper")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_HdpDumpsds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
