#include "engine/weekdays.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Against a count day by day, from every day of a fortnight to every day of the next few
// years: the count, and the n-th weekday, which the count gives back.
TEST(Weekdays, CountAndStepAsADayByDayWalk) {
  const sys_days first{std::chrono::year{2024} / 1 / 1};
  for (int start = 0; start < 14; ++start) {
    const sys_days from = first + days{start};
    std::int64_t walked = 0;
    for (sys_days to = from + days{1}; to < from + days{1500}; to += days{1}) {
      walked += IsWeekday(to);
      ASSERT_EQ(WeekdaysBetween(from, to), walked) << (to - from).count();
      if (IsWeekday(to)) {
        ASSERT_EQ(WeekdayAfter(from, walked), to) << walked;
      }
    }
    EXPECT_EQ(WeekdaysBetween(from, from), 0);
    EXPECT_EQ(WeekdaysBetween(from, from - days{9}), 0);
  }
  // After Friday 2024.0105 the first weekday is Monday the 8th, the fifth Friday the 12th.
  EXPECT_EQ(WeekdayAfter(sys_days{std::chrono::year{2024} / 1 / 5}, 1), sys_days{std::chrono::year{2024} / 1 / 8});
  EXPECT_EQ(WeekdayAfter(sys_days{std::chrono::year{2024} / 1 / 5}, 5), sys_days{std::chrono::year{2024} / 1 / 12});
}

}  // namespace
}  // namespace velmora
