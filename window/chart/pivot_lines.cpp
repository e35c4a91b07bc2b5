/*
 * Builds the lines of one chosen pivot from the projections, and supplies two small text helpers.
 * PivotLines hands the same place and map to the levels and to the days, so both rest on the same
 * reading of the price.
 */
#include "chart/pivot_lines.h"

#include "chart/level_drawing.h"
#include "chart/time_line_drawing.h"
#include "engine/pivot_projections.h"

QString AngleLabel(const QString& degrees) {
  // Only the exact text "0" goes without a sign: "0.0" would come out as "+0.0°".
  return (degrees.startsWith('-') || degrees == "0" ? "" : "+") + degrees + QString::fromUtf8("°");
}

std::string PivotPriceForMap(const velmora::PriceHistory& history, const ChosenPivot& pivot) {
  return velmora::PivotPriceOnMap(history, {pivot.bar, pivot.high});
}

ChartDrawings PivotLines(const velmora::PriceHistory& history, const ChosenPivot& pivot,
                         const std::optional<velmora::PriceMap>& map, const velmora::TradingCalendar& calendar,
                         velmora::ExactDegrees orb) {
  ChartDrawings lines;
  const velmora::PivotPlace place{pivot.bar, pivot.high};
  // Labelled by angle alone, where PivotLevelsDrawing writes the price too.
  for (const velmora::Level& level : velmora::PivotLevels(history, place, map))
    lines.push_back(std::make_shared<LevelDrawing>(static_cast<double>(level.price),
                                                   QString::fromStdString(velmora::LevelAngleText(level.angle))));
  for (const velmora::PivotDay& day : velmora::PivotDays(history, place, map, calendar, orb))
    lines.push_back(std::make_shared<TimeLineDrawing>(day.day, QString::fromStdString(day.label)));
  return lines;
}
