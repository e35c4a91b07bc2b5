#include "chart/fan_drawing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/chart_picture.h"
#include "engine/error.h"

namespace {

// A line of the fan on the plot: from the anchor's bar to the plot's right edge.
QLineF LineOf(const ChartLayout& layout, const velmora::FanAnchor& anchor, velmora::FanRatio ratio,
              const velmora::PriceUnit& unit) {
  const auto end = static_cast<std::int64_t>(std::ceil(layout.BarAt(layout.Plot().right()))) + 1;
  const auto at = [&](std::int64_t bar) {
    const double grains = static_cast<double>(velmora::RatioToReal(velmora::FanPrice(anchor, ratio, unit, bar)));
    return QPointF(layout.X(static_cast<double>(bar) + 0.5), layout.Y(grains * layout.Value(1)));  // in points
  };
  return {at(anchor.bar), at(std::max(end, anchor.bar + 1))};
}

// The anchor and the unit on the chart shown, where it has both.
std::optional<std::pair<velmora::FanAnchor, velmora::PriceUnit>> OnChart(const ChartLayout& layout,
                                                                       const velmora::AnchorDay& anchor) {
  const ChartContent& content = layout.Content();
  if (!content.history || !content.unit) return std::nullopt;
  try {
    return std::pair{velmora::AnchorOfFan(*content.history, anchor), *content.unit};
  } catch (const velmora::Error&) {
    return std::nullopt;  // no bar that day on this chart
  }
}

}  // namespace

QString FanDrawing::Label() const { return QString::fromStdString(velmora::FanText(anchor_)); }

QColor FanDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

void FanDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const auto placed = OnChart(layout, anchor_);
  if (!placed) return;
  painter.save();
  painter.setClipRect(layout.Plot());
  painter.setPen(QPen(colour, width));
  const QFontMetricsF metrics(painter.font());
  for (const velmora::FanRatio ratio : velmora::kFanRatios) {
    const QLineF line = LineOf(layout, placed->first, ratio, placed->second);
    painter.drawLine(line);
    // The ratio where the line leaves the plot (at its top, bottom or right edge), inside
    // it, where a place is free.
    const QRectF plot(layout.Plot());
    QPointF exit = line.p2();
    if (exit.y() < plot.top() || exit.y() > plot.bottom()) {
      const double edge = exit.y() < plot.top() ? plot.top() : plot.bottom();
      exit = QPointF(line.p1().x() + (edge - line.p1().y()) * line.dx() / line.dy(), edge);
    }
    const QString text = QString::fromStdString(velmora::FanRatioText(ratio));
    const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
    const QPointF corner(std::clamp(exit.x() - size.width() - 4, plot.left(), plot.right() - size.width()),
                         std::clamp(exit.y() - size.height() / 2, plot.top(), plot.bottom() - size.height()));
    if (const auto box = layout.Labels().Take({QRectF(corner, size), QRectF(corner + QPointF(0, size.height()), size)}))
      layout.Labels().Write(painter, *box, text, colour);
  }
  painter.restore();
}

bool FanDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  const auto placed = OnChart(layout, anchor_);
  if (!placed) return false;
  for (const velmora::FanRatio ratio : velmora::kFanRatios) {
    const QLineF line = LineOf(layout, placed->first, ratio, placed->second);
    if (point.x() < line.p1().x() - kHitPixels || point.x() > line.p2().x() + kHitPixels) continue;
    // The distance from the point to the line through its two ends.
    const QPointF d = line.p2() - line.p1();
    const double length = std::hypot(d.x(), d.y());
    if (length > 0 && std::abs(d.y() * (point.x() - line.p1().x()) - d.x() * (point.y() - line.p1().y())) / length <= kHitPixels)
      return true;
  }
  return false;
}

std::shared_ptr<const ChartDrawing> FanDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<FanDrawing>(saved, "a fan",
                                   [](const std::string& text) { return velmora::ReadFan(text); });
}
