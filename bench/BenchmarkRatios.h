#pragma once
// For the benchmarks: a console reporter that also notes the median real time
// of every benchmark, so that after the runs the time of our code can be
// printed as a ratio to the plain library calls doing the same work.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints ours / (plainCount x plain); nothing when either was not run.
    void printRatio(const char* what, const std::string& ours, const std::string& plain,
                    double plainCount = 1) const {
        const auto a = times.find(ours);
        const auto b = times.find(plain);
        if (a == times.end() || b == times.end() || b->second <= 0) return;
        std::printf("%-62s %6.2fx\n", what, a->second / (b->second * plainCount));
    }

    std::map<std::string, double> times;
};

}  // namespace bench
