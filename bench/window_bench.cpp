// Window timings, as a user meets them in a maximised 1920 x 1080 window: start-up to the
// first painted frame; a full repaint of a square that fills the grid with 18-pixel cells;
// Start with its repaint at 1001 and at 10001 (changing the size, and keeping it as a
// keystroke in the find field does); a PageDown frame and a mouse-wheel frame on a 10001
// square; one step of the size spin button, up to 10001, with the CPU time of all the
// process's threads and its peak memory; the picture of the whole square at its largest;
// "Copy square" at 1001 and 5001. The repaint, the picture and Copy square have their
// floors beside them (window_floors.h), each checked first to give the same pixels or
// bytes. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>

#include "files/square_pictures.h"
#include "strip/spin_button.h"
#include "export/square_export_module.h"
#include "wheel/wheel_module.h"
#include "wheel/wheel_view.h"
#include "window_harness.h"

extern char** environ;

namespace {

// From posix_spawn to the probe's "painted" line.
void StartUpToFirstFrame(benchmark::State& state) {
  const std::string probe = FIRST_FRAME_PROBE;
  for (auto _ : state) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) state.SkipWithError("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    char* const argv[] = {const_cast<char*>(probe.c_str()), nullptr};
    posix_spawn(&child, probe.c_str(), &actions, nullptr, argv, environ);
    close(pipeFds[1]);
    std::array<char, 16> line{};
    const auto got = read(pipeFds[0], line.data(), line.size());
    const auto end = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (got <= 0) state.SkipWithError("the probe did not paint");
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
}

void FullRepaint1920x1080(benchmark::State& state) {
  Window window(kMaximised, "18");
  window.StartSquare(1001);  // far more cells than the screen holds
  window.form.Grid().clearFocus();  // as its floor paints it
  for (auto _ : state) window.form.Grid().viewport()->repaint();
}

void FloorFullRepaint1920x1080(benchmark::State& state) {
  Window window(kMaximised, "18");
  window.StartSquare(1001);
  StringGrid& grid = window.form.Grid();
  const GridGeometry geometry = grid.Geometry();
  FloorGrid floor(FloorCells(window.form, {geometry.firstCol, geometry.firstRow}, grid.viewport()->size()));
  if (GridOnScreen(grid) != floor.Pixels()) {
    return state.SkipWithError("the floor's pixels are not the grid's");
  }
  floor.show();
  while (!floor.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  for (auto _ : state) floor.repaint();
}

// Start from a square of another size (a spin step, a new size typed) with its repaint.
void StartChangingSizeWithRepaint(benchmark::State& state) {
  Window window(kMaximised, "25");
  for (auto _ : state) {
    state.PauseTiming();
    window.StartSquare(state.range(0) - 2);
    window.Edit(Control::SquareSizeEdit)->setText(QString::number(state.range(0)));
    state.ResumeTiming();
    window.Start();
    window.form.Grid().viewport()->repaint();
  }
}

// A keystroke in the find field performs Start on a square of the same size.
void FindKeystrokeWithRepaint(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  int keystroke = 0;
  for (auto _ : state) {
    QLineEdit* find = window.Edit(Control::FindNumberEdit);
    find->setText(QString::number(++keystroke % 100));
    emit find->textEdited(find->text());
    window.form.Grid().viewport()->repaint();
  }
}

void PageDownFrame(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  StringGrid& grid = window.form.Grid();
  for (auto _ : state) {
    state.PauseTiming();
    if (grid.CurrentCell().row + 2 * grid.Geometry().VisibleRows() >= grid.RowCount()) {
      QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
      QCoreApplication::sendEvent(&grid, &home);
    }
    state.ResumeTiming();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &pageDown);
    QCoreApplication::processEvents();  // the frame: what the move left to paint
  }
}

// One notch of the mouse wheel (three rows) on a 10001 square: the pixels already painted
// move, and only the rows uncovered are painted.
void WheelScrollFrame(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  StringGrid& grid = window.form.Grid();
  QWidget* viewport = grid.viewport();
  const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
  for (auto _ : state) {
    state.PauseTiming();
    if (grid.FirstVisibleCell().row + 2 * grid.Geometry().VisibleRows() >= grid.RowCount()) {
      grid.ScrollTo({0, 0});
      QCoreApplication::processEvents();
    }
    state.ResumeTiming();
    QWheelEvent notch(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &notch);
    QCoreApplication::processEvents();
  }
}

// A repaint of the wheel alone in a maximised window, on a 10001 square (the widest the
// size field takes), with as many rings as asked: to set beside the grid's full repaint.
void WheelRepaint(benchmark::State& state) {
  Window window(kMaximised, "18");
  window.StartSquare(10001);
  // Out of its dock into a window of its own, given back before the main window goes.
  std::unique_ptr<WheelView> wheel(window.form.Module<WheelModule>().View());
  wheel->setParent(nullptr);
  WheelChoices choices = window.form.Module<WheelModule>().Part().Choices();
  choices.rings = static_cast<int>(state.range(0));
  window.form.Module<WheelModule>().Part().SetChoices(choices);
  wheel->resize(kMaximised);
  wheel->show();
  while (!wheel->windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  for (auto _ : state) wheel->repaint();
}

// Starts the process's peak resident memory again from what it holds now, so that a
// benchmark's peak is not an earlier one's (the kernel's "5" to clear_refs).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The process's peak resident memory since the last reset (its VmHWM).
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // given in kB
  }
  return 0;
}

