#pragma once
// Gann's fan on the chart: the lines 8x1 to 1x8 from a day's low (rising) or high
// (falling) at the chart's price unit (engine/gann_fan.h), from the anchor's bar to the
// plot's right edge, each labelled with its ratio at its end. Kept as its text,
// "fan:2024.1118,low", and drawn from the chart it is on: none without a price unit or
// where the chart has no bar that day.

#include "chart/gann_tool.h"
#include "engine/gann_fan.h"

class FanDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  FanDrawing(velmora::AnchorDay anchor, QString period) : GannTool(std::move(period)), anchor_(anchor) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "fan"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory& history) const override { return velmora::HasAnchorBar(history, anchor_); }

 protected:
  std::optional<velmora::ToolSpec> WatchedTool() const override { return velmora::ReadToolSpec(Label().toStdString()); }
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  velmora::AnchorDay anchor_;
};
