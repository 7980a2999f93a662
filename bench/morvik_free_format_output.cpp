// Free-format output of 10 million single-precision values, one per record,
// to a file through a Morvik file unit; beside the same layout made with
// std::to_chars into one buffer and written with one fwrite, and beside
// fprintf("%.9g\n"). The values mix everyday magnitudes with ones that take
// the exponent form. BM_Ratios runs all three in every iteration, so that a
// busy machine slows them alike, and reports unit / to_chars and
// fprintf / unit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlainFreeFormat.h"
#include "base/RunTimeUnits.h"

namespace {

using bench::FileBytes;
using bench::MorvikBenchFile;
using bench::SecondsOf;
using bench::SetItemsPerSecond;

constexpr std::size_t ValueCount = 10'000'000;
constexpr std::int32_t Unit = 8;

const std::vector<float>& Values() {
    static const std::vector<float> values = [] {
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> everyday(-1e4f, 1e4f);
        std::uniform_real_distribution<float> exponent(-8.0f, 12.0f);
        std::vector<float> result(ValueCount);
        for (std::size_t i = 0; i < ValueCount; ++i) {
            result[i] = i % 10 == 9 ? std::pow(10.0f, exponent(random)) : everyday(random);
        }
        return result;
    }();
    return values;
}

// Through a unit: one free-format record per value.
void WriteThroughUnit(const std::string& path) {
    morvik::OpenUnit(Unit, path, morvik::OpenStatus::Replace, morvik::OpenAction::Write);
    for (const float value : Values()) morvik::WriteFreeFormat(Unit, value);
    morvik::CloseUnit(Unit);
}

// The plain baseline: the same layout with std::to_chars into one buffer,
// written with one fwrite.
void WriteWithToChars(const std::string& path) {
    std::vector<char> buffer(Values().size() * 17 + 34);
    char* out = buffer.data();
    for (const float value : Values()) out = bench::PlainFreeFormatRecord(out, value);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(out - buffer.data()), file);
    std::fclose(file);
}

void WriteWithFprintf(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (const float value : Values()) std::fprintf(file, "%.9g\n", static_cast<double>(value));
    std::fclose(file);
}

void BM_Unit(benchmark::State& state) {
    const std::string path = MorvikBenchFile("unit.txt");
    for (auto _ : state) WriteThroughUnit(path);
    SetItemsPerSecond(state, ValueCount);
}

void BM_ToCharsOneFwrite(benchmark::State& state) {
    const std::string path = MorvikBenchFile("to_chars.txt");
    for (auto _ : state) WriteWithToChars(path);
    SetItemsPerSecond(state, ValueCount);
}

void BM_Fprintf(benchmark::State& state) {
    const std::string path = MorvikBenchFile("fprintf.txt");
    for (auto _ : state) WriteWithFprintf(path);
    SetItemsPerSecond(state, ValueCount);
}

void BM_Ratios(benchmark::State& state) {
    const std::string unitPath = MorvikBenchFile("unit.txt");
    const std::string toCharsPath = MorvikBenchFile("to_chars.txt");
    const std::string fprintfPath = MorvikBenchFile("fprintf.txt");
    WriteThroughUnit(unitPath);
    WriteWithToChars(toCharsPath);
    if (FileBytes(unitPath) != FileBytes(toCharsPath)) {
        state.SkipWithError("the unit's text differs from the baseline's");
        return;
    }
    double unitSeconds = 0, toCharsSeconds = 0, fprintfSeconds = 0;
    for (auto _ : state) {
        unitSeconds += SecondsOf([&] { WriteThroughUnit(unitPath); });
        toCharsSeconds += SecondsOf([&] { WriteWithToChars(toCharsPath); });
        fprintfSeconds += SecondsOf([&] { WriteWithFprintf(fprintfPath); });
    }
    const double values = static_cast<double>(state.iterations()) * ValueCount;
    state.counters["unit_values_per_s"] = values / unitSeconds;
    state.counters["to_chars_values_per_s"] = values / toCharsSeconds;
    state.counters["fprintf_values_per_s"] = values / fprintfSeconds;
    state.counters["unit_over_to_chars"] = unitSeconds / toCharsSeconds;
    state.counters["fprintf_over_unit"] = fprintfSeconds / unitSeconds;
}

BENCHMARK(BM_Unit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ToCharsOneFwrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fprintf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
