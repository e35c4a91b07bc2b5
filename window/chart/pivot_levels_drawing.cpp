/*
 * Draws a pivot's price levels and days by building ordinary level and time line drawings and
 * handing the work to them. LinesOn finds the anchor's bar and makes the lines from the history on
 * show; DrawTool and HitsTool each call it anew, so the lines follow a change of history without
 * any update step.
 */
#include "chart/pivot_levels_drawing.h"

#include <algorithm>

#include "chart/chart_picture.h"
#include "chart/level_drawing.h"
#include "chart/time_line_drawing.h"
#include "engine/error.h"
#include "engine/pivot_projections.h"
#include "engine/price_line.h"
#include "engine/tool_lines.h"

QString PivotLevelsDrawing::Label() const { return QString::fromStdString(velmora::AnchorDayText("levels", anchor_)); }

QColor PivotLevelsDrawing::ColourOf(const ChartColours& colours) const { return colours.level; }

ChartDrawings PivotLevelsDrawing::LinesOn(const ChartLayout& layout) const {
  ChartDrawings lines;
  const ChartContent& content = layout.Content();
  if (!content.history) return lines;
  velmora::ToolAnchor anchor;
  try {
    // The label only names the tool to AnchorOn; the bar comes from the anchor day.
    anchor = velmora::AnchorOn(*content.history, anchor_, Label().toStdString());
  } catch (const velmora::Error&) {
    return lines;  // no bar that day on this chart
  }
  const velmora::PriceHistory& history = *content.history;
  const velmora::PivotPlace place{anchor.bar, anchor.high};
  // No price map is given, so unlike PivotLines these levels do not depend on the square's current
  // map.
  for (const velmora::Level& level : velmora::PivotLevels(history, place, std::nullopt))
    lines.push_back(std::make_shared<LevelDrawing>(
        static_cast<double>(level.price),
        QString::fromStdString(velmora::LevelAngleText(level.angle) + " " + velmora::PriceLineText(history, velmora::LevelGrains(history, level)))));
  // The calendar and orb are the tools' fixed constants, not settings taken from the chart, and
  // again no map is passed.
  for (const velmora::PivotDay& day : velmora::PivotDays(history, place, std::nullopt, velmora::kToolDaysCalendar, velmora::kToolDaysOrb))
    lines.push_back(std::make_shared<TimeLineDrawing>(day.day, QString::fromStdString(day.label)));
  return lines;
}

void PivotLevelsDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  for (const auto& line : LinesOn(layout)) line->Draw(painter, layout, colour, width);
}

bool PivotLevelsDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  const ChartDrawings lines = LinesOn(layout);
  // One line within reach is enough, so the whole set is picked as a single tool.
  return std::ranges::any_of(lines, [&](const auto& line) { return line->Hits(point, layout); });
}

std::shared_ptr<const ChartDrawing> PivotLevelsDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<PivotLevelsDrawing>(saved, "a pivot's levels", [](const std::string& text) {
    return velmora::ReadAnchorDay(text, "levels", "a pivot's levels");
  });
}
