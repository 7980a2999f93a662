// The keyword input reader on a keyword file of 100,000 lines (keyword lines
// in the writers' layout, indented comments, blank lines and blocks):
// - loading it into an instance, beside reading its lines with std::getline
//   into a std::vector<std::string>;
// - 1,000 integer look-ups of keywords spread evenly over it (each one logged
//   to the used-keywords log, as every look-up is), beside a plain linear
//   search of the same keywords over that vector of strings (split at the
//   first ":", trimmed, compared, the value read with std::from_chars).
// BM_Ratios runs both sides in every iteration, so that a busy machine slows
// them alike, and reports load / getline and look-up / linear search. Each
// look-up round starts on a freshly loaded instance (the load is not timed),
// so no line has been scanned before it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "base/EnterData.h"
#include "base/EnterDataLookups.h"
#include "base/ErrorFile.h"

namespace {

constexpr int LineCount = 100'000;
constexpr int LookupCount = 1'000;
const char* const FileName = "keywords.dat";

// The file's lines, and the keywords looked up.
struct KeywordFile {
    std::vector<std::string> keywords;
};

KeywordFile& File() {
    static KeywordFile file = [] {
        KeywordFile made;
        std::vector<std::string> keywordLines;
        std::ofstream out(FileName, std::ios::binary);
        char line[128];
        for (int i = 0; i < LineCount; ++i) {
            if (i % 50 == 0) {
                out << "<beginblock>\n";
            } else if (i % 50 == 49) {
                out << "<endblock>\n";
            } else if (i % 13 == 5) {
                out << "   ! comment on line " << i << ", which is not a keyword line\n";
            } else if (i % 17 == 8) {
                out << "\n";
            } else {
                const int n = std::snprintf(line, sizeof line, "KEYWORD_%06d%*s: %d\n", i, 10, "", i * 7);
                out.write(line, n);
                keywordLines.push_back("KEYWORD_" + std::string(line + 8, 6));
            }
        }
        const std::size_t step = keywordLines.size() / LookupCount;
        for (int j = 0; j < LookupCount; ++j) made.keywords.push_back(keywordLines[step / 2 + j * step]);
        return made;
    }();
    return file;
}

std::vector<std::string> ReadWithGetline() {
    std::vector<std::string> lines;
    std::ifstream in(FileName, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return lines;
}

morvik::T_EnterData* Load() {
    morvik::T_EnterData* data = nullptr;
    std::int32_t status = -1;
    morvik::ConstructEnterData1(FileName, data, nullptr, {}, &status);
    return data;
}

void Kill(morvik::T_EnterData*& data) {
    std::int32_t status = 0;
    morvik::KillEnterData(data, &status);
}

std::int64_t LookUp(morvik::T_EnterData* data) {
    std::int64_t sum = 0;
    for (const std::string& keyword : File().keywords) {
        std::int32_t value = 0, flag = 0;
        morvik::GetData(value, data, flag, {.Keyword = keyword});
        sum += value;
    }
    return sum;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::int64_t LinearSearch(const std::vector<std::string>& lines) {
    std::int64_t sum = 0;
    for (const std::string& keyword : File().keywords) {
        for (const std::string& line : lines) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos || Trim(std::string_view(line).substr(0, colon)) != keyword)
                continue;
            const std::string_view value = Trim(std::string_view(line).substr(colon + 1));
            int number = 0;
            std::from_chars(value.data(), value.data() + value.size(), number);
            sum += number;
            break;
        }
    }
    return sum;
}

void BM_Load(benchmark::State& state) {
    File();
    for (auto _ : state) {
        morvik::T_EnterData* data = Load();  // files and the heap: nothing to optimise away
        Kill(data);
    }
}

void BM_Getline(benchmark::State& state) {
    File();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWithGetline());
}

void BM_LookUp(benchmark::State& state) {
    File();
    for (auto _ : state) {
        state.PauseTiming();
        morvik::T_EnterData* data = Load();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LookUp(data));
        state.PauseTiming();
        Kill(data);
        state.ResumeTiming();
    }
}

void BM_LinearSearch(benchmark::State& state) {
    File();
    const std::vector<std::string> lines = ReadWithGetline();
    for (auto _ : state) benchmark::DoNotOptimize(LinearSearch(lines));
}

void BM_Ratios(benchmark::State& state) {
    File();
    const std::vector<std::string> lines = ReadWithGetline();
    {
        morvik::T_EnterData* data = Load();
        const bool same = data && data->BufferSize == LineCount && LookUp(data) == LinearSearch(lines);
        Kill(data);
        if (!same) {
            state.SkipWithError("the reader and the baseline disagree");
            return;
        }
    }
    double loadSeconds = 0, getlineSeconds = 0, lookUpSeconds = 0, searchSeconds = 0;
    for (auto _ : state) {
        morvik::T_EnterData* data = nullptr;
        loadSeconds += bench::SecondsOf([&] { data = Load(); });
        getlineSeconds += bench::SecondsOf([] { benchmark::DoNotOptimize(ReadWithGetline()); });
        lookUpSeconds += bench::SecondsOf([&] { benchmark::DoNotOptimize(LookUp(data)); });
        searchSeconds += bench::SecondsOf([&] { benchmark::DoNotOptimize(LinearSearch(lines)); });
        Kill(data);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1e3 * loadSeconds / n;
    state.counters["getline_ms"] = 1e3 * getlineSeconds / n;
    state.counters["lookup_ms"] = 1e3 * lookUpSeconds / n;
    state.counters["linear_search_ms"] = 1e3 * searchSeconds / n;
    state.counters["load_over_getline"] = loadSeconds / getlineSeconds;
    state.counters["lookup_over_linear_search"] = lookUpSeconds / searchSeconds;
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Getline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUp)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LinearSearch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Runs in a folder of its own: the keyword file and the logs go there, and
// are removed at the end.
int main(int argc, char** argv) {
    std::string folder = (std::filesystem::temp_directory_path() / "morvik-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    morvik::KillErrorFile();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    return 0;
}
