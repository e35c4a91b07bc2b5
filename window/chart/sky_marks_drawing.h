#pragma once
// The sky's events on the chart's time axis (engine/sky_marks.h): a dotted vertical line at
// the moment of each station, ingress and exact aspect of the bodies named, written in
// glyphs at the plot's top where there is room, over the bars in view and those to come.
// Kept as its text, "events:Sun,Mars,Jupiter". The events are searched for once over a span
// about the view, and again only when the view leaves it.

#include <vector>

#include "chart/gann_tool.h"
#include "engine/sky_events.h"

class SkyMarksDrawing : public GannTool {
 public:
  SkyMarksDrawing(std::vector<velmora::Body> bodies, QString period) : GannTool(std::move(period)), bodies_(std::move(bodies)) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "events"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory&) const override { return true; }
  // An alert on it watches the events' moments in UT.
  bool Watches() const override { return true; }
  QStringList MomentsPassed(const AlertGround& ground, const ClockSpan& span) const override;

 protected:
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  struct Mark {
    double x;
    QString glyphs;
  };
  std::vector<Mark> MarksInView(const ChartLayout& layout) const;

  std::vector<velmora::Body> bodies_;
  // The events found over a span of moments, kept for the repaints whose view lies in it.
  mutable double searchedFrom_ = 0, searchedTo_ = -1;
  mutable std::vector<velmora::SkyEvent> events_;
};
