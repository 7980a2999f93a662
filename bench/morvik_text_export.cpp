// The browser's text export of an N x N float32 data set (N = 500, 1000,
// 2000, 4000) as "Export..." runs it (ExportDataSet: its helper program reads
// the values in a process of its own and hands them over, this process writes
// the file), beside:
// - a plain program doing the same work with the library calls alone:
//   SDreaddata, std::to_chars of each value into one buffer, one fwrite. Its
//   file must be the export's byte for byte;
// - the same export read in this process (the library's way when the helper
//   cannot be run);
// - HDF4's own dumper, `hdp dumpsds -d`, the data set's values to a file.
//
// BM_Ratios/N runs each once in every round, each round starting with the
// next one so that none always follows the same (the system's write-back of
// the run before slows the next run's writing), and reports the median wall
// time of each and the ratios of the medians; a table of every size follows
// at the end, with the load average when each size began.
//
// `morvik_text_export --callgrind [--extent=N]` counts instructions instead
// (N = 2000 unless given), under valgrind's callgrind: the export with its
// helper (--trace-children=yes) and the plain program, each in a process of
// its own (--one=export, --one=plain), less the same process doing neither
// (--one=none), which is the start-up.
//
// The files are in a folder of this run's own, removed at the end: other
// benchmarks, and other runs of this one, share the temporary folder.

#include <benchmark/benchmark.h>
#include <hdf/mfhdf.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "PlainFreeFormat.h"
#include "base/FixedText.h"
#include "window/FileProbe.h"
#include "window/MessageBox.h"
#include "window/TextExport.h"

extern char** environ;

namespace {

using bench::FileBytes;
using bench::SecondsOf;

const char* const DataSetName = "Salinity_00001";
// The most one value's line takes: a blank, 15 characters, the line end.
constexpr std::size_t MaxValueLine = 17;

struct DataFile {
    int32 extent = 0;  // both dimensions
    std::string path;
    int32 ref = 0;

    std::size_t Count() const { return std::size_t(extent) * std::size_t(extent); }
};

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        bench::TemporaryFolder("morvik-text-export-" + std::to_string(::getpid()));
    return folder;
}

std::string BenchFile(const std::string& name) { return (Folder() / name).string(); }

// A failed export's message box, on the standard error instead.
class ConsoleMessages : public morvik::MessagePresenter {
public:
    void present(QWidget*, const QString& text, const QString&, morvik::MessageIcon) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool ask(QWidget* owner, const QString& text, const QString& caption, morvik::MessageIcon icon) override {
        present(owner, text, caption, icon);
        return false;
    }
};

// Writes the results file with the data set: everyday values and, one in 97,
// small ones that take the exponent form.
DataFile MakeDataFile(int32 extent) {
    DataFile file{extent, BenchFile("export-" + std::to_string(extent) + ".hdf"), 0};
    const int32 sd = SDstart(file.path.c_str(), DFACC_CREATE);
    int32 dims[2] = {extent, extent};
    const int32 sds = SDcreate(sd, DataSetName, DFNT_FLOAT32, 2, dims);
    std::vector<float32> values(file.Count());
    for (std::size_t n = 0; n < values.size(); ++n) {
        const double a = static_cast<double>(n / std::size_t(extent));
        const double b = static_cast<double>(n % std::size_t(extent));
        values[n] = static_cast<float32>(35.0 + 3.0 * std::sin(a * 0.013) * std::cos(b * 0.007));
        if (n % 97 == 0) values[n] = static_cast<float32>(1e-5 * b);
    }
    int32 start[2] = {0, 0};
    SDwritedata(sds, start, nullptr, dims, values.data());
    file.ref = SDidtoref(sds);
    SDendaccess(sds);
    SDend(sd);
    return file;
}

