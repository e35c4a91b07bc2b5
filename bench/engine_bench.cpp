// Engine timings: the spiral into a fresh and into a reused store, the three relabellings
// and the colouring rule per cell. Medians of five repetitions are reported.

#include <benchmark/benchmark.h>

#include <string>

#include "bond_prices.h"
#include "calendar.h"
#include "cell_matrix.h"
#include "cell_style.h"
#include "centre_offset.h"
#include "date_projection.h"
#include "spiral.h"

namespace {

using velmora::CellMatrix;

void SpiralIntoFreshMemory(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    CellMatrix cells(size, size);
    velmora::BuildSpiral(cells);
    benchmark::DoNotOptimize(cells.CellText(0, 0));
  }
}

void SpiralRebuild(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  CellMatrix cells(size, size);
  velmora::BuildSpiral(cells);
  for (auto _ : state) {
    velmora::BuildSpiral(cells);
    benchmark::DoNotOptimize(cells.CellText(0, 0));
  }
}

// Times one relabelling of a freshly numbered spiral (the numbering is not timed).
template <typename Relabel>
void RelabelSpiral(benchmark::State& state, Relabel relabel) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  CellMatrix cells(size, size);
  for (auto _ : state) {
    state.PauseTiming();
    velmora::BuildSpiral(cells);
    state.ResumeTiming();
    relabel(cells);
  }
}

void Center(benchmark::State& state) {
  RelabelSpiral(state, [](CellMatrix& cells) {
    velmora::ApplyCentreOffset(cells, velmora::CentreOffset("1553", false));
  });
}

void Dates(benchmark::State& state) {
  const double startDay = velmora::DateTextToJulianDay("2000.0324");
  RelabelSpiral(state, [=](CellMatrix& cells) { velmora::ProjectDates(cells, startDay, 1); });
}

void Bonds(benchmark::State& state) {
  RelabelSpiral(state, [](CellMatrix& cells) { velmora::ApplyBondPrices(cells, 3363, false); });
}

void CellStylePerCell(benchmark::State& state) {
  CellMatrix cells(101, 101);
  velmora::BuildSpiral(cells);
  const velmora::MarkCells marks{};
  for (auto _ : state) {
    for (std::int32_t row = 0; row < 101; ++row) {
      for (std::int32_t col = 0; col < 101; ++col) {
        benchmark::DoNotOptimize(velmora::ComputeCellStyle(
            {col, row, cells.CellText(col, row), 101, "101", "1", marks, "930"}));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 101 * 101);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1001)->Arg(3001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(SpiralIntoFreshMemory)->Arg(37)->Apply(Sizes);
BENCHMARK(SpiralRebuild)->Arg(37)->Apply(Sizes);
BENCHMARK(Center)->Apply(Sizes);
BENCHMARK(Dates)->Apply(Sizes);
BENCHMARK(Bonds)->Apply(Sizes);
BENCHMARK(CellStylePerCell)->Repetitions(5)->ReportAggregatesOnly(true);
