#include "engine/bar_places.h"

#include <algorithm>

#include "engine/trading_calendar.h"
#include "engine/weekdays.h"

namespace velmora {

std::int64_t LastDayBars(const PriceHistory& history) {
  const std::vector<Bar>& bars = history.bars;
  if (bars.empty()) return 0;
  // Counted back from the end: a repaint places days so, and must not read every bar.
  const std::int32_t lastDay = bars.back().day;
  return std::find_if(bars.rbegin(), bars.rend(), [&](const Bar& bar) { return bar.day != lastDay; }) - bars.rbegin();
}

std::int64_t BarPlaceOfDay(const PriceHistory& history, std::int64_t lastDayBars, std::chrono::sys_days day) {
  const std::vector<Bar>& bars = history.bars;
  const auto count = static_cast<std::int32_t>(day.time_since_epoch().count());
  const auto found = std::lower_bound(bars.begin(), bars.end(), count, [](const Bar& bar, std::int32_t d) { return bar.day < d; });
  if (found != bars.end()) return found - bars.begin();
  const std::int64_t weekdays = WeekdaysBetween(bars.back().Day(), day) + (IsWeekday(day) ? 0 : 1);
  return static_cast<std::int64_t>(bars.size()) + (weekdays - 1) * lastDayBars;
}

std::int64_t BarPlaceOfMoment(const PriceHistory& history, std::int64_t lastDayBars, std::chrono::sys_days day,
                              std::int32_t second) {
  const std::vector<Bar>& bars = history.bars;
  const auto count = static_cast<std::int32_t>(day.time_since_epoch().count());
  const auto found = std::lower_bound(bars.begin(), bars.end(), std::pair{count, second}, [](const Bar& bar, std::pair<std::int32_t, std::int32_t> at) {
    return bar.day < at.first || (bar.day == at.first && bar.second < at.second);
  });
  if (found != bars.end()) return found - bars.begin();
  // Among the bars to come: that weekday's first bar at or after the time, or the next
  // weekday's first.
  const std::int64_t dayPlace = BarPlaceOfDay(history, lastDayBars, day);
  const std::int64_t place = std::max<std::int64_t>(dayPlace, static_cast<std::int64_t>(bars.size()));
  const auto lastDay = bars.end() - lastDayBars;
  const auto slot = std::find_if(lastDay, bars.end(), [&](const Bar& bar) { return bar.second >= second; }) - lastDay;
  return dayPlace < static_cast<std::int64_t>(bars.size()) ? place : place + slot;
}

BarToCome BarToComeAt(const PriceHistory& history, std::int64_t lastDayBars, std::int64_t place) {
  // The n-th bar to come: in the weekday (n - 1) / L + 1 after the last day, at the time of
  // the last day's bar (n - 1) mod L.
  const std::vector<Bar>& bars = history.bars;
  const auto count = static_cast<std::int64_t>(bars.size());
  const std::int64_t n = place - count + 1;
  return {WeekdayAfter(bars.back().Day(), (n - 1) / lastDayBars + 1),
          &bars[static_cast<std::size_t>(count - lastDayBars + (n - 1) % lastDayBars)]};
}

std::string BarPlaceText(const PriceHistory& history, std::int64_t lastDayBars, std::int64_t place) {
  const auto whenText = [](std::chrono::sys_days day, const Bar& timeOf) {
    return DateTextOfDay(day) + (timeOf.IsDaily() ? "" : " " + BarTimeText(timeOf));
  };
  if (place < static_cast<std::int64_t>(history.bars.size())) {
    const Bar& bar = history.bars[static_cast<std::size_t>(std::max<std::int64_t>(place, 0))];
    return whenText(bar.Day(), bar);
  }
  const BarToCome coming = BarToComeAt(history, lastDayBars, place);
  return whenText(coming.day, *coming.timeOf);
}

}  // namespace velmora
