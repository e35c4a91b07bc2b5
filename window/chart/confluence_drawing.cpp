/*
 * Finds where the price lines of the chart's other drawings crowd together and paints those places
 * as bands. ZonesOn does the finding, Bands turns its zones into rectangles, and DrawTool and
 * HitsTool both start from Bands, so a click is tested against the same rectangles that are
 * painted. No zones are kept between calls: they are worked out afresh from the layout each time,
 * so they follow the view as it moves.
 */
#include "chart/confluence_drawing.h"

#include <QPainter>
#include <algorithm>

#include "chart/chart_picture.h"
#include "engine/error.h"
#include "engine/price_unit.h"
#include "engine/squaring.h"
#include "engine/tool_lines.h"

std::int64_t ConfluenceDrawing::ReadTolerance(const std::string& text) {
  if (!text.starts_with("confluence:"))
    throw velmora::Error("'" + text.substr(0, 40) + "' is not a confluence: confluence:U, U the price units lines meet within");
  // The prefix is 11 characters long, so "confluence:0.5" hands "0.5" to the reader, which gives
  // 500,000,000 billionths.
  return velmora::ReadPriceUnits(text.substr(11));
}

// Save keeps this text and Load reads it back, so it must stay in the form ReadTolerance accepts.
QString ConfluenceDrawing::Label() const {
  return QString::fromStdString("confluence:" + velmora::DegreesText({tolerance_}));
}

QColor ConfluenceDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::vector<velmora::ConfluenceZone> ConfluenceDrawing::ZonesOn(const ChartLayout& layout) const {
  const ChartContent& content = layout.Content();
  if (content.period != Period() || !content.history || !content.unit || layout.LastBar() < layout.FirstBar()) return {};
  // The lines of every other tool shown whose text names it, at the last bar in view (a
  // planet's within the history's prices, which the chart keeps).
  const std::vector<velmora::Bar>& bars = content.history->bars;
  const velmora::LowHigh prices = layout.Extremes().OfBars(bars, 0, bars.size());
  std::vector<velmora::ToolLine> lines;
  for (std::size_t i = 0; i < content.drawings.size(); ++i) {
    if (content.Hidden(i) || content.drawings[i].get() == this) continue;
    // Caught inside the loop, so a drawing that throws costs only its own lines and the rest are
    // still gathered.
    try {
      const velmora::ToolSpec tool = velmora::ReadToolSpec(content.drawings[i]->Label().toStdString());
      for (velmora::ToolLine& line : velmora::ToolLinesAt(*content.history, tool, content.unit, layout.LastBar(), "The last bar", prices))
        lines.push_back(std::move(line));
    } catch (const velmora::Error&) {
      // A drawing that is no tool of lines (a price line, swings), or none at that bar.
    }
  }
  return velmora::ConfluenceZones(lines, *content.unit, tolerance_);
}

std::vector<QRectF> ConfluenceDrawing::Bands(const ChartLayout& layout, std::vector<std::size_t>* counts) const {
  const QRectF plot(layout.Plot());
  std::vector<QRectF> bands;
  for (const velmora::ConfluenceZone& zone : ZonesOn(layout)) {
    const double top = layout.Y(layout.Value(zone.high)), bottom = layout.Y(layout.Value(zone.low));
    // A zone whose lines share one price has no height, so half the band is held to at least 2
    // pixels: y from 100 to 101 becomes a band from 98.5 to 102.5, which can be seen and clicked.
    const double middle = (top + bottom) / 2, half = std::max(2.0, (bottom - top) / 2);
    bands.emplace_back(QPointF(plot.left(), middle - half), QPointF(plot.right(), middle + half));
    if (counts) counts->push_back(zone.lines.size());
  }
  return bands;
}

void ConfluenceDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  std::vector<std::size_t> counts;
  const std::vector<QRectF> bands = Bands(layout, &counts);
  painter.save();
  painter.setClipRect(layout.Plot());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    QColor fill = colour;
    // Two lines give an alpha of 80 and three give 120; from five on it stays at 200, so the bars
    // still show through.
    fill.setAlpha(static_cast<int>(std::min<std::size_t>(40 * counts[i], 200)));  // the more lines, the deeper
    painter.fillRect(bands[i], fill);
    painter.setPen(QPen(colour, width / 2));
    painter.drawRect(bands[i]);
    const QString text = QString("%1 lines").arg(counts[i]);
    const QRectF box(bands[i].right() - 70, bands[i].center().y() - 8, 66, 16);
    if (const auto free = layout.Labels().Take({box})) layout.Labels().Write(painter, *free, text, colour);
  }
  painter.restore();
}

bool ConfluenceDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  const std::vector<QRectF> bands = Bands(layout, nullptr);
  return std::ranges::any_of(bands, [&](const QRectF& band) { return band.contains(point); });
}

std::shared_ptr<const ChartDrawing> ConfluenceDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<ConfluenceDrawing>(saved, "a confluence", &ConfluenceDrawing::ReadTolerance);
}
