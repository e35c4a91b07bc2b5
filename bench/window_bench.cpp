// Window timings: start-up to the first painted frame, a full repaint of a maximised
// 1920 x 1080 window with 18-pixel cells, Start on a 1001 x 1001 grid with its repaint,
// and one step of the size spin button with its repaint. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

#include <QWindow>

#include "application.h"
#include "form1.h"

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

// A window of the given client size after start-up, with the given cell size.
struct Window {
  Window(QSize size, const char* cellSize) {
    form.resize(size);
    form.show();
    while (!form.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form.Edit10->setText(cellSize);
    form.Button1->click();
    QCoreApplication::processEvents();
  }
  TForm1 form;
};

void FullRepaint1920x1080(benchmark::State& state) {
  Window window(QSize(1920, 1080 - 45), "18");  // the client area of a maximised window
  for (auto _ : state) window.form.StringGrid1->viewport()->repaint();
}

void StartWithRepaint(benchmark::State& state) {
  Window window(QSize(1920, 1080 - 45), "25");
  window.form.Edit6->setText(QString::number(state.range(0)));
  for (auto _ : state) {
    window.form.Button1->click();
    window.form.StringGrid1->viewport()->repaint();
  }
}

// One press of the size spin button's up half from size - 2, as held auto-repeat does.
void SizeSpinStepWithRepaint(benchmark::State& state) {
  Window window(QSize(1920, 1080 - 45), "25");
  const QString from = QString::number(state.range(0) - 2);
  for (auto _ : state) {
    state.PauseTiming();
    window.form.Edit6->setText(from);
    window.form.Button1->click();
    state.ResumeTiming();
    window.form.SpinButton1UpClick();
    window.form.StringGrid1->viewport()->repaint();
  }
}

}  // namespace

BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FullRepaint1920x1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StartWithRepaint)->Arg(1001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SizeSpinStepWithRepaint)->Arg(39)->Arg(201)->Arg(501)->Arg(1001)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
