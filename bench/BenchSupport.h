#pragma once
// For the benchmarks: files in a folder of the machine's temporary folder,
// a whole file read back, the time of one run, and the items per second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace bench {

// The folder of that name in the temporary folder, made when missing.
inline std::filesystem::path TemporaryFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// A file of the Morvik benchmarks' folder (made once).
inline std::string MorvikBenchFile(const std::string& name) {
    static const std::filesystem::path folder = TemporaryFolder("morvik-bench");
    return (folder / name).string();
}

// Every byte of the file, read with one stream.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The wall-clock seconds one run of the work took.
template <class Work>
double SecondsOf(Work&& work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::forward<Work>(work)();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Items per second, from the items one iteration handles.
inline void SetItemsPerSecond(benchmark::State& state, std::size_t itemsPerIteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(itemsPerIteration));
}

}  // namespace bench
