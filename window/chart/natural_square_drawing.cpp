/*
 * Turns a square of S bars by S price units, tiled from an anchor bar, into screen lines, then
 * draws or hit-tests them. Lines does the geometry: it finds the anchor in the chart's history,
 * steps through the 24ths of a side in view and keeps those IsSquareLine accepts. DrawTool and
 * HitsTool both call it afresh with the layout they are given, so no positions are kept between a
 * zoom and the next paint.
 */
#include "chart/natural_square_drawing.h"

#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "engine/error.h"

namespace {

// The most grid lines a direction draws: past it (a tiny unit zoomed out) the grid is
// too fine to read and is left out.
constexpr std::int64_t kMostLines = 2000;

}  // namespace

QString NaturalSquareDrawing::Label() const { return QString::fromStdString(velmora::NaturalSquareText(square_)); }

QColor NaturalSquareDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::vector<NaturalSquareDrawing::GridLine> NaturalSquareDrawing::Lines(const ChartLayout& layout) const {
  std::vector<GridLine> lines;
  const ChartContent& content = layout.Content();
  // Without a price unit, bars and prices have no common scale, so not even the time lines are
  // made.
  if (!content.history || !content.unit) return lines;
  velmora::ToolAnchor anchor;
  try {
    anchor = velmora::AnchorOn(*content.history, square_.anchor, Label().toStdString());
  } catch (const velmora::Error&) {
    return lines;  // no bar that day on this chart
  }
  const QRectF plot(layout.Plot());
  // A 24th is the coarsest step that holds both eighths (every 3rd) and thirds (every 8th).
  const double size = square_.size;
  // Time: from the anchor on, the 24ths of a side in view.
  const double perLine = size / 24;  // bars
  // Rounded down here and up for the last, so the range covers the view; the 0 keeps lines from
  // running back before the anchor. At size 144 a step is 6 bars: an anchor at bar 100 and a left
  // edge at bar 250 give floor(150 / 6) = 25.
  const auto firstTime = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((layout.BarAt(plot.left()) - anchor.bar) / perLine)));
  const auto lastTime = static_cast<std::int64_t>(std::ceil((layout.BarAt(plot.right()) - anchor.bar) / perLine));
  if (lastTime - firstTime <= kMostLines)
    for (std::int64_t m = firstTime; m <= lastTime; ++m)
      if (velmora::IsSquareLine(m)) lines.push_back({true, layout.X(static_cast<double>(velmora::SquareBar(anchor, square_.size, m)) + 0.5), m % 24 == 0});
  // Price: up and down from the anchor's, the 24ths of a side in view.
  const velmora::ExactRatio& pu = content.unit->grainsPerBar;
  // Value(1) turns grains into the points that PriceAt and Y work in. Size 144 at 3/2 grains a bar
  // gives 6 * 1.5 = 9 grains a line.
  const double pointsPerLine = size / 24 * static_cast<double>(pu.numerator) / static_cast<double>(pu.denominator) * layout.Value(1);
  const double anchorPoints = layout.Value(anchor.grains);
  const auto lowest = static_cast<std::int64_t>(std::floor((layout.PriceAt(plot.bottom()) - anchorPoints) / pointsPerLine));
  const auto highest = static_cast<std::int64_t>(std::ceil((layout.PriceAt(plot.top()) - anchorPoints) / pointsPerLine));
  if (highest - lowest <= kMostLines)
    for (std::int64_t m = lowest; m <= highest; ++m)
      if (velmora::IsSquareLine(m)) {
        const double grains = static_cast<double>(velmora::RatioToReal(velmora::SquarePrice(anchor, *content.unit, square_.size, m)));
        lines.push_back({false, layout.Y(grains * layout.Value(1)), m % 24 == 0});
      }
  return lines;
}

void NaturalSquareDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const QRectF plot(layout.Plot());
  for (const GridLine& line : Lines(layout)) {
    painter.setPen(QPen(colour, width, line.side ? Qt::SolidLine : Qt::DotLine));
    // The range in Lines is rounded outward, so a line may lie just past an edge of the plot and
    // is skipped here.
    if (line.vertical && line.at >= plot.left() && line.at <= plot.right())
      painter.drawLine(QPointF(line.at, plot.top()), QPointF(line.at, plot.bottom()));
    if (!line.vertical && line.at >= plot.top() && line.at <= plot.bottom())
      painter.drawLine(QPointF(plot.left(), line.at), QPointF(plot.right(), line.at));
  }
}

bool NaturalSquareDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  // Only the squares' own sides can be hit; a point on a dotted division alone does not count.
  for (const GridLine& line : Lines(layout))
    if (line.side && std::abs((line.vertical ? point.x() : point.y()) - line.at) <= kHitPixels) return true;
  return false;
}

std::shared_ptr<const ChartDrawing> NaturalSquareDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<NaturalSquareDrawing>(saved, "a natural square",
                                   [](const std::string& text) { return velmora::ReadNaturalSquare(text); });
}
