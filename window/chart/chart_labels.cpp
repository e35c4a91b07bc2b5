/*
 * Gives out label boxes in the order they are asked for, so a label placed earlier keeps its room,
 * and paints each text over its own veil.
 */
#include "chart/chart_labels.h"

#include <QFontMetricsF>
#include <QPainter>

std::optional<QRectF> ChartLabels::Take(std::initializer_list<QRectF> boxes) {
  for (const QRectF& box : boxes) {
    if (!bounds_.contains(box)) continue;
    bool free = true;
    // Boxes that share just an edge do not intersect, so labels may touch.
    for (const QRectF& placed : placed_) free = free && !placed.intersects(box);
    if (!free) continue;
    placed_.push_back(box);
    return box;
  }
  return std::nullopt;
}

void ChartLabels::Veil(QPainter& painter, const QRectF& box) const {
  QColor veil = veil_;
  veil.setAlpha(210);
  painter.fillRect(box, veil);
}

void ChartLabels::Write(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) const {
  Veil(painter, box);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, text);
}

void ChartLabels::WriteDown(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) const {
  Veil(painter, box);
  painter.save();
  // Turned clockwise about the box's top right corner, the text's box is the box.
  painter.translate(box.right(), box.top());
  painter.rotate(90);
  painter.setPen(colour);
  // Width and height change places: a box 12 wide and 60 high takes a text laid out 60 by 12.
  painter.drawText(QRectF(0, 0, box.height(), box.width()), Qt::AlignCenter, text);
  painter.restore();
}
