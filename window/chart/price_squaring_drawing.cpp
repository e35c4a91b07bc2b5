/*
 * Turns the anchor and the chart's price unit into vertical lines, one for each squaring fraction,
 * worked out afresh from the layout at each paint and each hit test. Both go through Lines, so a
 * click is measured against the same places that are drawn. The anchor's text, which Label writes,
 * is also what the watched tool is read back from.
 */
#include "chart/price_squaring_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "engine/error.h"

QString PriceSquaringDrawing::Label() const { return QString::fromStdString(velmora::PriceSquaringText(anchor_)); }

QColor PriceSquaringDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::vector<std::pair<double, velmora::SquaringFraction>> PriceSquaringDrawing::Lines(const ChartLayout& layout) const {
  std::vector<std::pair<double, velmora::SquaringFraction>> lines;
  const ChartContent& content = layout.Content();
  if (!content.history || !content.unit) return lines;
  try {
    const velmora::ToolAnchor anchor = velmora::AnchorOn(*content.history, anchor_, Label().toStdString());
    // Bar n covers n to n + 1 on the layout's axis, so the half puts the line through the bar's
    // middle.
    for (const velmora::SquaringFraction fraction : velmora::kSquaringFractions)
      lines.emplace_back(layout.X(static_cast<double>(velmora::PriceSquaringBar(anchor, fraction, *content.unit)) + 0.5), fraction);
  } catch (const velmora::Error&) {
    // A fraction that fails after others were placed takes those away too, so the set is drawn
    // whole or not at all.
    lines.clear();  // no bar that day, or no count of bars for its price
  }
  return lines;
}

void PriceSquaringDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const QRect& plot = layout.Plot();
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(colour, width, Qt::DashDotLine));
  for (const auto& [x, fraction] : Lines(layout)) {
    // Lines does not limit its places to the plot, so those outside are passed over here.
    if (x < plot.left() || x > plot.right()) continue;
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    // Down beside the line at the plot's foot, right or left of it, where a place is free.
    const QString text = "P/PU " + QString::fromStdString(velmora::SquaringFractionText(fraction));
    // Width and height change places because the text runs downward: the font's height is the
    // box's width.
    const QSizeF size(metrics.height(), metrics.horizontalAdvance(text) + 4);
    const double top = plot.bottom() - size.height() - 4;
    // With neither side free, the line stands without its text.
    if (const auto box = layout.Labels().Take({QRectF(QPointF(x + 2, top), size), QRectF(QPointF(x - 2 - size.width(), top), size)}))
      layout.Labels().WriteDown(painter, *box, text, colour);
  }
}

bool PriceSquaringDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  for (const auto& [x, fraction] : Lines(layout))
    if (std::abs(point.x() - x) <= kHitPixels) return true;
  return false;
}

std::shared_ptr<const ChartDrawing> PriceSquaringDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<PriceSquaringDrawing>(saved, "a squaring of price",
                                   [](const std::string& text) { return velmora::ReadPriceSquaring(text); });
}
