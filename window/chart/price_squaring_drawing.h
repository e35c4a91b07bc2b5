#pragma once
// Squaring a pivot's price with time on the chart: the time lines P/PU bars after the
// anchor and at its fractions and multiples (engine/price_time_squaring.h), each labelled
// "P/PU 1/4", at the bars to come where they lie past the last. Kept as its text,
// "squaring:2024.1118,low", and drawn from the chart it is on: none without a price unit
// or where the chart has no bar that day.

#include "chart/gann_tool.h"
#include "engine/price_time_squaring.h"

class PriceSquaringDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  PriceSquaringDrawing(velmora::AnchorDay anchor, QString period) : GannTool(std::move(period)), anchor_(anchor) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "squaring"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory& history) const override { return velmora::HasAnchorBar(history, anchor_); }

 protected:
  std::optional<velmora::ToolSpec> WatchedTool() const override { return velmora::ReadToolSpec(Label().toStdString()); }
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  // The time lines' x on the plot, with their fractions; none off the chart.
  std::vector<std::pair<double, velmora::SquaringFraction>> Lines(const ChartLayout& layout) const;

  velmora::AnchorDay anchor_;
};
