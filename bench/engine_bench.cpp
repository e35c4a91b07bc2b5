// Engine timings: the spiral into a fresh and into a reused store, the three relabellings
// and the colouring rule per cell, each where it has one beside its floor: the plainest C++
// that does the same work. Medians of five repetitions are reported, then the table of
// ours against the floors.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bond_prices.h"
#include "calendar.h"
#include "cell_matrix.h"
#include "cell_style.h"
#include "centre_offset.h"
#include "date_projection.h"
#include "floor_report.h"
#include "floor_spiral.h"
#include "form_actions.h"
#include "headless_form.h"
#include "price_map.h"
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

// The floor of a rebuild: one thread writes the closed form's number texts into a plain
// array of 16-byte slots, column after column.
struct PlainSlot {
  char bytes[15];
  std::uint8_t length;
};

void FloorSpiralRebuild(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  const auto slots = std::make_unique<PlainSlot[]>(static_cast<std::size_t>(size) * size);
  for (auto _ : state) {
    PlainSlot* slot = slots.get();
    for (std::int32_t col = 0; col < size; ++col) {
      for (std::int32_t row = 0; row < size; ++row, ++slot) {
        const auto end = std::to_chars(slot->bytes, slot->bytes + 15, SpiralNumber(col - size / 2, row - size / 2)).ptr;
        slot->length = static_cast<std::uint8_t>(end - slot->bytes);
      }
    }
    benchmark::DoNotOptimize(slots[0]);
  }
}

// The Prices button as the window runs it, from the spiral that Start left (the first
// press: Start has nothing to renumber) or from a square of prices (a press again: Start
// renumbers, then every cell gets its price). The map is 1.0850 by 0.0001.
void FillFloorPrices(PlainSlot* slots, std::int32_t size);

void PricesButton(benchmark::State& state, bool fromSpiral) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  velmora::HeadlessForm form;
  form.SetText(velmora::Field::SquareSize, std::to_string(size));
  const velmora::PriceMap map("1.0850", "0.0001");
  velmora::RunPrices(form, map);
  // The floor must write the same bytes, cell for cell.
  const auto floor = std::make_unique<PlainSlot[]>(static_cast<std::size_t>(size) * size);
  FillFloorPrices(floor.get(), size);
  for (std::int32_t col = 0; col < size; ++col) {
    for (std::int32_t row = 0; row < size; ++row) {
      const PlainSlot& slot = floor[static_cast<std::size_t>(col) * size + row];
      if (form.Cells().CellText(col, row) != std::string_view(slot.bytes, slot.length)) {
        state.SkipWithError("the floor's prices differ from ours");
        return;
      }
    }
  }
  for (auto _ : state) {
    if (fromSpiral) {
      state.PauseTiming();
      velmora::RunStart(form);
      state.ResumeTiming();
    }
    velmora::RunPrices(form, map);
    benchmark::DoNotOptimize(form.Cells().CellText(0, 0));
  }
}

void PricesFirstPress(benchmark::State& state) { PricesButton(state, true); }
void PricesPressedAgain(benchmark::State& state) { PricesButton(state, false); }

// The floor of the Prices button: on as many threads as the product, each run of columns
// writes the price of each cell's closed-form spiral number (10850 + n - 1 ten-thousandths)
// into a plain array of 16-byte slots.
void FillFloorPrices(PlainSlot* slots, std::int32_t size) {
  const auto threads = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const auto fill = [=](std::int32_t first, std::int32_t last) {
    for (std::int32_t col = first; col < last; ++col) {
      PlainSlot* slot = slots + static_cast<std::size_t>(col) * size;
      for (std::int32_t row = 0; row < size; ++row, ++slot) {
        const std::uint64_t grains = 10850 + SpiralNumber(col - size / 2, row - size / 2) - 1;
        char digits[20];
        const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, grains).ptr - digits);
        // 4 decimals: the digits before them, the point, then the last 4.
        std::copy(digits, digits + length - 4, slot->bytes);
        slot->bytes[length - 4] = '.';
        std::copy(digits + length - 4, digits + length, slot->bytes + length - 3);
        slot->length = static_cast<std::uint8_t>(length + 1);
      }
    }
  };
  std::vector<std::jthread> helpers;
  for (std::int32_t run = 1; run < threads; ++run) {
    helpers.emplace_back(fill, std::int64_t{size} * run / threads, std::int64_t{size} * (run + 1) / threads);
  }
  fill(0, static_cast<std::int32_t>(std::int64_t{size} / threads));
}

void FloorPricesFirstPress(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  const auto slots = std::make_unique<PlainSlot[]>(static_cast<std::size_t>(size) * size);
  for (auto _ : state) {
    FillFloorPrices(slots.get(), size);
    benchmark::DoNotOptimize(slots[0]);
  }
}

// Either press ends with the same cells, so both have the same floor.
void FloorPricesPressedAgain(benchmark::State& state) { FloorPricesFirstPress(state); }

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
BENCHMARK(PricesFirstPress)->Apply(Sizes);
BENCHMARK(FloorPricesFirstPress)->Apply(Sizes);
BENCHMARK(PricesPressedAgain)->Apply(Sizes);
BENCHMARK(FloorPricesPressedAgain)->Apply(Sizes);
BENCHMARK(CellStylePerCell)->Repetitions(5)->ReportAggregatesOnly(true);

VELMORA_BENCHMARK_MAIN_WITH_FLOORS()
