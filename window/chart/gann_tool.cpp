/*
 * Holds what the tools bound to a period share: the period is compared before drawing, hit testing
 * and the alert texts, and the subclass's part runs only when it matches. Draw and Hits pass
 * through ShownOn to DrawTool and HitsTool. The two alert methods pass through WatchedToolOn to
 * WatchedTool, then ask the engine for the lines a bar reached or the moments a span of time
 * passed.
 */
#include "chart/gann_tool.h"

#include "chart/chart_picture.h"
#include "engine/bar_places.h"
#include "engine/price_line.h"
#include "engine/tool_alerts.h"

bool GannTool::ShownOn(const ChartLayout& layout) const { return layout.Content().period == period_; }

void GannTool::Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  if (ShownOn(layout)) DrawTool(painter, layout, colour, width);
}

bool GannTool::Hits(QPointF point, const ChartLayout& layout) const { return ShownOn(layout) && HitsTool(point, layout); }

QJsonObject GannTool::Save() const {
  QJsonObject saved{{"kind", Kind()}, {"text", Label()}};
  // The file's own bars get no entry; ToolOfSavedText reads a missing period back as an empty one.
  if (!period_.isEmpty()) saved["period"] = period_;
  return saved;
}

std::optional<velmora::ToolSpec> GannTool::WatchedToolOn(const AlertGround& ground) const {
  if (ground.period != period_ || !StandsOn(ground.history)) return std::nullopt;
  return WatchedTool();
}

// Empty text means there is nothing to report, whether the tool does not stand on these bars or
// the bar reached none of its lines. Several lines reached by one bar are joined into one text
// behind a single label.
QString GannTool::LinesReachedBy(const AlertGround& ground, std::size_t bar) const {
  const std::optional<velmora::ToolSpec> tool = WatchedToolOn(ground);
  if (!tool) return {};
  QStringList lines;
  try {
    for (const velmora::ToolLine& line :
         velmora::ToolLinesReached(ground.history, *tool, ground.unit, static_cast<std::int64_t>(bar), ground.prices))
      lines << QString::fromStdString(line.line + " " + velmora::PriceLineText(ground.history, *line.grains));
  } catch (const velmora::Error&) {
    return {};  // a tool that draws nothing here (drawn at a price unit the chart lacks) watches nothing
  }
  return lines.isEmpty() ? QString() : Label() + " " + lines.join(", ");
}

QStringList GannTool::MomentsPassed(const AlertGround& ground, const ClockSpan& span) const {
  const std::optional<velmora::ToolSpec> tool = WatchedToolOn(ground);
  if (!tool) return {};
  QStringList passed;
  try {
    const std::int64_t lastDayBars = velmora::LastDayBars(ground.history);
    for (const velmora::ToolMoment& moment :
         velmora::ToolMomentsBetween(ground.history, *tool, ground.unit, span.wallAfter, span.wallUntil))
      passed << QString::fromStdString(velmora::BarPlaceText(ground.history, lastDayBars, moment.line.place) + " reached: ") +
                    Label() + " " + QString::fromStdString(moment.line.line);
  } catch (const velmora::Error&) {
    return {};  // as above
  }
  return passed;
}