// A file of that name in the temporary folder.
std::string TemporaryPath(const char* name) {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name;
}

// File > Save picture of the square at the largest size offered: 629 cells of 25 pixels
// (16,353 pixels a side), painted and written as a PNG.
void SaveWholePicture(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  const std::string path = TemporaryPath("velmora-bench.png");
  for (auto _ : state) window.form.Module<SquareExportModule>().SaveWholePicture(QString::fromStdString(path));
  std::remove(path.c_str());
}

// Its floor: the same pixels (checked against the grid's picture first) painted by
// FloorCells and written as a PNG in the same way.
void FloorSaveWholePicture(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  const FloorCells floor(window.form, {0, 0}, WholeSquareSize(window.form.Grid()));
  if (floor.Picture() != WholeSquarePicture(window.form.Grid())) {
    return state.SkipWithError("the floor's picture is not the grid's");
  }
  const std::string path = TemporaryPath("velmora-floor.png");
  for (auto _ : state) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || !floor.Picture().save(&file, "PNG")) state.SkipWithError("cannot write");
  }
  std::remove(path.c_str());
}

// "Copy square": about 9 MB of text to the clipboard at 1001, 250 MB at 5001, with the
// memory the copy took beyond the square's own (the process's peak resident memory
// before and after).
void CopySquare(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  ResetPeakMemory();
  const double before = PeakMegabytes();
  for (auto _ : state) window.form.Module<SquareExportModule>().CopySquare();
  state.counters["text_MB"] =
      static_cast<double>(QGuiApplication::clipboard()->mimeData()->data("text/plain").size()) / (1024 * 1024);
  state.counters["peak_rise_MB"] = PeakMegabytes() - before;
}

// Its floor: the same bytes (checked against the window's copy first), put on the
// clipboard in the same way.
void FloorCopySquare(benchmark::State& state) {
  Window window(kMaximised, "25");
  window.StartSquare(state.range(0));
  window.form.Module<SquareExportModule>().CopySquare();
  if (FloorSquareText(window.form) != QGuiApplication::clipboard()->mimeData()->data("text/plain")) {
    return state.SkipWithError("the floor's text is not the window's");
  }
  for (auto _ : state) {
    auto* data = new QMimeData;
    data->setData("text/plain", FloorSquareText(window.form));
    QGuiApplication::clipboard()->setMimeData(data);
  }
}

// One press of the size spin button's up half from size - 2, as held auto-repeat does,
// with the CPU time of all threads and the process's peak resident memory over the steps.
void SizeSpinStepWithRepaint(benchmark::State& state) {
  Window window(kMaximised, "25");
  ResetPeakMemory();
  double processCpu = 0;
  const QString from = QString::number(state.range(0) - 2);
  for (auto _ : state) {
    state.PauseTiming();
    window.Edit(Control::SquareSizeEdit)->setText(from);
    window.Start();
    const double cpuBefore = ProcessCpuSeconds();
    state.ResumeTiming();
    emit window.form.ControlAs<SpinButton>(Control::SquareSizeSpin)->UpClick();
    window.form.Grid().viewport()->repaint();
    state.PauseTiming();
    processCpu += ProcessCpuSeconds() - cpuBefore;
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = processCpu * 1000 / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = PeakMegabytes();
}

}  // namespace

BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FullRepaint1920x1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(FloorFullRepaint1920x1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(StartChangingSizeWithRepaint)->Arg(1001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FindKeystrokeWithRepaint)->Arg(10001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PageDownFrame)->Arg(10001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WheelScrollFrame)->Arg(10001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StartChangingSizeWithRepaint)->Arg(10001)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WheelRepaint)->Arg(12)->Arg(101)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SaveWholePicture)->Arg(629)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(FloorSaveWholePicture)->Arg(629)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(CopySquare)->Arg(1001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(FloorCopySquare)->Arg(1001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(CopySquare)->Arg(5001)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(FloorCopySquare)->Arg(5001)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Apply(ReportBest);
BENCHMARK(SizeSpinStepWithRepaint)->Arg(39)->Arg(201)->Arg(501)->Arg(1001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SizeSpinStepWithRepaint)->Arg(10001)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

VELMORA_WINDOW_BENCHMARK_MAIN()
