#pragma once
// A level: a horizontal line at a price in points, labelled with the angle it stands at
// from the chosen pivot ("+45°"), or with the price of a cell chosen on the square.

#include "chart/chart_drawing.h"

class LevelDrawing : public ChartDrawing {
 public:
  LevelDrawing(double price, QString label) : price_(price), label_(std::move(label)) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  double Price() const { return price_; }
  QString Kind() const override { return "level"; }
  QString Label() const override { return label_; }
  QColor ColourOf(const ChartColours& colours) const override;
  void Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool Hits(QPointF point, const ChartLayout& layout) const override;
  QJsonObject Save() const override;

 private:
  double price_;
  QString label_;
};

// A horizontal line across the plot at y, labelled at its left; none outside the plot.
void DrawAcross(QPainter& painter, const ChartLayout& layout, double y, const QString& label, const QColor& colour,
                qreal width, Qt::PenStyle style);
