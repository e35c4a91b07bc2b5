#pragma once
// The labels of one paint of the chart: each takes the first of the places offered where
// it lies whole inside the plot and overlaps no label placed before it, or is left out
// (the crosshair's readout names the lines under the pointer). A label is written over a
// veil of the background, so that the bars under it do not run through its text.

#include <QColor>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

class QPainter;

class ChartLabels {
 public:
  ChartLabels() = default;
  explicit ChartLabels(const QRectF& bounds) : bounds_(bounds) {}
  void SetVeil(const QColor& veil) { veil_ = veil; }

  // The first free box, taken; none when each is cut by the plot's edge or overlaps one.
  std::optional<QRectF> Take(std::initializer_list<QRectF> boxes);
  // A text across its box, or turned a quarter clockwise to run down it, over the veil.
  void Write(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) const;
  void WriteDown(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) const;

  const std::vector<QRectF>& Placed() const { return placed_; }

 private:
  void Veil(QPainter& painter, const QRectF& box) const;
  QRectF bounds_;
  QColor veil_{255, 255, 255};
  std::vector<QRectF> placed_;
};
