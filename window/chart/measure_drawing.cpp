/*
 * Draws a dashed line between two anchors of a measure and writes the measured facts beside its
 * second end. OnChart finds both ends and the facts from the history shown, and DrawTool and
 * HitsTool each call it, so the line drawn and the line clicked agree. The measure itself holds no
 * pixels, so it can be placed again on whatever view is current.
 */
#include "chart/measure_drawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include "chart/chart_picture.h"
#include "engine/error.h"

QString MeasureDrawing::Label() const { return QString::fromStdString(velmora::MeasureText(measure_)); }

QColor MeasureDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::optional<std::pair<QLineF, velmora::MeasureFacts>> MeasureDrawing::OnChart(const ChartLayout& layout) const {
  const ChartContent& content = layout.Content();
  if (!content.history) return std::nullopt;
  try {
    const velmora::MeasureFacts facts = velmora::MeasureOn(*content.history, measure_, content.unit);
    const auto at = [&](const velmora::ToolAnchor& anchor) {
      // Half a bar is added to reach the middle of the bar's slot: bar 12 is placed at 12.5.
      return QPointF(layout.X(static_cast<double>(anchor.bar) + 0.5), layout.Y(layout.Value(anchor.grains)));
    };
    return std::pair{QLineF(at(facts.from), at(facts.to)), facts};
  } catch (const velmora::Error&) {
    return std::nullopt;  // a day without a bar on this chart
  }
}

void MeasureDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const auto placed = OnChart(layout);
  if (!placed) return;
  const auto& [line, facts] = *placed;
  painter.save();
  painter.setClipRect(layout.Plot());
  painter.setPen(QPen(colour, width, Qt::DashLine));
  painter.drawLine(line);
  // The clip ends here, before the label is written, so the clip to the plot cuts the line but not
  // the text.
  painter.restore();
  const QString text = QString::fromStdString(velmora::MeasureFactsText(*layout.Content().history, facts));
  const QFontMetricsF metrics(painter.font());
  const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
  const QPointF end = line.p2();
  // With text 14 pixels high and grains of zero or more, this is -16, so the box runs from 16 to 2
  // pixels above the end. The last choice below mirrors it, starting at 16 - 14 = 2 pixels under
  // the end.
  const double above = facts.grains >= 0 ? -size.height() - 2 : 2;  // beyond B, away from A
  if (const auto box = layout.Labels().Take({QRectF(end + QPointF(4, above), size), QRectF(end + QPointF(-size.width() - 4, above), size),
                                             QRectF(end + QPointF(4, -above - size.height()), size)}))
    layout.Labels().Write(painter, *box, text, colour);
}

bool MeasureDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  const auto placed = OnChart(layout);
  return placed && NearSegment(point, placed->first);
}

std::shared_ptr<const ChartDrawing> MeasureDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<MeasureDrawing>(saved, "a measure", [](const std::string& text) { return velmora::ReadMeasure(text); });
}
