#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <utility>

// The console report, followed by a table that sets each "<scenario>/layer" benchmark against its
// "<scenario>/raw" twin of the same size: the ratio of their CPU times per step and the layer's cost
// per body or agent.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // (scenario, size) -> (raw, layer) nanoseconds per step
    std::map<std::pair<std::string, long>, std::pair<double, double>> times_;
};
