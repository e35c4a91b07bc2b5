// The buttons that relabel the square, each timed as a whole press on a square of 3001 and
// of 10001 (where the counts of 32nds pass 2^24), beside its floor: Center and Dates
// pressed again (Start's renumbering included), Bonds pressed on the spiral and pressed a
// second time, Prices pressed on the spiral and again. Each bench first checks that its
// floor leaves the same bytes in every cell. The best of five, then the table of ours
// against the floors.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "button_floors.h"
#include "floor_report.h"
#include "engine/form_actions.h"
#include "engine/headless_form.h"
#include "engine/price_map.h"

namespace {

using velmora::Field;
using velmora::HeadlessForm;

constexpr std::int64_t kCentreOffset = 1552;     // "1553" typed
constexpr std::int64_t kFirstDayNumber = 2451628;  // 2000.0324, the 1st date's default
constexpr std::int64_t kStartCount = 3363;       // 10503, the quote's default

using Slots = std::unique_ptr<PlainSlot[]>;

Slots NewSlots(std::int32_t size) { return std::make_unique<PlainSlot[]>(static_cast<std::size_t>(size) * size); }

// A square of the bench's size, Start pressed, then "1553" typed into Center #.
HeadlessForm Started(std::int32_t size) {
  HeadlessForm form;
  form.SetText(Field::SquareSize, std::to_string(size));
  velmora::RunStart(form);
  form.SetText(Field::CentreNumber, "1553");
  return form;
}

bool SameCells(const HeadlessForm& form, const PlainSlot* slots) {
  const velmora::CellMatrix& cells = form.Cells();
  for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
    for (std::int32_t row = 0; row < cells.RowCount(); ++row, ++slots) {
      if (cells.CellText(col, row) != std::string_view(slots->bytes, slots->length)) return false;
    }
  }
  return true;
}

