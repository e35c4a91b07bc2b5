#include "chart/gann_tool.h"

#include "chart/chart_picture.h"

bool GannTool::ShownOn(const ChartLayout& layout) const { return layout.Content().period == period_; }

void GannTool::Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  if (ShownOn(layout)) DrawTool(painter, layout, colour, width);
}

bool GannTool::Hits(QPointF point, const ChartLayout& layout) const { return ShownOn(layout) && HitsTool(point, layout); }

QJsonObject GannTool::Save() const {
  QJsonObject saved{{"kind", Kind()}, {"text", Label()}};
  if (!period_.isEmpty()) saved["period"] = period_;
  return saved;
}
