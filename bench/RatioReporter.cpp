/*
 * Gathers CPU times from each batch of runs into times_ while the usual console report prints,
 * then pairs them in a closing table, so the two sides of a scenario may arrive in either order.
 */
#include "bench/RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions, the median stands for the benchmark; without, its one run does.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
        if (!median && run.repetitions > 1) continue;
        const std::string& name = run.run_name.function_name;
        // Splits at the last slash, so "a/b/raw" gives scenario "a/b" and side "raw".
        const auto slash = name.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string scenario = name.substr(0, slash), side = name.substr(slash + 1);
        // The multipliers are units per second, so 2.5 us becomes 2.5 * 1e9 / 1e6 = 2500 ns.
        const double nanoseconds = run.GetAdjustedCPUTime() *
                                   benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                   benchmark::GetTimeUnitMultiplier(run.time_unit);
        // A new entry starts as {0, 0}, and Finalize takes a zero as a side without a time; args
        // must start with a number, or std::stol throws.
        auto& entry = times_[{scenario, std::stol(run.run_name.args)}];
        (side == "raw" ? entry.first : entry.second) = nanoseconds;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-10s %6s %12s %12s %8s %14s\n", "scenario", "size", "raw us/step", "layer us/step",
                "ratio", "layer us/each");
    for (const auto& [key, t] : times_) {
        if (t.second <= 0.0) continue;
        if (t.first <= 0.0) { // our layer alone: a whole workload with no raw twin
            std::printf("%-10s %6ld %12s %13.1f %8s %14.3f\n", key.first.c_str(), key.second, "-",
                        t.second / 1e3, "-", t.second / 1e3 / static_cast<double>(key.second));
            continue;
        }
        const double ratio = t.second / t.first;
        // At size 100, 2000 ns raw and 2300 ns layer print 2.0, 2.3, 1.15x and 0.023, with the
        // note.
        std::printf("%-10s %6ld %12.1f %13.1f %7.2fx %14.3f%s\n", key.first.c_str(), key.second,
                    t.first / 1e3, t.second / 1e3, ratio, t.second / 1e3 / static_cast<double>(key.second),
                    ratio > 1.1 ? "  over the 1.1x goal" : "");
    }
}
