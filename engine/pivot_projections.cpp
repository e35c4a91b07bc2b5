#include "engine/pivot_projections.h"

#include "engine/error.h"
#include "engine/numeric_text.h"

#include <cmath>

namespace velmora {

namespace {

constexpr int kTimeCounts[] = {30, 45, 60, 90, 120, 144, 180, 270, 360};

Bar::Column ColumnOf(const PivotPlace& pivot) { return pivot.high ? Bar::kHigh : Bar::kLow; }

}  // namespace

std::string PivotPriceOnMap(const PriceHistory& history, const PivotPlace& pivot) {
  const Bar& bar = history.bars[static_cast<std::size_t>(pivot.bar)];
  return history.PriceForMap(bar.price[ColumnOf(pivot)], bar.form[ColumnOf(pivot)]);
}

std::vector<Level> PivotLevels(const PriceHistory& history, const PivotPlace& pivot, const std::optional<PriceMap>& map) {
  const Bar& bar = history.bars[static_cast<std::size_t>(pivot.bar)];
  // The levels are the price's, wherever the map starts: on a map, its increments from zero
  // turned, each level's number written back as a price.
  if (map) {
    std::vector<Level> levels = LevelsOnMap(*map, PivotPriceOnMap(history, pivot), 45, 8);
    for (Level& level : levels) level.price = map->PriceValue(level.price);
    return levels;
  }
  const Real value = static_cast<Real>(bar.price[ColumnOf(pivot)]) / static_cast<Real>(history.GrainsPerPoint());
  return PriceLevels(value, 45, 8);
}

std::string LevelAngleText(Real angle) {
  const std::string text = RealToText(angle);
  return (text.starts_with('-') || text == "0" ? "" : "+") + text + "\u00B0";
}

std::int64_t LevelGrains(const PriceHistory& history, const Level& level) {
  return static_cast<std::int64_t>(std::llround(level.price * static_cast<Real>(history.GrainsPerPoint())));
}

std::vector<PivotDay> PivotDays(const PriceHistory& history, const PivotPlace& pivot, const std::optional<PriceMap>& map,
                                const TradingCalendar& calendar, ExactDegrees orb) {
  const Bar& bar = history.bars[static_cast<std::size_t>(pivot.bar)];
  std::vector<PivotDay> days;
  // The squaring's days count from the cell the price stands at: its number, without a map.
  static const PriceMap kNumbers("1", "1");
  static const std::vector<ExactDegrees> kQuarters = ReadAspects("0,90,180,270");
  const PriceMap& onMap = map ? *map : kNumbers;
  std::optional<ExactRatio> number;
  try {
    number = onMap.NumberOnSquare(PivotPriceOnMap(history, pivot));
  } catch (const Error&) {
    number.reset();  // before the first cell or past the last: no cell to count from
  }
  if (number) {
    SquaringQuery query;
    query.priceCell = static_cast<std::uint64_t>(NearestWhole(*number));
    query.pivot = bar.Day();
    query.aspects = kQuarters;
    query.orb = orb;
    for (const SquaringRow& row : SquaringRows(query, calendar))
      days.push_back({row.date, std::to_string(row.count) + ": " + DegreesText(row.aspect) + "\u00B0"});
  }
  for (const int count : kTimeCounts) days.push_back({bar.Day() + std::chrono::days{count}, std::to_string(count) + " days"});
  return days;
}

}  // namespace velmora
