#pragma once
// The price chart as a picture: bars (OHLC or candles) on an axis of bar places, so that
// weekends and holidays leave no gaps; the pivots marked with their prices; the chosen
// pivot's level lines and time lines, the user's drawings; a highlighted line; the price axis in the file's
// notation and the date axis. The dock, the PNG and PDF files and the printout all draw
// it with PaintChart.

#include <QColor>
#include <QRect>
#include <QString>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "chart/chart_drawing.h"
#include "chart/chart_labels.h"
#include "chart/chart_texts.h"
#include "engine/block_extremes.h"
#include "engine/pivots.h"
#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/price_unit.h"

// The extremes of a history's bars and of its pivots by blocks, made once for them: what a
// repaint of millions of bars reads instead of every bar. It keeps no reference to them:
// each reading is given the bars or pivots it was made of.
class ChartExtremes {
 public:
  ChartExtremes(const velmora::PriceHistory& history, const std::vector<velmora::Pivot>& pivots);
  // Whether it was made of as many bars and pivots as these.
  bool Fits(const velmora::PriceHistory& history, const std::vector<velmora::Pivot>& pivots) const {
    return bars_ == history.bars.size() && pivots_ == pivots.size();
  }
  // The lowest low and highest high of bars first .. end - 1, and of the pivot lows and
  // highs among pivots first .. end - 1.
  velmora::LowHigh OfBars(const std::vector<velmora::Bar>& bars, std::size_t first, std::size_t end) const;
  velmora::LowHigh OfPivots(const std::vector<velmora::Pivot>& pivots, std::size_t first, std::size_t end) const;
  // The largest volume of bars first .. end - 1 (INT64_MIN for none).
  std::int64_t MostVolume(const std::vector<velmora::Bar>& bars, std::size_t first, std::size_t end) const;

 private:
  std::size_t bars_, pivots_;
  velmora::BlockExtremes barBlocks_, pivotBlocks_, volumeBlocks_;
};

struct ChartContent {
  std::shared_ptr<const velmora::PriceHistory> history;
  std::vector<velmora::Pivot> pivots;
  // Of the history and pivots above, where they are many (the chart's part keeps them);
  // without, a repaint makes its own.
  std::shared_ptr<const ChartExtremes> extremes;
  std::optional<ChosenPivot> chosen;
  ChartDrawings derived;   // the chosen pivot's levels and time lines
  ChartDrawings drawings;  // the user's, as the chart's part keeps them
  std::vector<bool> hidden;  // by drawing: kept but neither drawn nor chosen (none: all shown)
  bool Hidden(std::size_t drawing) const { return drawing < hidden.size() && hidden[drawing]; }
  std::optional<std::size_t> chosenDrawing;  // of the user's, chosen by a click
  std::shared_ptr<const ChartDrawing> highlight;
  // The price axis's notation: the price map's where there is one, else the file's.
  std::optional<velmora::PriceNotation> axisNotation;
  // The chart's price unit a bar, which Gann's tools draw at and a locked scale keeps.
  std::optional<velmora::PriceUnit> unit;
  // The period of the bars shown (as ChartTexts keeps it): Gann's tools draw on their own.
  QString period;
};

// Where bars and prices stand in a plot rectangle under a view: the price range is that
// of the bars in view, on a linear or a logarithmic scale; a history with volumes gives
// the bottom fifth of the rectangle to a pane of them, under the prices; with the scale locked to a
// price unit, a unit spans a bar's width (so that a fan's 1x1 stands at 45 degrees),
// centred on the bars in view.
class ChartLayout {
 public:
  ChartLayout(const ChartContent& content, const ChartView& view, const QRect& plot);
  // The prices' part of the rectangle, and the volumes' pane under it (empty for none).
  const QRect& Plot() const { return plot_; }
  const QRect& VolumePane() const { return volumePane_; }
  double X(double bar) const { return plot_.left() + (bar - view_.firstBar) * view_.barPixels; }
  double BarAt(double x) const { return view_.firstBar + (x - plot_.left()) / view_.barPixels; }
  double Y(double price) const { return plot_.bottom() - (Scaled(price) - low_) * scale_; }
  double PriceAt(double y) const {
    const double scaled = low_ + (plot_.bottom() - y) / scale_;
    return log_ ? std::exp(scaled) : scaled;
  }
  // Whether prices stand on a logarithmic scale: asked for, the scale not locked, and every
  // price in view above 0.
  bool LogScale() const { return log_; }
  // The bars in view, first..last inclusive (last < first when none is).
  std::int64_t FirstBar() const { return first_; }
  std::int64_t LastBar() const { return last_; }
  // The bar place of a day: its first bar, or past the last bar counted in weekdays (as
  // many bars a weekday as the last day held: the bars to come).
  double BarOfDay(std::chrono::sys_days day) const;
  // A bar's date (and time) as written: a bar of the history's, or one to come past the last
  // (at the last day's times on the coming weekdays). Before the first bar, the first's.
  QString WhenTextOfBar(std::int64_t bar) const;
  double Value(std::int64_t grains) const { return static_cast<double>(grains) / grainsPerPoint_; }
  const ChartExtremes& Extremes() const { return *extremes_; }
  const ChartContent& Content() const { return content_; }
  // The labels placed so far in the paint this layout is drawn with.
  ChartLabels& Labels() const { return labels_; }

 private:
  const ChartContent& content_;
  std::shared_ptr<const ChartExtremes> extremes_;
  ChartView view_;
  QRect plot_;
  QRect volumePane_;
  std::int64_t first_ = 0, last_ = -1;
  double grainsPerPoint_ = 1;
  std::int64_t lastDayBars_ = 1;
  // A price as the axis measures it: itself, or its logarithm (a line at 0 or below then
  // stands far under the plot).
  double Scaled(double price) const { return log_ ? std::log(std::max(price, 1e-300)) : price; }

  double low_ = 0, scale_ = 1;  // of Scaled prices
  bool log_ = false;
  mutable ChartLabels labels_;
};

struct ChartColours {
  QColor background{Qt::white};
  QColor text{Qt::black};
  QColor grid{225, 225, 225};
  QColor up{0, 128, 0};
  QColor down{200, 0, 0};
  QColor pivot{0, 70, 200};
  QColor chosen{255, 0, 255};
  QColor level{230, 120, 0};
  QColor time{0, 150, 150};
  QColor highlight{255, 0, 255};
  QColor drawing{110, 40, 170};  // the user's drawings
  QColor volume{150, 160, 185};
};

// A pivot's marker: a triangle from kMarkerTip to kMarkerBase pixels above a high (below
// a low), which is also where a click chooses it.
inline constexpr double kMarkerTip = 3;
inline constexpr double kMarkerBase = 10;

// The width of the price axis and the height of the date axis.
inline constexpr int kPriceAxisWidth = 80;
inline constexpr int kDateAxisHeight = 22;

class QPainter;
// Draws the chart into area (axes included); returns the plot's layout.
ChartLayout PaintChart(QPainter& painter, const QRect& area, const ChartContent& content, const ChartView& view,
                       const ChartColours& colours = {});
// The plot rectangle of an area: the area less its axes.
QRect PlotOf(const QRect& area);
// A price in points written in the axis's notation (ticks, or decimals), else the history's.
QString ChartPriceText(const ChartContent& content, double price);
