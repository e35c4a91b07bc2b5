// The user's actions that write every cell, each timed whole as the window runs it in a
// maximised window: the handler with its undo step and bookkeeping (fitting the cells to
// new texts included), the events it leaves queued, and the frame that shows the new page.
// Start pressed again (over Center's cells) and Start of a new size (a third as wide
// before), Center and Dates pressed again, Bonds pressed on Start's spiral, Prices pressed
// again, at 3001 and 10001, with the CPU time of all the process's threads.
//
// Beside each, its floor: the plainest C++ writing the same cells into a plain array of
// slots (button_floors.h), on as many threads, then a plain widget painting the page the
// grid shows from those slots, its texts laid out afresh. Each floor first checks that its
// page has the grid's pixels. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "button_floors.h"
#include "window_harness.h"

namespace {

using Slots = std::unique_ptr<PlainSlot[]>;

constexpr std::int64_t kCentreOffset = 1552;       // "1553" typed into Center #
constexpr std::int64_t kFirstDayNumber = 2451628;  // 2000.0324, the 1st date's default
constexpr std::int64_t kStartCount = 3363;         // 10503, the quote's default

// Slots of fresh memory, as a new store gets from the kernel.
Slots FreshSlots(std::int32_t size) {
  return std::make_unique_for_overwrite<PlainSlot[]>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
}

// The square of a third the size (odd), from which Start of a new size grows.
std::int32_t SmallerSize(std::int32_t size) { return (size / 3) | 1; }

struct UserAction {
  // Brings the window to where the action starts from (not timed).
  std::function<void(Window&, std::int32_t size)> before;
  std::function<void(Window&)> act;
  // The same for the floor's store of slots.
  std::function<void(Slots&, std::int32_t size)> floorBefore;
  std::function<void(Slots&, std::int32_t size)> floorAct;
};

void Nothing(Window&, std::int32_t) {}
void NothingToSlots(Slots&, std::int32_t) {}
void Centre(Window& window) {
  window.Edit(Control::CentreNumberEdit)->setText("1553");
  window.Press(Control::CentreButton);
}
void Spiral(Slots& store, std::int32_t size) { FloorCentre(store.get(), size, 0); }

const UserAction kStart{[](Window& window, std::int32_t) { Centre(window); },
                        [](Window& window) { window.Start(); },
                        [](Slots& store, std::int32_t size) { FloorCentre(store.get(), size, kCentreOffset); },
                        Spiral};
const UserAction kStartNewSize{
    [](Window& window, std::int32_t size) {
      window.StartSquare(SmallerSize(size));
      window.Edit(Control::SquareSizeEdit)->setText(QString::number(size));
    },
    [](Window& window) { window.Start(); },
    [](Slots& store, std::int32_t size) {
      store = FreshSlots(SmallerSize(size));
      Spiral(store, SmallerSize(size));
    },
    [](Slots& store, std::int32_t size) {
      store = FreshSlots(size);
      Spiral(store, size);
    }};
const UserAction kCentre{Nothing, Centre, NothingToSlots,
                         [](Slots& store, std::int32_t size) { FloorCentre(store.get(), size, kCentreOffset); }};
const UserAction kDates{Nothing, [](Window& window) { window.Press(Control::DatesButton); }, NothingToSlots,
                        [](Slots& store, std::int32_t size) { FloorDates(store.get(), size, kFirstDayNumber); }};
const UserAction kBonds{[](Window& window, std::int32_t) { window.Start(); },
                        [](Window& window) { window.Press(Control::BondsButton); }, Spiral,
                        [](Slots& store, std::int32_t size) { FloorBonds(store.get(), size, kStartCount); }};
const UserAction kPrices{Nothing, [](Window& window) { window.form.Action(Command::Prices)->trigger(); },
                         NothingToSlots, [](Slots& store, std::int32_t size) { FloorPrices(store.get(), size); }};

std::int32_t SizeOf(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

// A maximised window on a square of the bench's size, with "1553" in Center #, the price
// map 1.0850 by 0.0001, and the action done once (a first relabel fits the cells).
struct ActionWindow : Window {
  ActionWindow(const UserAction& action, std::int32_t size) : Window(kMaximised, "25") {
    Edit(Control::CentreNumberEdit)->setText("1553");
    form.Document().SetPriceMap(PriceMapTexts{"1.0850", "0.0001"});
    StartSquare(size);
    action.before(*this, size);
    action.act(*this);
    QCoreApplication::processEvents();
    form.Grid().clearFocus();  // as the floor paints it
  }
};

// Times `act` alone, adding the process's CPU time over it to `cpu`.
template <typename Before, typename Act>
void TimeEach(benchmark::State& state, Before before, Act act) {
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    const double cpuBefore = ProcessCpuSeconds();
    state.ResumeTiming();
    act();
    state.PauseTiming();
    cpu += ProcessCpuSeconds() - cpuBefore;
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
}

void WholeAction(benchmark::State& state, const UserAction& action) {
  ActionWindow window(action, SizeOf(state));
  TimeEach(
      state,
      [&] {
        action.before(window, SizeOf(state));
        QCoreApplication::processEvents();
      },
      [&] {
        action.act(window);
        QCoreApplication::processEvents();  // what the action left queued, and its frame
      });
}

void FloorWholeAction(benchmark::State& state, const UserAction& action) {
  const std::int32_t size = SizeOf(state);
  ActionWindow window(action, size);
  StringGrid& grid = window.form.Grid();
  const GridGeometry geometry = grid.Geometry();
  const GridCell first{geometry.firstCol, geometry.firstRow};
  const QSize page = grid.viewport()->size();
  Slots store = FreshSlots(size);
  const auto textAt = [&](std::int32_t col, std::int32_t row) {
    const PlainSlot& slot = store[static_cast<std::size_t>(col) * static_cast<std::size_t>(size) + static_cast<std::size_t>(row)];
    return std::string_view(slot.bytes, slot.length);
  };
  action.floorBefore(store, size);
  action.floorAct(store, size);
  FloorGrid floor(FloorCells(window.form, first, page, textAt));
  if (GridOnScreen(grid) != floor.Pixels()) return state.SkipWithError("the floor's page is not the grid's");
  floor.show();
  while (!floor.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  TimeEach(
      state, [&] { action.floorBefore(store, size); },
      [&] {
        action.floorAct(store, size);
        floor.Show(FloorCells(window.form, first, page, textAt));
      });
}

// 3001 as long as the library likes; 10001, whose actions take up to seconds, three times a
// repetition.
void AtBothSizes(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true)->Apply(ReportBest);
  b->Arg(3001)->Arg(10001);
}

}  // namespace

#define WITH_FLOOR(name, action)                                            \
  BENCHMARK_CAPTURE(WholeAction, name, action)->Apply(AtBothSizes);         \
  BENCHMARK_CAPTURE(FloorWholeAction, name, action)->Apply(AtBothSizes)

WITH_FLOOR(Start, kStart);
WITH_FLOOR(StartNewSize, kStartNewSize);
WITH_FLOOR(Centre, kCentre);
WITH_FLOOR(Dates, kDates);
WITH_FLOOR(Bonds, kBonds);
WITH_FLOOR(Prices, kPrices);

VELMORA_WINDOW_BENCHMARK_MAIN()