std::int32_t SizeOf(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

// A button that starts from Start's spiral (Center, Dates, Prices): pressed once, its cells
// must be the floor's; then each iteration presses it again, Start's renumbering included.
template <typename Press, typename Floor>
void PressedAgain(benchmark::State& state, Press press, Floor floor) {
  HeadlessForm form = Started(SizeOf(state));
  press(form);
  const Slots slots = NewSlots(SizeOf(state));
  floor(slots.get(), SizeOf(state));
  if (!SameCells(form, slots.get())) {
    state.SkipWithError("the floor's cells differ from ours");
    return;
  }
  for (auto _ : state) press(form);
}

template <typename Floor>
void FloorPressedAgain(benchmark::State& state, Floor floor) {
  const Slots slots = NewSlots(SizeOf(state));
  for (auto _ : state) {
    floor(slots.get(), SizeOf(state));
    benchmark::DoNotOptimize(slots[0]);
  }
}

void CentreButton(benchmark::State& state) {
  PressedAgain(state, [](HeadlessForm& form) { velmora::RunCentre(form); },
               [](PlainSlot* slots, std::int32_t size) { FloorCentre(slots, size, kCentreOffset); });
}
void FloorCentreButton(benchmark::State& state) {
  FloorPressedAgain(state, [](PlainSlot* slots, std::int32_t size) { FloorCentre(slots, size, kCentreOffset); });
}

void DatesButton(benchmark::State& state) {
  PressedAgain(state, [](HeadlessForm& form) { velmora::RunDates(form); },
               [](PlainSlot* slots, std::int32_t size) { FloorDates(slots, size, kFirstDayNumber); });
}
void FloorDatesButton(benchmark::State& state) {
  FloorPressedAgain(state, [](PlainSlot* slots, std::int32_t size) { FloorDates(slots, size, kFirstDayNumber); });
}

// Prices with 1.0850 by 0.0001: pressed on Start's spiral, or pressed again over its prices.
const velmora::PriceMap& Map() {
  static const velmora::PriceMap map("1.0850", "0.0001");
  return map;
}

void PricesPressedAgain(benchmark::State& state) {
  PressedAgain(state, [](HeadlessForm& form) { velmora::RunPrices(form, Map()); }, FloorPrices);
}
void FloorPricesPressedAgain(benchmark::State& state) { FloorPressedAgain(state, FloorPrices); }

void PricesFirstPress(benchmark::State& state) {
  HeadlessForm form = Started(SizeOf(state));
  for (auto _ : state) {
    state.PauseTiming();
    velmora::RunStart(form);
    state.ResumeTiming();
    velmora::RunPrices(form, Map());
  }
}
// Both presses end with the same cells, written from the spiral numbers alone.
void FloorPricesFirstPress(benchmark::State& state) { FloorPressedAgain(state, FloorPrices); }

// Bonds relabels what the cells hold: each iteration presses it on Start's spiral after
// `earlier` presses, and only that press is timed.
void BondsPress(benchmark::State& state, int earlier) {
  HeadlessForm form = Started(SizeOf(state));
  const auto before = [&] {
    velmora::RunStart(form);
    for (int press = 0; press < earlier; ++press) velmora::RunBonds(form);
  };
  // The floor's press, from the spiral's texts, must leave the cells ours leaves.
  const Slots slots = NewSlots(SizeOf(state));
  FloorCentre(slots.get(), SizeOf(state), 0);
  for (int press = 0; press <= earlier; ++press) FloorBonds(slots.get(), SizeOf(state), kStartCount);
  before();
  velmora::RunBonds(form);
  if (!SameCells(form, slots.get())) {
    state.SkipWithError("the floor's cells differ from ours");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    before();
    state.ResumeTiming();
    velmora::RunBonds(form);
  }
}

void FloorBondsPress(benchmark::State& state, int earlier) {
  const std::int32_t size = SizeOf(state);
  const Slots before = NewSlots(size);
  FloorCentre(before.get(), size, 0);  // the spiral's own numbers
  for (int press = 0; press < earlier; ++press) FloorBonds(before.get(), size, kStartCount);
  const Slots slots = NewSlots(size);
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(slots.get(), before.get(), sizeof(PlainSlot) * static_cast<std::size_t>(size) * size);
    state.ResumeTiming();
    FloorBonds(slots.get(), size, kStartCount);
    benchmark::DoNotOptimize(slots[0]);
  }
}

void BondsFirstPress(benchmark::State& state) { BondsPress(state, 0); }
void BondsSecondPress(benchmark::State& state) { BondsPress(state, 1); }
void FloorBondsFirstPress(benchmark::State& state) { FloorBondsPress(state, 0); }
void FloorBondsSecondPress(benchmark::State& state) { FloorBondsPress(state, 1); }

// 3001 as long as the library likes; 10001, whose presses take seconds, twice a repetition.
void Everyday(benchmark::internal::Benchmark* b) {
  b->Arg(3001)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
}
void Largest(benchmark::internal::Benchmark* b) {
  b->Arg(10001)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
}

}  // namespace

#define AT_BOTH_SIZES(bench)        \
  BENCHMARK(bench)->Apply(Everyday); \
  BENCHMARK(bench)->Apply(Largest)

AT_BOTH_SIZES(CentreButton);
AT_BOTH_SIZES(FloorCentreButton);
AT_BOTH_SIZES(DatesButton);
AT_BOTH_SIZES(FloorDatesButton);
AT_BOTH_SIZES(BondsFirstPress);
AT_BOTH_SIZES(FloorBondsFirstPress);
AT_BOTH_SIZES(BondsSecondPress);
AT_BOTH_SIZES(FloorBondsSecondPress);
AT_BOTH_SIZES(PricesFirstPress);
AT_BOTH_SIZES(FloorPricesFirstPress);
AT_BOTH_SIZES(PricesPressedAgain);
AT_BOTH_SIZES(FloorPricesPressedAgain);

VELMORA_BENCHMARK_MAIN_WITH_FLOORS()
