// Tools > Evidence (and velmora-cli evidence) on 10,000 daily bars, pivots by bars:5,5,
// against 1,000 surrogates on 2 threads, as the window's Run hands it to its thread (the
// history already read): the run and its table. Beside it the floor (evidence_floor.cpp),
// the same surrogates, pivots, counts and table in plain loops on 2 threads, giving the
// same bytes (checked before timing). Two runs: the four relations of prices and counts,
// whose floor shares nothing with the product; and every relation, whose floor reads the
// sky's events from the engine's search (an ephemeris is not a loop to write again).
// The process keeps to 2 cores, so that the sky's search, which spreads over every core
// it is given, has 2 as well.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/evidence.h"
#include "evidence_floor.h"
#include "floor_report.h"

namespace {

// A random walk of cents from 1,000.00, weekdays from 1990, each bar's high and low about
// its open and close.
const velmora::PriceHistory& Market() {
  static const velmora::PriceHistory history = [] {
    velmora::PriceHistory walk;
    walk.decimals = 2;
    std::mt19937 random(5);
    std::normal_distribution<double> change(0, 0.01), wick(0, 0.004);
    std::chrono::sys_days day = std::chrono::sys_days{std::chrono::year{1990} / 1 / 1};
    double close = 1000;
    while (walk.bars.size() < 10'000) {
      if (std::chrono::weekday{day}.iso_encoding() <= 5) {
        const double open = close;
        close = std::max(1.0, close * (1 + change(random)));
        velmora::Bar bar;
        bar.day = static_cast<std::int32_t>(day.time_since_epoch().count());
        bar.price[velmora::Bar::kOpen] = std::llround(open * 100);
        bar.price[velmora::Bar::kClose] = std::llround(close * 100);
        bar.price[velmora::Bar::kHigh] = std::llround(std::max(open, close) * (1 + std::abs(wick(random))) * 100);
        bar.price[velmora::Bar::kLow] = std::llround(std::min(open, close) * (1 - std::abs(wick(random))) * 100);
        walk.bars.push_back(bar);
      }
      day += std::chrono::days{1};
    }
    return walk;
  }();
  return history;
}

velmora::EvidenceRequest Request(bool planets) {
  velmora::EvidenceRequest request;
  request.settings.rule = velmora::ReadPivotRule("bars:5,5");
  request.settings.relations = {velmora::Relation::Price, velmora::Relation::Squaring, velmora::Relation::Counts,
                                velmora::Relation::Angles};
  if (planets) request.settings.relations.insert(request.settings.relations.begin() + 3, velmora::Relation::Planets);
  request.settings.unit = velmora::PriceUnit{{100, 1}};
  request.surrogates = 1000;
  request.threads = 2;
  return request;
}

std::string Ours(bool planets) { return velmora::EvidenceTableText(velmora::RunEvidence(Market(), Request(planets))); }
std::string Floor(bool planets) { return FloorEvidence(Market(), Request(planets)); }

void EvidenceFourRelations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Ours(false));
}
void FloorEvidenceFourRelations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Floor(false));
}
void EvidenceEveryRelation(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Ours(true));
}
void FloorEvidenceEveryRelation(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Floor(true));
}

void Timed(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->Apply(ReportBest);
}

BENCHMARK(EvidenceFourRelations)->Apply(Timed);
BENCHMARK(FloorEvidenceFourRelations)->Apply(Timed);
BENCHMARK(EvidenceEveryRelation)->Apply(Timed);
BENCHMARK(FloorEvidenceEveryRelation)->Apply(Timed);

}  // namespace

int main(int argc, char** argv) {
  cpu_set_t two;
  CPU_ZERO(&two);
  CPU_SET(0, &two);
  CPU_SET(1, &two);
  sched_setaffinity(0, sizeof two, &two);
  for (const bool planets : {false, true}) {
    if (Ours(planets) != Floor(planets)) {
      std::fprintf(stderr, "the floor's table differs from the product's (planets %d):\n%s\n%s", planets,
                   Ours(planets).c_str(), Floor(planets).c_str());
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  FloorReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  return 0;
}