morvik::T_HDFItem Item(const DataFile& file) {
    morvik::T_HDFItem item{};  // zeros but the names, as the browser's tree gives it
    morvik::SetFieldText(item.FileName, file.path);
    morvik::SetFieldText(item.ItemName, DataSetName);
    item.RefNum = file.ref;
    item.Tag = morvik::TagDataSet;
    item.Rank = 2;
    item.Dims[0] = file.extent;  // fastest first
    item.Dims[1] = file.extent;
    return item;
}

// The export through the helper built with the library, or read in this
// process (no helper found).
bool Export(const DataFile& file, const std::string& out, bool helper = true) {
    morvik::SetProbeProgram(helper ? MORVIK_PROBE_PATH : "/nonexistent/morvik-probe");
    std::int32_t status = -1;
    morvik::ExportDataSet(Item(file), file.path, out, morvik::LogicalFalse, 0, status);
    return status == 0;
}

// The export's header lines, up to "<BeginData>".
std::string HeaderLines(const DataFile& file) {
    std::string text;
    const auto line = [&text](std::string keyword, const std::string& value) {
        keyword.resize(24, ' ');
        text += keyword + ": " + value + "\n";
    };
    line("FILE_NAME", file.path);
    line("ITEM_NAME", DataSetName);
    line("REF_NUM", std::to_string(file.ref));
    line("RANK", "2");
    line("SIZE_I", std::to_string(file.extent));
    line("SIZE_J", std::to_string(file.extent));
    return text + "<BeginData>\n";
}

// The plain program: the export's file with HDF4's read, std::to_chars into
// one buffer and one fwrite.
bool PlainProgram(const DataFile& file, const std::string& out) {
    const std::size_t count = file.Count();
    const auto stored = std::make_unique_for_overwrite<float32[]>(count);
    const int32 sd = SDstart(file.path.c_str(), DFACC_READ);
    if (sd == FAIL) return false;
    const int32 sds = SDselect(sd, SDreftoindex(sd, file.ref));
    int32 start[2] = {0, 0}, edges[2] = {file.extent, file.extent};
    const bool read = sds != FAIL && SDreaddata(sds, start, nullptr, edges, stored.get()) != FAIL;
    SDendaccess(sds);
    SDend(sd);
    if (!read) return false;

    const std::string header = HeaderLines(file);
    const std::string_view footer = "<EndData>\n";
    // Room for to_chars' widest text at the last value.
    const auto text = std::make_unique_for_overwrite<char[]>(header.size() + count * MaxValueLine + 64);
    char* end = std::copy(header.begin(), header.end(), text.get());
    // A(i, j) is stored [j - 1][i - 1]; i outer, j inner.
    const std::size_t n = std::size_t(file.extent);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) end = bench::PlainFreeFormatRecord(end, stored[j * n + i]);
    end = std::copy(footer.begin(), footer.end(), end);

    std::FILE* output = std::fopen(out.c_str(), "wb");
    if (!output) return false;
    const std::size_t size = static_cast<std::size_t>(end - text.get());
    const bool written = std::fwrite(text.get(), 1, size, output) == size;
    return std::fclose(output) == 0 && written;
}

