// Undo and Redo as the user pays for them: the last of several relabels taken back on a
// square of 3001 and of 10001 (Dates, then Center on 1553, then Bonds; Undo brings back
// Center's square by replaying the one step that remains since Start), beside its floor,
// the plainest C++ that writes Center's square again; and made again (Redo presses Bonds
// once more on Center's square), beside one plain Bonds press over Center's cells. Each
// bench first checks that the document holds the floor's bytes in every cell.
//
// The alternative, keeping what each relabel overwrote, is timed too: a copy of the
// square's slots, which every relabel would pay before it writes and which Undo would
// copy back, at 16 bytes a cell held for every step (160 MB at 3001, 1.6 GB at 10001).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>
#include <cstring>
#include <memory>
#include <string_view>

#include "button_floors.h"
#include "floor_report.h"
#include "document/square_document.h"

namespace {

constexpr std::int64_t kCentreOffset = 1552;  // "1553" typed into Center #
constexpr std::int64_t kStartCount = 3363;     // 10503, the Bonds quote's default

std::int32_t SizeOf(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

using Slots = std::unique_ptr<PlainSlot[]>;

Slots NewSlots(std::int32_t size) { return std::make_unique<PlainSlot[]>(static_cast<std::size_t>(size) * size); }

bool SameCells(const velmora::CellMatrix& cells, const PlainSlot* slot) {
  for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
    for (std::int32_t row = 0; row < cells.RowCount(); ++row, ++slot) {
      if (cells.CellText(col, row) != std::string_view(slot->bytes, slot->length)) return false;
    }
  }
  return true;
}

// Dates, Center on 1553 and Bonds on a square of the bench's size.
void Relabel(SquareDocument& document, std::int32_t size) {
  document.Activate();
  document.EditField("squareSize", QString::number(size));
  document.PressStart();
  document.Press(GridAction::Dates);
  document.EditField("centreNumber", "1553");
  document.Press(GridAction::Centre);
  document.Press(GridAction::Bonds);
}

void UndoLastRelabel(benchmark::State& state) {
  SquareDocument document;
  Relabel(document, SizeOf(state));
  QUndoStack& stack = *document.UndoStack();
  stack.undo();
  const Slots floor = NewSlots(SizeOf(state));
  FloorCentre(floor.get(), SizeOf(state), kCentreOffset);
  if (!SameCells(document.Cells(), floor.get())) {
    state.SkipWithError("the undone square differs from the floor's");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    stack.redo();
    state.ResumeTiming();
    stack.undo();
  }
}

void FloorUndoLastRelabel(benchmark::State& state) {
  const Slots written = NewSlots(SizeOf(state));
  for (auto _ : state) {
    FloorCentre(written.get(), SizeOf(state), kCentreOffset);
    benchmark::DoNotOptimize(written[0]);
  }
}

void RedoLastRelabel(benchmark::State& state) {
  SquareDocument document;
  Relabel(document, SizeOf(state));
  QUndoStack& stack = *document.UndoStack();
  const Slots floor = NewSlots(SizeOf(state));
  FloorCentre(floor.get(), SizeOf(state), kCentreOffset);
  FloorBonds(floor.get(), SizeOf(state), kStartCount);
  if (!SameCells(document.Cells(), floor.get())) {
    state.SkipWithError("the redone square differs from the floor's");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    stack.undo();
    state.ResumeTiming();
    stack.redo();
  }
}

void FloorRedoLastRelabel(benchmark::State& state) {
  const std::size_t cells = static_cast<std::size_t>(SizeOf(state)) * SizeOf(state);
  const Slots centred = NewSlots(SizeOf(state));
  FloorCentre(centred.get(), SizeOf(state), kCentreOffset);
  const Slots written = NewSlots(SizeOf(state));
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(written.get(), centred.get(), cells * sizeof(PlainSlot));
    state.ResumeTiming();
    FloorBonds(written.get(), SizeOf(state), kStartCount);
    benchmark::DoNotOptimize(written[0]);
  }
}

// What keeping the overwritten cells would cost each relabel and each undo.
void CopyOfTheSquare(benchmark::State& state) {
  const std::size_t cells = static_cast<std::size_t>(SizeOf(state)) * SizeOf(state);
  const Slots square = NewSlots(SizeOf(state));
  FloorCentre(square.get(), SizeOf(state), kCentreOffset);
  const Slots kept = NewSlots(SizeOf(state));
  for (auto _ : state) {
    std::memcpy(kept.get(), square.get(), cells * sizeof(PlainSlot));
    benchmark::DoNotOptimize(kept[0]);
  }
  state.counters["MB kept a step"] = static_cast<double>(cells * sizeof(PlainSlot)) / 1e6;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(3001)->Arg(10001)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(5)
      ->ReportAggregatesOnly(true)->Apply(ReportBest);
}

}  // namespace

BENCHMARK(UndoLastRelabel)->Apply(Sizes);
BENCHMARK(FloorUndoLastRelabel)->Apply(Sizes);
BENCHMARK(RedoLastRelabel)->Apply(Sizes);
BENCHMARK(FloorRedoLastRelabel)->Apply(Sizes);
BENCHMARK(CopyOfTheSquare)->Apply(Sizes);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  benchmark::Initialize(&argc, argv);
  FloorReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
