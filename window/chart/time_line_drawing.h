#pragma once
// A time line: a vertical line at a day, labelled with the count that reaches it from the
// chosen pivot ("90 days", "124: 180°"), or with the date of a row or cell chosen. An
// alert on it watches its day's start on the bars' clock.

#include <chrono>

#include "chart/chart_drawing.h"

class TimeLineDrawing : public ChartDrawing {
 public:
  TimeLineDrawing(std::chrono::sys_days day, QString label) : day_(day), label_(std::move(label)) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  std::chrono::sys_days Day() const { return day_; }
  QString Kind() const override { return "timeLine"; }
  QString Label() const override { return label_; }
  QColor ColourOf(const ChartColours& colours) const override;
  void Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool Hits(QPointF point, const ChartLayout& layout) const override;
  QJsonObject Save() const override;
  bool Watches() const override { return true; }
  QStringList MomentsPassed(const AlertGround& ground, const ClockSpan& span) const override;

 private:
  std::chrono::sys_days day_;
  QString label_;
};
