/*
 * Keeps a level as a price and a label, and draws, hits, saves and loads it. The price is turned
 * into a height through the layout at each draw and hit test, so the line stays at its price when
 * the view changes. DrawAcross does the painting and takes a height in pixels, not a price.
 */
#include "chart/level_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "document/workspace.h"
#include "engine/error.h"

void DrawAcross(QPainter& painter, const ChartLayout& layout, double y, const QString& label, const QColor& colour,
                qreal width, Qt::PenStyle style) {
  const QRect& plot = layout.Plot();
  if (y < plot.top() || y > plot.bottom()) return;
  painter.setPen(QPen(colour, width, style));
  painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
  // At the right end, above the line or else below it, never over another label.
  const QFontMetricsF metrics(painter.font());
  const QSizeF size(metrics.horizontalAdvance(label) + 4, metrics.height());
  const double left = plot.right() - 4 - size.width();
  // The first choice ends 1 pixel above the line and the second starts 2 pixels below it; when
  // neither is free the line is drawn without its label.
  if (const auto box = layout.Labels().Take({QRectF(QPointF(left, y - 1 - size.height()), size), QRectF(QPointF(left, y + 2), size)}))
    layout.Labels().Write(painter, *box, label, colour);
}

QColor LevelDrawing::ColourOf(const ChartColours& colours) const { return colours.level; }

void LevelDrawing::Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  DrawAcross(painter, layout, layout.Y(price_), label_, colour, width, width > 1 ? Qt::SolidLine : Qt::DashLine);
}

bool LevelDrawing::Hits(QPointF point, const ChartLayout& layout) const {
  // Only the vertical distance counts, because the line runs the whole width of the plot.
  return std::abs(point.y() - layout.Y(price_)) <= kHitPixels;
}

QJsonObject LevelDrawing::Save() const { return {{"kind", Kind()}, {"price", price_}, {"label", label_}}; }

std::shared_ptr<const ChartDrawing> LevelDrawing::Load(const QJsonObject& saved) {
  const double price = WorkspaceEntry(saved, "price", QJsonValue::Double, "a level").toDouble();
  if (!std::isfinite(price)) throw velmora::Error("a level's price is not a number");
  return std::make_shared<LevelDrawing>(price, WorkspaceEntry(saved, "label", QJsonValue::String, "a level").toString());
}
