// Engine timings: the spiral into a fresh and into a reused store, beside its floor (the
// plainest C++ that writes the same texts, on as many threads), and the colouring rule per
// cell. Medians of five repetitions are reported, then the table of ours against the floor.
// The buttons are timed whole in button_bench.cpp.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <memory>

#include "engine/cell_matrix.h"
#include "engine/cell_style.h"
#include "floor_report.h"
#include "floor_spiral.h"
#include "engine/spiral.h"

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

// Renumbering a store that holds something else (as after Center), so no work is skipped.
void SpiralRebuild(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  CellMatrix cells(size, size);
  velmora::BuildSpiral(cells);  // every page of the store in use, as after any Start
  for (auto _ : state) {
    state.PauseTiming();
    cells.SetCellText(0, 0, "x");
    state.ResumeTiming();
    velmora::BuildSpiral(cells);
    benchmark::DoNotOptimize(cells.CellText(0, 0));
  }
}

// The floor of a rebuild: the closed form's number texts written into a plain array of
// 16-byte slots, column after column, on as many threads as the product.
void FloorSpiralRebuild(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  const auto slots = std::make_unique<PlainSlot[]>(static_cast<std::size_t>(size) * size);
  for (auto _ : state) {
    FillFromSpiral(slots.get(), size, [](std::uint32_t n, char* out) { return std::to_chars(out, out + 15, n).ptr; });
    benchmark::DoNotOptimize(slots[0]);
  }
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
BENCHMARK(SpiralRebuild)->Arg(37)->Apply(Sizes)->Arg(10001);
BENCHMARK(FloorSpiralRebuild)->Arg(37)->Apply(Sizes)->Arg(10001);
BENCHMARK(CellStylePerCell)->Repetitions(5)->ReportAggregatesOnly(true);

VELMORA_BENCHMARK_MAIN_WITH_FLOORS()
