#pragma once
// A measure on the chart (engine/measure.h): a dashed line from A's bar and price to B's,
// its facts written beside B where there is room: the price apart and in percent, the bars,
// days and weekdays apart, the price units apart at the chart's unit, and the angle on the
// square. Kept as its text, "measure:2024.0102,low,2024.0105,high": none where the chart
// has no bar on either day.

#include <QLineF>
#include <optional>

#include "chart/gann_tool.h"
#include "engine/measure.h"

class MeasureDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  MeasureDrawing(velmora::Measure measure, QString period) : GannTool(std::move(period)), measure_(measure) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "measure"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory& history) const override {
    return velmora::HasAnchorBar(history, measure_.from) && velmora::HasAnchorBar(history, measure_.to);
  }

 protected:
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  // The line on the plot and the facts, where the chart has both days.
  std::optional<std::pair<QLineF, velmora::MeasureFacts>> OnChart(const ChartLayout& layout) const;

  velmora::Measure measure_;
};
