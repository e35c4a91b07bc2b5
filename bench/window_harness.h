#pragma once
// What the window benchmarks share: a shown window after start-up, the grid's pixels as it
// paints them, a plain widget that paints a floor's cells, the process's CPU time, and a
// main that runs them on the offscreen platform (unless QT_QPA_PLATFORM says otherwise)
// and ends with the floor table.

#include <sys/resource.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include "floor_report.h"
#include "main/application.h"
#include "main/main_window.h"
#include "window_floors.h"

// A window of the given client size after start-up, with the given cell size.
struct Window {
  Window(QSize size, const char* cellSize) {
    form.resize(size);
    form.show();
    while (!form.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Edit(Control::CellSizeEdit)->setText(cellSize);
    Start();
    QCoreApplication::processEvents();
  }
  QLineEdit* Edit(Control role) const { return form.ControlAs<QLineEdit>(role); }
  void Press(Control button) { form.ControlAs<QPushButton>(button)->click(); }
  void Start() { Press(Control::StartButton); }
  // A square of this size, numbered.
  void StartSquare(qint64 size) {
    Edit(Control::SquareSizeEdit)->setText(QString::number(size));
    Start();
  }
  MainWindow form;
};

// The client area of a maximised window.
inline const QSize kMaximised(1920, 1080 - 45);

// The grid's viewport as it paints itself, without the focus rectangle of the current cell.
inline QImage GridOnScreen(StringGrid& grid) {
  grid.clearFocus();
  return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A plain widget of the grid's size painting the cells given, in the grid's colours.
class FloorGrid : public QWidget {
 public:
  explicit FloorGrid(FloorCells cells) : cells_(std::move(cells)) { resize(cells_.Size()); }
  // Shows other cells, painted at once.
  void Show(FloorCells cells) {
    cells_ = std::move(cells);
    repaint();
  }
  QImage Pixels() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    cells_.Paint(painter);
  }

 private:
  FloorCells cells_;
};

// User and system time of every thread of the process.
inline double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

#define VELMORA_WINDOW_BENCHMARK_MAIN()                                                   \
  int main(int argc, char** argv) {                                                     \
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);     \
    Application app(argc, argv);                                                        \
    benchmark::Initialize(&argc, argv);                                                 \
    FloorReport report;                                                                 \
    benchmark::RunSpecifiedBenchmarks(&report);                                         \
    benchmark::Shutdown();                                                              \
    return 0;                                                                           \
  }
