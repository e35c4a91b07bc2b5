/*
 * Builds the squares as plain line segments in plot coordinates, then paints them or measures a
 * click against them. ShapeOn does all the geometry from the range, the price unit and the layout,
 * and keeps nothing between calls, so a change of view or unit shows at the next paint. It works
 * in exact ratios of a square's width and height, turning them into pixels only at the last step.
 */
#include "chart/range_square_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "chart/chart_picture.h"
#include "engine/error.h"

QString RangeSquareDrawing::Label() const { return QString::fromStdString(velmora::RangeSquareText(square_)); }

QColor RangeSquareDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::optional<RangeSquareDrawing::Shape> RangeSquareDrawing::ShapeOn(const ChartLayout& layout) const {
  const ChartContent& content = layout.Content();
  if (!content.history || !content.unit) return std::nullopt;
  velmora::RangeBox box;
  try {
    box = velmora::RangeBoxOn(*content.history, square_, *content.unit);
  } catch (const velmora::Error&) {
    return std::nullopt;  // a day without a bar on this chart, or a range of nothing
  }
  // Along time the unit is one square's width: 0 is the start of the first square, 1 its end and
  // the start of the second.
  const auto x = [&](const velmora::ExactRatio& units) {
    return layout.X(static_cast<double>(velmora::RatioToReal(velmora::BoxBar(box, units))) + 0.5);
  };
  // Up the price the unit is the range's height, from 0 at the bottom to 1 at the top. The box's
  // price is in grains and may fall between two of them, so it is scaled by the value of one grain
  // instead of being rounded to a whole one.
  const auto y = [&](const velmora::ExactRatio& share) {
    return layout.Y(static_cast<double>(velmora::RatioToReal(velmora::BoxPrice(box, share))) * layout.Value(1));
  };
  Shape shape;
  const double bottom = y({0, 1}), top = y({1, 1});
  for (int k = 0; k < square_.repeats; ++k) {
    const double left = x({k, 1}), right = x({k + 1, 1});
    // Only squares wholly left or right of the plot are left out; one partly in view keeps its
    // full lines, and the clip in DrawTool trims them.
    if (right < layout.Plot().left() || left > layout.Plot().right()) continue;
    shape.lines.push_back({QLineF(left, bottom, right, bottom), true});
    shape.lines.push_back({QLineF(left, top, right, top), true});
    shape.lines.push_back({QLineF(left, bottom, left, top), true});
    shape.lines.push_back({QLineF(right, bottom, right, top), true});
    shape.lines.push_back({QLineF(left, bottom, right, top), true});
    shape.lines.push_back({QLineF(left, top, right, bottom), true});
    for (const velmora::SideFraction f : velmora::kSideFractions) {
      const double across = y({f.numerator, f.denominator});
      shape.lines.push_back({QLineF(left, across, right, across), false});
      // The fraction is counted from this square's own start. In the third square, k = 2, three
      // eighths gives (2 * 8 + 3) / 8 = 19/8, or 2.375 widths from the first square's start.
      const double down = x({__int128{k} * f.denominator + f.numerator, f.denominator});
      shape.lines.push_back({QLineF(down, bottom, down, top), false});
    }
  }
  // Ends are gathered for the squares out of view as well, and DrawTool skips those off the plot.
  // Each is rounded to a whole bar, because the date beside it is asked for by bar.
  for (int k = 1; k <= square_.repeats; ++k)
    shape.ends.push_back(static_cast<std::int64_t>(velmora::NearestWhole(velmora::BoxBar(box, {k, 1}))));
  return shape;
}

void RangeSquareDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const std::optional<Shape> shape = ShapeOn(layout);
  if (!shape) return;
  painter.save();
  // The save and restore around this keep the clip and the pens from reaching whatever is painted
  // next.
  painter.setClipRect(layout.Plot());
  for (const Line& line : shape->lines) {
    painter.setPen(QPen(colour, line.solid ? width : 1, line.solid ? Qt::SolidLine : Qt::DotLine));
    painter.drawLine(line.at);
  }
  // Each square's end: a time line with its date at the top of the plot.
  const QRectF plot(layout.Plot());
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(colour, 1, Qt::DashLine));
  for (const std::int64_t end : shape->ends) {
    const double at = layout.X(static_cast<double>(end) + 0.5);
    if (at < plot.left() || at > plot.right()) continue;
    painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    painter.drawText(QPointF(at + 3, plot.top() + metrics.ascent() + 2), layout.WhenTextOfBar(end));
  }
  painter.restore();
}

bool RangeSquareDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  const std::optional<Shape> shape = ShapeOn(layout);
  if (!shape) return false;
  // The dotted divisions and the dated end lines do not answer a click, so the inside of a square
  // stays free for picking other things.
  return std::ranges::any_of(shape->lines, [&](const Line& line) { return line.solid && NearSegment(point, line.at); });
}

std::shared_ptr<const ChartDrawing> RangeSquareDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<RangeSquareDrawing>(saved, "a square of a range",
                                            [](const std::string& text) { return velmora::ReadRangeSquare(text); });
}
