#include "engine/date_ticks.h"

#include <algorithm>
#include <chrono>

namespace velmora {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kDay = 86400;

std::int64_t SecondOf(const Bar& bar) { return std::int64_t{bar.day} * kDay + std::max(bar.second, 0); }

// A round period: seconds within a day, or days, weeks, months.
struct Period {
  enum class Unit { Seconds, Days, Weeks, Months } unit;
  std::int64_t count;
  std::int64_t Seconds() const {  // its length, near enough for choosing one
    switch (unit) {
      case Unit::Seconds: return count;
      case Unit::Days: return count * kDay;
      case Unit::Weeks: return count * 7 * kDay;
      case Unit::Months: return count * 2629746;  // a Gregorian month on average
    }
    return count;
  }
};

constexpr Period kPeriods[] = {
    {Period::Unit::Seconds, 60},      {Period::Unit::Seconds, 300},     {Period::Unit::Seconds, 900},
    {Period::Unit::Seconds, 1800},    {Period::Unit::Seconds, 3600},    {Period::Unit::Seconds, 7200},
    {Period::Unit::Seconds, 10800},   {Period::Unit::Seconds, 14400},   {Period::Unit::Seconds, 21600},
    {Period::Unit::Seconds, 43200},   {Period::Unit::Days, 1},          {Period::Unit::Weeks, 1},
    {Period::Unit::Months, 1},        {Period::Unit::Months, 3},        {Period::Unit::Months, 6},
    {Period::Unit::Months, 12},       {Period::Unit::Months, 24},       {Period::Unit::Months, 60},
    {Period::Unit::Months, 120},      {Period::Unit::Months, 240},      {Period::Unit::Months, 600},
    {Period::Unit::Months, 1200}};

// The start of the period that follows the one holding a second.
std::int64_t NextStart(const Period& period, std::int64_t second) {
  const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
  const std::int64_t day = floorDiv(second, kDay);
  switch (period.unit) {
    case Period::Unit::Seconds: return (floorDiv(second, period.count) + 1) * period.count;
    case Period::Unit::Days: return (day + 1) * kDay;
    case Period::Unit::Weeks: {
      const auto weekday = static_cast<std::int64_t>(std::chrono::weekday{sys_days{days{day}}}.iso_encoding()) - 1;
      return (day - weekday + 7) * kDay;  // the next Monday
    }
    case Period::Unit::Months: {
      const std::chrono::year_month_day date{sys_days{days{day}}};
      const std::int64_t months = static_cast<int>(date.year()) * 12 + static_cast<unsigned>(date.month()) - 1;
      const std::int64_t next = (floorDiv(months, period.count) + 1) * period.count;
      const sys_days start{std::chrono::year{static_cast<int>(floorDiv(next, 12))} /
                           std::chrono::month{static_cast<unsigned>(next - floorDiv(next, 12) * 12 + 1)} / 1};
      return std::int64_t{start.time_since_epoch().count()} * kDay;
    }
  }
  return second + 1;
}

}  // namespace

std::vector<std::int64_t> RoundTimeBars(const PriceHistory& history, std::int64_t first, std::int64_t last,
                                        double barsApart) {
  std::vector<std::int64_t> bars;
  const auto count = static_cast<std::int64_t>(history.bars.size());
  first = std::max<std::int64_t>(first, 0), last = std::min(last, count - 1);
  if (first > last) return bars;
  const std::vector<Bar>& all = history.bars;
  const std::int64_t from = SecondOf(all[static_cast<std::size_t>(first)]);
  const std::int64_t to = SecondOf(all[static_cast<std::size_t>(last)]);
  // The seconds a bar stands for on average in view, gaps between sessions included.
  const double wanted = static_cast<double>(to - from) / static_cast<double>(std::max<std::int64_t>(1, last - first)) * barsApart;
  const bool daily = all.front().IsDaily();
  const Period* period = std::find_if(std::begin(kPeriods), std::end(kPeriods), [&](const Period& p) {
    return (!daily || p.unit != Period::Unit::Seconds) && static_cast<double>(p.Seconds()) >= wanted;
  });
  if (period == std::end(kPeriods)) --period;
  // The first bar on or after each period's start.
  const auto begin = all.begin() + first, end = all.begin() + last + 1;
  for (std::int64_t start = NextStart(*period, from - 1); start <= to; start = NextStart(*period, start)) {
    const auto at = std::lower_bound(begin, end, start, [](const Bar& bar, std::int64_t second) { return SecondOf(bar) < second; });
    if (at == end) break;
    const std::int64_t bar = at - all.begin();
    if (bars.empty() || bar > bars.back()) bars.push_back(bar);
    // Past a gap the periods it holds all lead to one bar: go on from that bar's time.
    start = std::max(start, SecondOf(*at) - 1);
  }
  return bars;
}

}  // namespace velmora
