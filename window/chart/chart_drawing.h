#pragma once
// What the chart draws over its bars: drawings, each of a kind that draws itself on the
// chart's picture, says whether a point hits it, saves itself for its kind to load, and
// carries a label. The chosen pivot's levels and time lines are drawings the chart derives;
// the user's own are kept by the chart's part, and a click is offered to them before it
// chooses a pivot. A kind is one file in this folder and one row of drawing_kinds.cpp.

#include <QColor>
#include <QJsonObject>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class ChartLayout;
class QPainter;
struct ChartColours;
namespace velmora {
struct PriceHistory;
}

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

  static constexpr double kHitPixels = 4;
  // Whether a point lies within kHitPixels of a segment.
  static bool NearSegment(QPointF point, const QLineF& segment);
};

using ChartDrawings = std::vector<std::shared_ptr<const ChartDrawing>>;

// Whether two drawings are the same line: of one kind, with the same state.
inline bool SameDrawing(const ChartDrawing* a, const ChartDrawing* b) {
  return a == b || (a && b && a->Save() == b->Save());
}
