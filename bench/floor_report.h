#pragma once
// A console report that ends with each of our benchmarks beside its floor: for every
// "Floor<Name>/<args>" there is a "<Name>/<args>", and the table gives both with their
// ratio (ours / floor): the best of the repetitions where a benchmark reports it (see
// ReportBest), else their median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

class FloorReport : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name == "best") best_[run.run_name.str()] = run.GetAdjustedRealTime();
      if (run.aggregate_name == "median") medians_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, best] : best_) medians_[name] = best;
    std::printf("\n%-56s %12s %12s %8s\n", "ours beside the floor (best, or medians)", "ours", "floor", "ratio");
    for (const auto& [name, floor] : medians_) {
      if (name.rfind("Floor", 0) != 0) continue;
      const auto ours = medians_.find(name.substr(5));
      if (ours == medians_.end()) continue;
      std::printf("%-56s %12.2f %12.2f %7.2fx\n", ours->first.c_str(), ours->second, floor,
                  ours->second / floor);
    }
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> best_;
};

// Adds the best (shortest) of the repetitions to a benchmark's aggregates: on a machine
// shared with others, noise only ever adds time.
inline void ReportBest(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("best", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

// main for a benchmark program that ends with the floor table.
#define VELMORA_BENCHMARK_MAIN_WITH_FLOORS()           \
  int main(int argc, char** argv) {                   \
    benchmark::Initialize(&argc, argv);               \
    FloorReport report;                               \
    benchmark::RunSpecifiedBenchmarks(&report);       \
    benchmark::Shutdown();                            \
    return 0;                                         \
  }
