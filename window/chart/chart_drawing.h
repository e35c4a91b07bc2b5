#pragma once
// What the chart draws over its bars: drawings, each of a kind that draws itself on the
// chart's picture, says whether a point hits it, saves itself for its kind to load, and
// carries a label. The chosen pivot's levels and time lines are drawings the chart derives;
// the user's own are kept by the chart's part, and a click is offered to them before it
// chooses a pivot. A kind is one file in this folder and one row of drawing_kinds.cpp.
// A drawing with price lines, time lines or the sky's events can carry an alert, which
// watches what it says it watches.

#include <QColor>
#include <QJsonObject>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "engine/block_extremes.h"
#include "engine/price_unit.h"

class ChartLayout;
class QPainter;
struct ChartColours;
namespace velmora {
struct PriceHistory;
}

// What an alert watches on: the bars shown, in their period, at the chart's price unit.
struct AlertGround {
  const velmora::PriceHistory& history;
  std::optional<velmora::PriceUnit> unit;
  QString period;
  velmora::LowHigh prices;  // the bars' lowest low and highest high, where planet lines are found
};
// The span of the clocks one check of alerts covers: after `after`, up to and including
// `until`, as Julian Days of the bars' own clock (the wall clock read as the file's stamps
// are) and of UT.
struct ClockSpan {
  double wallAfter, wallUntil;
  double utAfter, utUntil;
};

class ChartDrawing {
 public:
  virtual ~ChartDrawing() = default;

  // The kind's name, as the workspace keeps it ("priceLine").
  virtual QString Kind() const = 0;
  virtual QString Label() const = 0;
  // The colour it is drawn in, of the chart's colours.
  virtual QColor ColourOf(const ChartColours& colours) const = 0;
  // Draws it in a colour and a pen's width (wider for a highlight or the chosen drawing).
  virtual void Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const = 0;
  // Whether a point of the plot lies within kHitPixels of it.
  virtual bool Hits(QPointF point, const ChartLayout& layout) const = 0;
  // Its state with its "kind", which the kind's Load reads back.
  virtual QJsonObject Save() const = 0;
  // Whether it has its place on a history: a tool anchored at a day has a bar that day.
  virtual bool StandsOn(const velmora::PriceHistory& /*history*/) const { return true; }

  // Whether it can carry an alert; the lines a bar of the ground reaches, named with their
  // prices ("16", "fan:2024.0102,low 1x1 10.55"; empty for none); and the moments of its
  // time lines or events a clock passed, each said as "2024.0116 reached: squaring:...
  // 1/4". On ground it draws nothing on (another period, no price unit), it watches nothing.
  virtual bool Watches() const { return false; }
  virtual QString LinesReachedBy(const AlertGround& /*ground*/, std::size_t /*bar*/) const { return {}; }
  virtual QStringList MomentsPassed(const AlertGround& /*ground*/, const ClockSpan& /*span*/) const { return {}; }

  static constexpr double kHitPixels = 4;
  // Whether a point lies within kHitPixels of a segment.
  static bool NearSegment(QPointF point, const QLineF& segment);
};

using ChartDrawings = std::vector<std::shared_ptr<const ChartDrawing>>;

// Whether two drawings are the same line: of one kind, with the same state.
inline bool SameDrawing(const ChartDrawing* a, const ChartDrawing* b) {
  return a == b || (a && b && a->Save() == b->Save());
}