// Runs the program (found on PATH) with its output thrown away; true when it
// exits with 0.
bool RunProgram(std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Hdp(const DataFile& file, const std::string& out) {
    return RunProgram({"hdp", "dumpsds", "-d", "-n", DataSetName, "-o", out, file.path});
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double LoadAverage() {
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

// One size's medians, for the table at the end.
struct SizeResult {
    int32 extent = 0;
    std::size_t rounds = 0;
    double load = 0;
    double exportMs = 0, plainMs = 0, inProcessMs = 0, hdpMs = 0;
};

std::vector<SizeResult>& Results() {
    static std::vector<SizeResult> results;
    return results;
}

// Argument: the extent N of the N x N data set.
void BM_Ratios(benchmark::State& state) {
    SizeResult result;
    result.extent = static_cast<int32>(state.range(0));
    result.load = LoadAverage();
    const DataFile file = MakeDataFile(result.extent);
    const std::string exportPath = BenchFile("export.dat"), inProcessPath = BenchFile("in_process.dat"),
                      plainPath = BenchFile("plain.dat"), hdpPath = BenchFile("hdp.txt");
    const std::function<bool()> runs[] = {
        [&] { return Export(file, exportPath); },
        [&] { return PlainProgram(file, plainPath); },
        [&] { return Export(file, inProcessPath, false); },
        [&] { return Hdp(file, hdpPath); },
    };
    std::vector<double> seconds[std::size(runs)];
    const auto removeFiles = [&] {
        for (const std::string& path : {file.path, exportPath, inProcessPath, plainPath, hdpPath})
            std::filesystem::remove(path);
    };
    // A first run of each, which also checks the files.
    if (!std::all_of(std::begin(runs), std::end(runs), [](const auto& run) { return run(); })) {
        state.SkipWithError("a run failed (is hdf4-tools installed?)");
    } else if (FileBytes(exportPath) != FileBytes(plainPath) ||
               FileBytes(inProcessPath) != FileBytes(plainPath)) {
        state.SkipWithError("the export's file differs from the plain program's");
    }
    if (state.error_occurred()) {
        removeFiles();
        return;
    }

    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < std::size(runs); ++k) {
            const std::size_t run = (first + k) % std::size(runs);
            bool done = false;
            seconds[run].push_back(SecondsOf([&] { done = runs[run](); }));
            if (!done) state.SkipWithError("a run failed");
        }
        first = (first + 1) % std::size(runs);
    }
    removeFiles();

    result.rounds = seconds[0].size();
    result.exportMs = 1000 * Median(seconds[0]);
    result.plainMs = 1000 * Median(seconds[1]);
    result.inProcessMs = 1000 * Median(seconds[2]);
    result.hdpMs = 1000 * Median(seconds[3]);
    state.counters["export_ms"] = result.exportMs;
    state.counters["plain_ms"] = result.plainMs;
    state.counters["hdp_ms"] = result.hdpMs;
    state.counters["export_over_plain"] = result.exportMs / result.plainMs;
    state.counters["in_process_over_plain"] = result.inProcessMs / result.plainMs;
    state.counters["hdp_over_export"] = result.hdpMs / result.exportMs;
    Results().push_back(result);
}

// At least five rounds, more where a round is short.
BENCHMARK(BM_Ratios)->ArgName("N")->Arg(500)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ratios)->ArgName("N")->Arg(1000)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ratios)->ArgName("N")->Arg(2000)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ratios)->ArgName("N")->Arg(4000)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintTable() {
    if (Results().empty()) return;
    std::printf("\nMedian wall times (ms) of interleaved rounds, and their ratios:\n");
    std::printf("%6s %6s %5s %9s %9s %11s %9s %13s %17s %11s\n", "N", "rounds", "load", "export", "plain",
                "in_process", "hdp", "export/plain", "in_process/plain", "hdp/export");
    for (const SizeResult& r : Results())
        std::printf("%6d %6zu %5.1f %9.1f %9.1f %11.1f %9.1f %13.2f %17.2f %11.2f\n", r.extent, r.rounds,
                    r.load, r.exportMs, r.plainMs, r.inProcessMs, r.hdpMs, r.exportMs / r.plainMs,
                    r.inProcessMs / r.plainMs, r.hdpMs / r.exportMs);
}

// --- Instructions -----------------------------------------------------------

// The value of "--name=value" among the arguments.
std::optional<std::string> Option(int argc, char** argv, std::string_view name) {
    const std::string prefix = "--" + std::string(name) + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(prefix)) return std::string(argv[i] + prefix.size());
    return std::nullopt;
}

std::string OneRunOutput(const std::string& what) { return BenchFile("one-" + what + ".dat"); }

// --one=WHAT --file=HDF --extent=N --ref=R --out=TEXT: one run on a data
// file made beforehand.
int RunOnce(const std::string& what, const DataFile& file, const std::string& out) {
    // Valgrind slows the helper far beyond its time limit.
    morvik::SetProbeTimeLimit(std::chrono::hours(1));
    if (what == "export") return Export(file, out) ? 0 : 1;
    if (what == "plain") return PlainProgram(file, out) ? 0 : 1;
    return what == "none" ? 0 : 2;
}

