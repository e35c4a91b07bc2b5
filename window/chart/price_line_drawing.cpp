/*
 * Holds a price as two whole numbers, grains and grains per point, and compares it with bars in
 * integers alone, so that no rounding decides whether a bar reaches it. Drawing and hit testing
 * turn the pair into a floating-point price for the layout. Saving writes the price's text beside
 * the pair, since loading is given no history to write that text from.
 */
#include "chart/price_line_drawing.h"

#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "chart/level_drawing.h"
#include "document/workspace.h"
#include "engine/error.h"
#include "engine/price_line.h"

namespace {

// JSON numbers are exact up to 2^53: no price of a file comes near it.
constexpr std::int64_t kMostExactGrains = std::int64_t{1} << 53;

}  // namespace

PriceLineDrawing::PriceLineDrawing(const velmora::PriceHistory& history, std::int64_t grains)
    : PriceLineDrawing(grains, history.GrainsPerPoint(), QString::fromStdString(velmora::PriceLineText(history, grains))) {}

// Both ends of the bar count as reached. For example, a line at 1505 grains of 10 per point and a
// bar from 15000 to 15100 grains of 100 per point give 150500 between 150000 and 151000. The
// products are 128 bits wide because two large 64-bit counts multiplied can overflow 64.
bool PriceLineDrawing::Reaches(const velmora::PriceHistory& history, const velmora::Bar& bar) const {
  // In one grain: the line's grains at the history's, the bar's at the line's, compared crosswise.
  const auto line = static_cast<__int128>(grains_) * history.GrainsPerPoint();
  const auto at = [&](std::int64_t price) { return static_cast<__int128>(price) * grainsPerPoint_; };
  return at(bar.Low()) <= line && line <= at(bar.High());
}

QString PriceLineDrawing::LinesReachedBy(const AlertGround& ground, std::size_t bar) const {
  return Reaches(ground.history, ground.history.bars.at(bar)) ? price_ : QString();
}

QColor PriceLineDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

void PriceLineDrawing::Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  DrawAcross(painter, layout, layout.Y(Points()), price_, colour, width, Qt::SolidLine);
}

bool PriceLineDrawing::Hits(QPointF point, const ChartLayout& layout) const {
  return std::abs(point.y() - layout.Y(Points())) <= kHitPixels;
}

QJsonObject PriceLineDrawing::Save() const {
  return {{"kind", Kind()},
          {"grains", static_cast<double>(grains_)},
          {"grainsPerPoint", static_cast<double>(grainsPerPoint_)},
          {"price", price_}};
}

std::shared_ptr<const ChartDrawing> PriceLineDrawing::Load(const QJsonObject& saved) {
  const std::int64_t grains =
      WorkspaceWholeNumber(saved.value("grains"), -kMostExactGrains, kMostExactGrains, "a price line's grains");
  // At least 1, since Points divides by it.
  const std::int64_t perPoint =
      WorkspaceWholeNumber(saved.value("grainsPerPoint"), 1, kMostExactGrains, "a price line's grains per point");
  const QString price = WorkspaceEntry(saved, "price", QJsonValue::String, "a price line").toString();
  return std::shared_ptr<PriceLineDrawing>(new PriceLineDrawing(grains, perPoint, price));
}
