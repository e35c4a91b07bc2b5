#pragma once
// Swing lines on the chart (engine/swing_legs.h): the rule's pivots joined in order, and
// with "swings:labels" each leg labelled with its range, bars and calendar days at its
// middle where the room is free. Kept as its text, "swings" or "swings:labels".

#include <QLineF>
#include <vector>

#include "chart/gann_tool.h"

class SwingLinesDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  SwingLinesDrawing(bool labels, QString period) : GannTool(std::move(period)), labels_(labels) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "swings"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;

 protected:
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  // The legs that reach into the view, on the plot, with the leg each is.
  std::vector<std::pair<QLineF, std::size_t>> LegsInView(const ChartLayout& layout) const;

  bool labels_;
};