// The instructions that callgrind counted in each process of one run, by
// the command the process ran.
struct Counted {
    unsigned long long host = 0;    // the benchmark's process
    unsigned long long helper = 0;  // the helper, its start included
};

Counted CountedInstructions(const std::filesystem::path& folder, const std::string& what) {
    Counted counted;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with(what + ".")) continue;
        std::ifstream in(entry.path());
        std::string line, command;
        unsigned long long total = 0;
        while (std::getline(in, line)) {
            if (line.starts_with("cmd:")) command = line;
            if (line.starts_with("summary:") || line.starts_with("totals:"))
                total = std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
        }
        (command.find("morvik-probe") != std::string::npos ? counted.helper : counted.host) += total;
    }
    return counted;
}

int CountInstructions(int32 extent) {
    const DataFile file = MakeDataFile(extent);
    const std::filesystem::path folder = bench::TemporaryFolder((Folder() / "callgrind").string());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    Counted counted[3];
    const char* const runs[] = {"none", "export", "plain"};
    bool ran = true;
    for (std::size_t k = 0; k < std::size(runs) && ran; ++k) {
        const std::string what = runs[k];
        std::printf("callgrind: --one=%s at %d x %d ...\n", what.c_str(), extent, extent);
        std::fflush(stdout);
        ran = RunProgram({"valgrind", "--tool=callgrind", "--trace-children=yes",
                          "--callgrind-out-file=" + (folder / (what + ".%p")).string(), self, "--one=" + what,
                          "--file=" + file.path, "--extent=" + std::to_string(extent),
                          "--ref=" + std::to_string(file.ref), "--out=" + OneRunOutput(what)});
        counted[k] = CountedInstructions(folder, what);
    }
    const bool same = ran && FileBytes(OneRunOutput("export")) == FileBytes(OneRunOutput("plain"));
    if (!ran || !same) {
        std::printf(ran ? "The export's file differs from the plain program's.\n"
                        : "A run failed (are valgrind and the helper there?).\n");
        return 1;
    }

    const double startUp = static_cast<double>(counted[0].host);
    const double exportHost = static_cast<double>(counted[1].host) - startUp;
    const double exportAll = exportHost + static_cast<double>(counted[1].helper);
    const double plain = static_cast<double>(counted[2].host) - startUp;
    const double values = static_cast<double>(file.Count());
    std::printf("\nInstructions at %d x %d (callgrind), the start-up of %.0f subtracted:\n", extent, extent,
                startUp);
    std::printf("  export: %.0f (%.1f a value): here %.0f, helper %.0f (its start included)\n", exportAll,
                exportAll / values, exportHost, static_cast<double>(counted[1].helper));
    std::printf("  plain:  %.0f (%.1f a value)\n", plain, plain / values);
    std::printf("  export / plain: %.3f\n", exportAll / plain);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ConsoleMessages messages;
    morvik::SetMessagePresenter(&messages);
    const std::optional<std::string> extent = Option(argc, argv, "extent");
    const int32 n = extent ? std::atoi(extent->c_str()) : 2000;
    if (const std::optional<std::string> what = Option(argc, argv, "one")) {
        const std::optional<std::string> ref = Option(argc, argv, "ref");
        const DataFile file{n, Option(argc, argv, "file").value_or(""), ref ? std::atoi(ref->c_str()) : 0};
        return RunOnce(*what, file, Option(argc, argv, "out").value_or(""));
    }
    int result = 0;
    if (std::find_if(argv + 1, argv + argc,
                     [](const char* a) { return std::string_view(a) == "--callgrind"; }) != argv + argc) {
        result = CountInstructions(n);
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrintTable();
    }
    std::filesystem::remove_all(Folder());
    return result;
}
