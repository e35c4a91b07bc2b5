/*
 * Finds the events of the named bodies and places them on the chart by their moment within the
 * day. MarksInView serves both painting and hit testing, and keeps the last search in mutable
 * members, so these const methods do change the object and must not run on two threads at once.
 * Alerts do not use that store: MomentsPassed searches the clock's own span each time.
 */
#include "chart/sky_marks_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "engine/bar_places.h"
#include "engine/error.h"
#include "engine/planet_lines.h"
#include "engine/sky_marks.h"
#include "engine/tool_alerts.h"
#include "engine/trading_calendar.h"

QString SkyMarksDrawing::Label() const { return QString::fromStdString(velmora::SkyMarksText(bodies_)); }

QStringList SkyMarksDrawing::MomentsPassed(const AlertGround& ground, const ClockSpan& span) const {
  // An alert checked on bars of another period gets nothing from this drawing.
  if (ground.period != Period()) return {};
  QStringList passed;
  try {
    for (const velmora::SkyEvent& event : velmora::SkyEventsBetween(bodies_, span.utAfter, span.utUntil))
      passed << QString::fromStdString(velmora::MomentText(event.julianDay)).replace('\t', ' ') + " UT reached: " + Label() +
                    " " + QString::fromStdString(velmora::SkyEventGlyphs(event));
  } catch (const velmora::Error&) {
    // A moment the bodies' theories do not reach: no events, as on the chart.
  }
  return passed;
}

QColor SkyMarksDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

std::vector<SkyMarksDrawing::Mark> SkyMarksDrawing::MarksInView(const ChartLayout& layout) const {
  const ChartContent& content = layout.Content();
  if (!content.history || content.history->bars.empty()) return {};
  const velmora::PriceHistory& history = *content.history;
  const QRectF plot(layout.Plot());
  const std::int64_t lastDayBars = velmora::LastDayBars(history);
  const auto momentOf = [&](double x) {
    return velmora::PlaceJulianDay(history, lastDayBars, static_cast<std::int64_t>(std::floor(layout.BarAt(x))));
  };
  // The moment belongs to the whole bar at the plot's right edge, so a day is added to keep events
  // that come later in that day. Any mark this brings in beyond the edge is dropped by the test on
  // x below.
  const double from = momentOf(plot.left()), to = momentOf(plot.right()) + 1;
  // The span starts out as 0 to -1, which holds no view, so the first call searches. The span
  // alone decides whether to search again, which is enough while the bodies stay as they were
  // constructed.
  if (from < searchedFrom_ || to > searchedTo_) {
    // Half the view again either side, so that a pan or a zoom searches again seldom.
    const double reach = (to - from) / 2 + 1;
    // For a view from day 100 to day 160 the reach is 60 / 2 + 1 = 31, so days 69 to 191 are
    // searched.
    searchedFrom_ = from - reach;
    searchedTo_ = to + reach;
    // Cleared before the search and with the new span already noted, so a search that fails leaves
    // no old events behind and is not tried again at every repaint inside that span.
    events_.clear();
    try {
      events_ = velmora::SkyEventsBetween(bodies_, searchedFrom_, searchedTo_);
    } catch (const velmora::Error&) {
      // A span the bodies' theories do not reach, or too long to search: no marks.
    }
  }
  std::vector<Mark> marks;
  for (const velmora::SkyEvent& event : events_) {
    if (event.julianDay < from || event.julianDay > to) continue;
    // Within its day, from the day's bar place toward the next day's.
    const std::chrono::sys_days day = velmora::DayOfMoment(event.julianDay);
    const double start = layout.BarOfDay(day), next = layout.BarOfDay(day + std::chrono::days{1});
    // Julian days begin at noon, and the added half moves their start to midnight. A moment ending
    // in .25 becomes .75, which is 18:00 UT, and its mark stands three quarters of the way from
    // its day's place to the next day's.
    const double fraction = event.julianDay + 0.5 - std::floor(event.julianDay + 0.5);
    const double x = layout.X(start + (next - start) * fraction);
    if (x >= plot.left() && x <= plot.right()) marks.push_back({x, QString::fromStdString(velmora::SkyEventGlyphs(event))});
  }
  return marks;
}

void SkyMarksDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const QRectF plot(layout.Plot());
  painter.save();
  painter.setClipRect(plot);
  painter.setPen(QPen(colour, width, Qt::DotLine));
  const QFontMetricsF metrics(painter.font());
  for (const Mark& mark : MarksInView(layout)) {
    painter.drawLine(QPointF(mark.x, plot.top()), QPointF(mark.x, plot.bottom()));
    // The glyphs at the top, a row lower where the row is taken.
    const QSizeF size(metrics.horizontalAdvance(mark.glyphs) + 4, metrics.height());
    const auto at = [&](int row) { return QRectF(QPointF(mark.x + 2, plot.top() + 2 + row * size.height()), size); };
    // When all four rows are taken, the line is drawn without its glyphs.
    if (const auto box = layout.Labels().Take({at(0), at(1), at(2), at(3)})) layout.Labels().Write(painter, *box, mark.glyphs, colour);
  }
  painter.restore();
}

bool SkyMarksDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  for (const Mark& mark : MarksInView(layout))
    if (std::abs(point.x() - mark.x) <= kHitPixels) return true;
  return false;
}

std::shared_ptr<const ChartDrawing> SkyMarksDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<SkyMarksDrawing>(saved, "the sky's events", [](const std::string& text) { return velmora::ReadSkyMarks(text); });
}
