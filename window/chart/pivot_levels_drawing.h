#pragma once
// The Square-of-Nine levels and days of a pivot as a tool, so that several pivots can
// carry them at once (the chosen pivot's are drawn without one): from a day's high or low,
// the price's own levels (engine/pivot_projections.h), each written with its angle and its
// price, and its days (the squaring's within an orb of 5 degrees, in calendar days, and
// the counts of 30 to 360 days). Kept as its text, "levels:2024.1014,high".

#include "chart/gann_tool.h"
#include "engine/tool_anchor.h"

class PivotLevelsDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  PivotLevelsDrawing(velmora::AnchorDay anchor, QString period) : GannTool(std::move(period)), anchor_(anchor) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "levels"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory& history) const override { return velmora::HasAnchorBar(history, anchor_); }

 protected:
  std::optional<velmora::ToolSpec> WatchedTool() const override { return velmora::ReadToolSpec(Label().toStdString()); }
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  // Its lines on the chart shown: none where the chart has no bar that day.
  ChartDrawings LinesOn(const ChartLayout& layout) const;

  velmora::AnchorDay anchor_;
};
