#include "engine/date_ticks.h"

#include <gtest/gtest.h>

#include <chrono>

namespace velmora {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Bars every `step` seconds from a day's second `from` to `to`, on the days given.
PriceHistory Minutes(std::vector<sys_days> onDays, int from, int to, int step) {
  PriceHistory history;
  for (const sys_days day : onDays)
    for (int second = from; second <= to; second += step) {
      Bar bar;
      bar.day = static_cast<std::int32_t>(day.time_since_epoch().count());
      bar.second = second;
      history.bars.push_back(bar);
    }
  return history;
}

// The weekdays from one day to another, as daily bars.
PriceHistory Weekdays(sys_days from, sys_days to) {
  PriceHistory history;
  for (sys_days day = from; day <= to; day += days{1}) {
    if (std::chrono::weekday{day}.iso_encoding() > 5) continue;
    Bar bar;
    bar.day = static_cast<std::int32_t>(day.time_since_epoch().count());
    history.bars.push_back(bar);
  }
  return history;
}

std::string Labels(const PriceHistory& history, double barsApart) {
  std::string text;
  for (const std::int64_t bar : RoundTimeBars(history, 0, static_cast<std::int64_t>(history.bars.size()) - 1, barsApart))
    text += BarWhenText(history.bars[static_cast<std::size_t>(bar)]) + ";";
  return text;
}

constexpr sys_days kMonday = sys_days{std::chrono::year{2023} / 9 / 4};

TEST(RoundTimeBars, MinutesAreLabelledAtRoundTimesOfTheirPeriod) {
  // From 08:32 to 09:20 a minute a bar, labels 15 bars apart: the quarter hours.
  EXPECT_EQ(Labels(Minutes({kMonday}, 8 * 3600 + 32 * 60, 9 * 3600 + 20 * 60, 60), 15),
            "2023.0904 08:45;2023.0904 09:00;2023.0904 09:15;");
  // A bar on the boundary is labelled; 60 bars apart, the hours.
  EXPECT_EQ(Labels(Minutes({kMonday}, 8 * 3600, 11 * 3600 + 59 * 60, 60), 60),
            "2023.0904 08:00;2023.0904 09:00;2023.0904 10:00;2023.0904 11:00;");
}

TEST(RoundTimeBars, SessionsLabelTheirOpeningBarAfterAGap) {
  // 09:30 to 16:00 on two days, every 5 minutes: the nights stand between sessions.
  const PriceHistory history = Minutes({kMonday, kMonday + days{1}}, 9 * 3600 + 1800, 16 * 3600, 300);
  EXPECT_EQ(Labels(history, 40), "2023.0904 12:00;2023.0905 09:30;2023.0905 12:00;");
}

TEST(RoundTimeBars, DaysAreLabelledByWeeksMonthsAndYears) {
  // Labels 5 bars apart: Mondays.
  EXPECT_EQ(Labels(Weekdays(sys_days{std::chrono::year{2023} / 9 / 6}, sys_days{std::chrono::year{2023} / 9 / 30}), 5),
            "2023.0911;2023.0918;2023.0925;");
  // 60 bars apart over two years: the quarters.
  EXPECT_EQ(Labels(Weekdays(sys_days{std::chrono::year{2022} / 12 / 15}, sys_days{std::chrono::year{2023} / 12 / 31}), 60),
            "2023.0102;2023.0403;2023.0703;2023.1002;");
  // 1,500 bars apart (near six years of weekdays) over forty years: every ten years.
  EXPECT_EQ(Labels(Weekdays(sys_days{std::chrono::year{1985} / 1 / 1}, sys_days{std::chrono::year{2024} / 12 / 31}), 1500),
            "1990.0101;2000.0103;2010.0101;2020.0101;");
}

}  // namespace
}  // namespace velmora
