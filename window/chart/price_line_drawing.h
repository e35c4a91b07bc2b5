#pragma once
// The user's price line: a horizontal line across the chart at one price, held exactly in
// the price history's grains and labelled with the price as the file writes its prices.
// Placed at a typed price or by a Shift-click (at the grain nearest the pointer). An alert
// on it watches the bars whose low to high hold its price.

#include <cstdint>

#include "chart/chart_drawing.h"
#include "engine/price_history.h"

class PriceLineDrawing : public ChartDrawing {
 public:
  // A line at grains of the history's prices.
  PriceLineDrawing(const velmora::PriceHistory& history, std::int64_t grains);
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  std::int64_t Grains() const { return grains_; }
  const QString& PriceText() const { return price_; }
  // Whether a bar of a history reaches the line: its low to its high hold the price.
  bool Reaches(const velmora::PriceHistory& history, const velmora::Bar& bar) const;
  QString Kind() const override { return "priceLine"; }
  QString Label() const override { return "Price line " + price_; }
  bool Watches() const override { return true; }
  QString LinesReachedBy(const AlertGround& ground, std::size_t bar) const override;
  QColor ColourOf(const ChartColours& colours) const override;
  void Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool Hits(QPointF point, const ChartLayout& layout) const override;
  QJsonObject Save() const override;

 private:
  PriceLineDrawing(std::int64_t grains, std::int64_t grainsPerPoint, QString price)
      : grains_(grains), grainsPerPoint_(grainsPerPoint), price_(std::move(price)) {}
  double Points() const { return static_cast<double>(grains_) / static_cast<double>(grainsPerPoint_); }

  std::int64_t grains_;
  std::int64_t grainsPerPoint_;  // of the history it was placed on
  QString price_;                // as the history writes it
};
