/*
 * Merges a history's bars into bars of a longer period in one pass, and converts periods to and
 * from their texts. BarsOfPeriod asks PeriodOf for each bar's period start; a new start opens a
 * bar, and the same start hands the bar to Take, which folds it into the last one made. This
 * relies on the bars coming in time order, since only the latest period is compared.
 */
#include "engine/bar_periods.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/error.h"

namespace velmora {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

struct Stamp {
  std::int32_t day;
  std::int32_t second;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

// The start of the period a bar falls in.
Stamp PeriodOf(const Bar& bar, BarPeriod period) {
  // Integer division drops the part past the period's start: 09:17:30 is second 33450, and 33450 /
  // 900 * 900 = 33300, which is 09:15.
  const auto minutes = [&](std::int32_t n) { return Stamp{bar.day, bar.second / (n * 60) * (n * 60)}; };
  switch (period) {
    case BarPeriod::Minutes5: return minutes(5);
    case BarPeriod::Minutes15: return minutes(15);
    case BarPeriod::Minutes60: return minutes(60);
    case BarPeriod::Day: return {bar.day, Bar::kDaily};
    case BarPeriod::Week: {
      const std::chrono::weekday weekday{bar.Day()};
      // c_encoding counts from Sunday as 0, so the shift makes Monday 0 and Sunday 6.
      const int sinceMonday = (static_cast<int>(weekday.c_encoding()) + 6) % 7;
      return {bar.day - sinceMonday, Bar::kDaily};
    }
    case BarPeriod::Month: {
      const std::chrono::year_month_day date{bar.Day()};
      return {static_cast<std::int32_t>(sys_days{date.year() / date.month() / 1}.time_since_epoch().count()), Bar::kDaily};
    }
    case BarPeriod::File: break;
  }
  return {bar.day, bar.second};
}

// The next bar of a period taken into its bar so far.
void Take(Bar& period, const Bar& bar) {
  // A price and its written form change together. On a tie the earlier bar's form stays, and the
  // open is never touched, as it came with the period's first bar.
  if (bar.High() > period.High()) period.price[Bar::kHigh] = bar.High(), period.form[Bar::kHigh] = bar.form[Bar::kHigh];
  if (bar.Low() < period.Low()) period.price[Bar::kLow] = bar.Low(), period.form[Bar::kLow] = bar.form[Bar::kLow];
  period.price[Bar::kClose] = bar.Close();
  period.form[Bar::kClose] = bar.form[Bar::kClose];
  // A negative volume means none, so it leaves the sum alone; none, 200 and 300 give 500.
  if (bar.volume < 0) return;
  if (period.volume < 0) {
    period.volume = bar.volume, period.form[Bar::kVolume] = bar.form[Bar::kVolume];
    return;
  }
  constexpr std::int64_t kLargest = 999'999'999'999'999'999;
  // Compares with the room left rather than adding first, so the check itself cannot overflow; the
  // largest value still passes.
  if (bar.volume > kLargest - period.volume)
    throw Error("The volume of the bar of " + BarWhenText(period) + " is past 18 digits");
  period.volume += bar.volume;
  // The sum is written with the most decimals of its parts.
  if (DecimalsOf(bar.form[Bar::kVolume]) > DecimalsOf(period.form[Bar::kVolume]))
    period.form[Bar::kVolume] = bar.form[Bar::kVolume];
}

}  // namespace

BarPeriod ReadBarPeriod(std::string_view text) {
  // File is left out, so "file" raises the error although BarPeriodText writes it.
  for (const BarPeriod period : {BarPeriod::Minutes5, BarPeriod::Minutes15, BarPeriod::Minutes60, BarPeriod::Day,
                                 BarPeriod::Week, BarPeriod::Month})
    if (text == BarPeriodText(period)) return period;
  throw Error("'" + std::string(text) + "' is not a period: 5m, 15m, 60m, day, week or month");
}

std::string BarPeriodText(BarPeriod period) {
  switch (period) {
    case BarPeriod::File: return "file";
    case BarPeriod::Minutes5: return "5m";
    case BarPeriod::Minutes15: return "15m";
    case BarPeriod::Minutes60: return "60m";
    case BarPeriod::Day: return "day";
    case BarPeriod::Week: return "week";
    case BarPeriod::Month: return "month";
  }
  return {};
}

PriceHistory BarsOfPeriod(const PriceHistory& history, BarPeriod period) {
  if (period == BarPeriod::File) return history;
  const bool intraday = period == BarPeriod::Minutes5 || period == BarPeriod::Minutes15 || period == BarPeriod::Minutes60;
  // The first bar stands for the whole history here; an empty history passes and gives no bars.
  if (intraday && !history.bars.empty() && history.bars.front().IsDaily())
    throw Error("Bars of days cannot be made into " + BarPeriodText(period) + " bars: only bars of times can");
  PriceHistory made;
  made.ticks = history.ticks;
  made.decimals = history.decimals;
  made.volumeDecimals = history.volumeDecimals;
  made.skippedRows = history.skippedRows;
  made.decimalSeparator = history.decimalSeparator;
  std::optional<Stamp> current;
  for (const Bar& bar : history.bars) {
    const Stamp stamp = PeriodOf(bar, period);
    // The empty optional differs from every stamp, so the first bar opens a period. At 15 minutes,
    // bars of 09:15, 09:20 and 09:30 make two, stamped 09:15 and 09:30.
    if (stamp != current) {
      current = stamp;
      // The whole bar is copied, so prices, volume and written forms start from it and only the
      // stamp is replaced.
      made.bars.push_back(bar);
      made.bars.back().day = stamp.day;
      made.bars.back().second = stamp.second;
      continue;
    }
    Take(made.bars.back(), bar);
  }
  made.bars.shrink_to_fit();
  return made;
}

}  // namespace velmora
