#pragma once
// Confluence on the chart (engine/confluence.h): at the last bar in view, the price lines
// of the chart's other tools (those a text names: fans, squares, levels, planets ...)
// merged where each lies within a tolerance of price units of the one before, drawn as
// bands across the plot, the more lines the deeper, each labelled with its count, and
// listed beside the chart. Kept as its text, "confluence:1" (the tolerance); none without
// the chart's price unit.

#include <vector>

#include "chart/gann_tool.h"
#include "engine/confluence.h"

class ConfluenceDrawing : public GannTool {
 public:
  // A tolerance in billionths of a price unit, as its text wrote it.
  ConfluenceDrawing(std::int64_t toleranceBillionths, QString period)
      : GannTool(std::move(period)), tolerance_(toleranceBillionths) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);
  // "confluence:1", "confluence:0.5"; anything else raises an Error naming the text.
  static std::int64_t ReadTolerance(const std::string& text);

  QString Kind() const override { return "confluence"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory&) const override { return true; }
  // Its zones on the chart shown, at the last bar in view (none on another period's bars).
  std::vector<velmora::ConfluenceZone> ZonesOn(const ChartLayout& layout) const;

 protected:
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  std::vector<QRectF> Bands(const ChartLayout& layout, std::vector<std::size_t>* counts) const;
  std::int64_t tolerance_;
};
