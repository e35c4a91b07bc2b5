/*
 * Places a vertical line at one day, tests clicks on it, saves it and reports when a clock span
 * reaches it. Drawing and hit-testing both take the line's x from XOf, so it answers the mouse
 * where it is painted. Save writes the day as date text, which Load reads back.
 */
#include "chart/time_line_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "document/workspace.h"
#include "engine/error.h"
#include "engine/planet_lines.h"
#include "engine/trading_calendar.h"

namespace {

// Half a bar is added to the day's bar index: bar 10 is placed at X(10.5).
double XOf(const ChartLayout& layout, std::chrono::sys_days day) { return layout.X(layout.BarOfDay(day) + 0.5); }

}  // namespace

QStringList TimeLineDrawing::MomentsPassed(const AlertGround& /*ground*/, const ClockSpan& span) const {
  const double moment = velmora::DayJulianDay(day_);
  // The span is open at its start and closed at its end, so of two spans meeting at the day's
  // moment only the earlier reports it.
  if (moment <= span.wallAfter || moment > span.wallUntil) return {};
  return {QString::fromStdString(velmora::DateTextOfDay(day_)) + " reached: " + label_};
}

QColor TimeLineDrawing::ColourOf(const ChartColours& colours) const { return colours.time; }

void TimeLineDrawing::Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const QRect& plot = layout.Plot();
  const double x = XOf(layout, day_);
  // Leaving here also keeps a line outside the plot from taking label room.
  if (x < plot.left() || x > plot.right()) return;
  painter.setPen(QPen(colour, width, width > 1 ? Qt::SolidLine : Qt::DashLine));
  painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  // Running down beside the line, never on it: on its right or its left, at the top or a
  // row lower, where no other label is.
  const QFontMetricsF metrics(painter.font());
  // The text runs downwards, so the box is as wide as the font is high and as high as the text is
  // long.
  const QSizeF size(metrics.height(), metrics.horizontalAdvance(label_) + 4);
  // With the plot's top at 0 and a text 40 long, the box is 44 high, top is 4 and lower is 54.
  const double right = x + 2, left = x - 2 - size.width(), top = plot.top() + 4, lower = top + size.height() + 6;
  // When none of the four places is granted, the line stands without its label.
  if (const auto box = layout.Labels().Take({QRectF(QPointF(right, top), size), QRectF(QPointF(left, top), size),
                                              QRectF(QPointF(right, lower), size), QRectF(QPointF(left, lower), size)}))
    layout.Labels().WriteDown(painter, *box, label_, colour);
}

bool TimeLineDrawing::Hits(QPointF point, const ChartLayout& layout) const {
  return std::abs(point.x() - XOf(layout, day_)) <= kHitPixels;
}

QJsonObject TimeLineDrawing::Save() const {
  return {{"kind", Kind()}, {"day", QString::fromStdString(velmora::DateTextOfDay(day_))}, {"label", label_}};
}

std::shared_ptr<const ChartDrawing> TimeLineDrawing::Load(const QJsonObject& saved) {
  const QString day = WorkspaceEntry(saved, "day", QJsonValue::String, "a time line").toString();
  const QString label = WorkspaceEntry(saved, "label", QJsonValue::String, "a time line").toString();
  try {
    return std::make_shared<TimeLineDrawing>(velmora::DayOfDateText(day.toStdString()), label);
  } catch (const velmora::Error& error) {
    // Only a day that fails to read gets this wording; errors from the two entries above pass
    // unchanged.
    throw velmora::Error(std::string("a time line's day does not read: ") + error.what());
  }
}
