#include "chart/pivot_lines.h"

#include "chart/level_drawing.h"
#include "chart/time_line_drawing.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/price_rotation.h"
#include "engine/squaring.h"

namespace {

constexpr int kTimeCounts[] = {30, 45, 60, 90, 120, 144, 180, 270, 360};

// The days the squaring window lists for a price's cell and a pivot's day.
void AddSquaringLines(ChartDrawings& lines, std::uint64_t priceCell, std::chrono::sys_days pivot,
                      const velmora::TradingCalendar& calendar, velmora::ExactDegrees orb) {
  velmora::SquaringQuery query;
  query.priceCell = priceCell;
  query.pivot = pivot;
  query.aspects = velmora::ReadAspects("0,90,180,270");
  query.orb = orb;
  for (const velmora::SquaringRow& row : velmora::SquaringRows(query, calendar)) {
    lines.push_back(std::make_shared<TimeLineDrawing>(
        row.date, QString("%1: %2").arg(row.count).arg(QString::fromStdString(velmora::DegreesText(row.aspect))) +
                      QString::fromUtf8("°")));
  }
}

}  // namespace

QString AngleLabel(const QString& degrees) {
  return (degrees.startsWith('-') || degrees == "0" ? "" : "+") + degrees + QString::fromUtf8("°");
}

std::string PivotPriceForMap(const velmora::PriceHistory& history, const ChosenPivot& pivot) {
  const velmora::Bar& bar = history.bars[static_cast<std::size_t>(pivot.bar)];
  const velmora::Bar::Column column = pivot.high ? velmora::Bar::kHigh : velmora::Bar::kLow;
  return history.PriceForMap(bar.price[column], bar.form[column]);
}

ChartDrawings PivotLines(const velmora::PriceHistory& history, const ChosenPivot& pivot,
                         const std::optional<velmora::PriceMap>& map, const velmora::TradingCalendar& calendar,
                         velmora::ExactDegrees orb) {
  ChartDrawings lines;
  const velmora::Bar& bar = history.bars[static_cast<std::size_t>(pivot.bar)];
  const std::string price = PivotPriceForMap(history, pivot);
  const velmora::Real grains = static_cast<velmora::Real>(bar.price[pivot.high ? velmora::Bar::kHigh : velmora::Bar::kLow]);
  const velmora::Real value = grains / static_cast<velmora::Real>(history.GrainsPerPoint());
  // The levels are the price's, wherever the map starts: on a map, its increments from zero
  // turned, each level's number written back as a price.
  for (const velmora::Level& level : map ? velmora::LevelsOnMap(*map, price, 45, 8) : velmora::PriceLevels(value, 45, 8)) {
    const velmora::Real at = map ? map->PriceValue(level.price) : level.price;
    lines.push_back(std::make_shared<LevelDrawing>(static_cast<double>(at), AngleLabel(QString::fromStdString(velmora::RealToText(level.angle)))));
  }
  // The squaring's time lines count from the cell the price stands at: none for a price
  // off the map's square (which its import said).
  const velmora::PriceMap onMap = map ? *map : velmora::PriceMap("1", "1");
  std::optional<velmora::ExactRatio> number;
  try {
    number = onMap.NumberOnSquare(price);
  } catch (const velmora::Error&) {
    number.reset();  // before the first cell or past the last: no cell to count from
  }
  if (number) AddSquaringLines(lines, static_cast<std::uint64_t>(velmora::NearestWhole(*number)), bar.Day(), calendar, orb);
  for (const int days : kTimeCounts)
    lines.push_back(std::make_shared<TimeLineDrawing>(bar.Day() + std::chrono::days{days}, QString("%1 days").arg(days)));
  return lines;
}

