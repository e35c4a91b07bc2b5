#pragma once
// A planet's price lines on the chart (engine/planet_lines.h): each offset's line at every
// turn of the circle that crosses the view, read off the body's longitude at the bars in
// view (and those to come), broken where the longitude wraps past 360 and dashed where the
// body is retrograde, each labelled at the plot's right edge. Kept as its text,
// "planet:Jupiter,helio,0.1"; none where the body's place is not known at the bars in view.

#include "chart/gann_tool.h"
#include "engine/planet_lines.h"

class PlanetLineDrawing : public GannTool {
 public:
  PlanetLineDrawing(velmora::PlanetLine line, QString period) : GannTool(std::move(period)), line_(std::move(line)) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "planet"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory&) const override { return true; }

 protected:
  std::optional<velmora::ToolSpec> WatchedTool() const override { return velmora::ReadToolSpec(Label().toStdString()); }
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  velmora::PlanetLine line_;
};
