/*
 * Joins the chart's pivots, each to the next, with straight lines, and writes each leg's text at
 * its middle when labels are on. LegsInView picks the legs that touch the bars in view and gives
 * each with its number among all the legs, which DrawTool needs to find the matching text. The
 * pivots come from the chart's content, so the drawing itself holds only whether to label.
 */
#include "chart/swing_lines_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "chart/chart_picture.h"
#include "engine/swing_legs.h"

QString SwingLinesDrawing::Label() const { return QString::fromStdString(velmora::SwingLinesText(labels_)); }

QColor SwingLinesDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::vector<std::pair<QLineF, std::size_t>> SwingLinesDrawing::LegsInView(const ChartLayout& layout) const {
  std::vector<std::pair<QLineF, std::size_t>> legs;
  const ChartContent& content = layout.Content();
  if (!content.history || content.pivots.size() < 2) return legs;
  // From the last pivot before the view to the first after it: they run in bar order.
  const auto byBar = [](const velmora::Pivot& pivot, std::int64_t bar) { return static_cast<std::int64_t>(pivot.bar) < bar; };
  // The binary searches hold only while the pivots stay sorted by bar.
  const auto first = std::lower_bound(content.pivots.begin(), content.pivots.end(), layout.FirstBar(), byBar);
  const auto last = std::lower_bound(first, content.pivots.end(), layout.LastBar() + 1, byBar);
  // One step back takes in the leg that enters the view from the left. The floor of 1 comes before
  // the subtraction, so a view that starts at or before the first pivot gives 0 and not a wrapped
  // unsigned number.
  const std::size_t from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(first - content.pivots.begin(), 1)) - 1;
  // Leg i needs pivot i + 1, hence the cap at the last pivot. With pivots at bars 10, 20, 30 and
  // 40 and bars 22 to 28 in view, from is 1 and to is 2: the one leg from 20 to 30, though neither
  // end is in view.
  const std::size_t to = std::min<std::size_t>(static_cast<std::size_t>(last - content.pivots.begin()), content.pivots.size() - 1);
  const auto at = [&](const velmora::Pivot& pivot) {
    return QPointF(layout.X(static_cast<double>(pivot.bar) + 0.5), layout.Y(layout.Value(pivot.grains)));
  };
  for (std::size_t i = from; i < to; ++i) legs.push_back({QLineF(at(content.pivots[i]), at(content.pivots[i + 1])), i});
  return legs;
}

void SwingLinesDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const std::vector<std::pair<QLineF, std::size_t>> legs = LegsInView(layout);
  painter.save();
  painter.setClipRect(layout.Plot());
  painter.setPen(QPen(colour, width));
  for (const auto& [line, leg] : legs) painter.drawLine(line);
  painter.restore();
  // Labels need 40 pixels of plot for each leg on average: a plot 800 wide labels up to 20 legs.
  // Having a leg at all also means that the history used below is there.
  if (!labels_ || legs.empty() || legs.size() > static_cast<std::size_t>(layout.Plot().width() / 40)) return;
  const ChartContent& content = layout.Content();
  // Made from all the pivots, not just those in view, so that the leg numbers index it directly.
  const std::vector<velmora::SwingLeg> all = velmora::SwingLegs(*content.history, content.pivots);
  const QFontMetricsF metrics(painter.font());
  for (const auto& [line, leg] : legs) {
    const QString text = QString::fromStdString(velmora::SwingLegText(*content.history, all[leg]));
    const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
    const QPointF middle = line.center();
    const auto box = layout.Labels().Take({QRectF(middle + QPointF(4, -size.height() / 2), size),
                                           QRectF(middle - QPointF(size.width() + 4, size.height() / 2), size)});
    if (box) layout.Labels().Write(painter, *box, text, colour);
  }
}

bool SwingLinesDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  return std::ranges::any_of(LegsInView(layout), [&](const auto& leg) { return NearSegment(point, leg.first); });
}

std::shared_ptr<const ChartDrawing> SwingLinesDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<SwingLinesDrawing>(saved, "swing lines", [](const std::string& text) { return velmora::ReadSwingLines(text); });
}
