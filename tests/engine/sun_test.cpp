#include "engine/sun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/calendar.h"
#include "error_matchers.h"

namespace velmora {
namespace {

using namespace std::chrono;

struct Season {
  double degrees;
  SunInstant published;  // the equinox or solstice as published, to the minute (UT)
};

SunInstant At(year_month_day day, int hour, int minute) { return sys_days{day} + hours{hour} + minutes{minute}; }

// 1 January of a year in the date texts' calendar (Julian before 1582).
sys_days NewYearInTheDateTexts(int y) { return sys_days{days{std::llround(JulianDayNumber(y, 1, 1) - 0.5 - 2440587.5)}}; }

// The published equinoxes and solstices of 2000, 2024 and 2025.
const Season kSeasons[] = {
    {0, At(year{2000} / March / 20, 7, 35)},       {90, At(year{2000} / June / 21, 1, 48)},
    {180, At(year{2000} / September / 22, 17, 28)}, {270, At(year{2000} / December / 21, 13, 37)},
    {0, At(year{2024} / March / 20, 3, 6)},        {90, At(year{2024} / June / 20, 20, 51)},
    {180, At(year{2024} / September / 22, 12, 44)}, {270, At(year{2024} / December / 21, 9, 21)},
    {0, At(year{2025} / March / 20, 9, 1)},        {90, At(year{2025} / June / 21, 2, 42)},
    {180, At(year{2025} / September / 22, 18, 19)}, {270, At(year{2025} / December / 21, 15, 3)},
};

TEST(Sun, SeasonsMeetThePublishedInstantsToTheMinute) {
  for (const Season& season : kSeasons) {
    const int y = static_cast<int>(year_month_day{floor<days>(season.published)}.year());
    EXPECT_EQ(SeasonMinute(season.degrees, y), season.published) << season.degrees << " in " << y;
  }
}

// At a published minute the Sun stands within half a minute's motion (0.00035 degrees)
// of its season's degree; a little more is allowed for the series.
TEST(Sun, LongitudeAtThePublishedInstantsIsTheSeasonsDegree) {
  for (const Season& season : kSeasons) {
    const double off = std::remainder(SunLongitudeAt(season.published) - season.degrees, 360.0);
    EXPECT_LT(std::abs(off), 0.0005) << season.degrees;
  }
}

// Geometric longitude of the Sun on 1992 October 13.0 TT, on the mean equinox of date, in
// the full VSOP87 theory (Meeus, Astronomical Algorithms, example 25.b): 199 deg 54' 26.18",
// then nutation +15.908" and aberration -20.539". 0h UT falls 58.9 s after 0h TT.
TEST(Sun, ApparentLongitudeMeetsAWorkedExample) {
  const double apparentAtTT = 199.0 + 54.0 / 60.0 + (26.18 + 15.908 - 20.539) / 3600.0;
  const double motionIn59Seconds = 0.9856 * 58.9 / 86400.0;
  EXPECT_NEAR(SunLongitudeAt(sys_days{year{1992} / October / 13}), apparentAtTT + motionIn59Seconds, 0.00005);
}

TEST(Sun, ASeasonIsTheFirstOnOrAfterItsStart) {
  // Just after the 2024 equinox, the next 0 degrees is a year on.
  const SunInstant afterEquinox = At(year{2024} / March / 20, 3, 8);
  const SunInstant next = SunReaches(0, afterEquinox);
  EXPECT_LT(abs(next - At(year{2025} / March / 20, 9, 1)), minutes{1});
  // Reached exactly where the search starts, it is that instant.
  EXPECT_EQ(SunReaches(SunLongitudeAt(afterEquinox), afterEquinox), afterEquinox);
  // A degree just behind the Sun on 1 January comes round again at the end of December,
  // one just ahead of it within hours.
  const SunInstant newYear{sys_days{year{2024} / January / 1}};
  const double first = SunLongitudeAt(newYear);
  EXPECT_EQ(floor<days>(SeasonMinute(first - 0.1, 2024)), sys_days{year{2024} / December / 31});
  EXPECT_LT(SeasonMinute(first + 0.1, 2024) - newYear, hours{3});
}

// Before 1582 a year begins on the Julian 1 January, ten days after the Gregorian one in
// 1500: every degree, those the Sun passes between the two new years included, is
// answered in the year asked.
TEST(Sun, ASeasonOfAJulianYearFallsInThatYear) {
  for (const int y : {1000, 1500, 1581}) {
    for (const double degrees : {0.0, 90.0, 270.0, 279.0, 280.0, 285.0, 289.0, 290.0}) {
      const SunInstant reached = SeasonMinute(degrees, y);
      const double julianDay = 2440587.5 + static_cast<double>(reached.time_since_epoch().count()) / 86400.0;
      EXPECT_EQ(JulianDayToDateText(julianDay).substr(0, 5), std::to_string(y) + ".") << degrees << " in " << y;
      EXPECT_GE(reached, SunInstant{NewYearInTheDateTexts(y)}) << degrees << " in " << y;
    }
  }
}

TEST(Sun, TheDegreesOfAYearFallOnTheirDays) {
  const std::array<sys_days, 360> degreeDays = SunDegreeDays(2024);
  EXPECT_EQ(degreeDays[0], sys_days{year{2024} / March / 20});
  EXPECT_EQ(degreeDays[90], sys_days{year{2024} / June / 20});
  EXPECT_EQ(degreeDays[180], sys_days{year{2024} / September / 22});
  EXPECT_EQ(degreeDays[270], sys_days{year{2024} / December / 21});
  // Each degree on the day the Sun's longitude at 0h UT passes it, and every day of the
  // year within it.
  for (int degree = 0; degree < 360; ++degree) {
    const sys_days day = degreeDays[static_cast<std::size_t>(degree)];
    EXPECT_EQ(year_month_day{day}.year(), year{2024}) << degree;
    const double past = std::remainder(SunLongitudeAt(SunInstant{day + days{1}}) - degree, 360.0);
    EXPECT_GT(past, 0.0) << degree;
    EXPECT_LT(past, 1.1) << degree;
  }
}

// The first and last years take every degree: the search from the last year's days may
// look into the next as it closes in (a degree the Sun had just passed at New Year is
// reached again on the next one in a common year).
TEST(Sun, TheFirstAndLastYearsHaveAllTheirDegrees) {
  for (const int y : {kFirstSunYear, kLastSunYear}) {
    const sys_days newYear = NewYearInTheDateTexts(y);
    for (const sys_days day : SunDegreeDays(y)) {
      EXPECT_GE(day, newYear) << y;
      EXPECT_LE(day, newYear + days{365}) << y;
    }
  }
}

TEST(Sun, YearsOutsideTheSeriesAreRefused) {
  EXPECT_ERROR(SunLongitudeAt(SunInstant{sys_days{year{10000} / January / 1}}),
               "The Sun's degrees are worked out for the years 1 to 9999");
  // The last day of the year 0 in the Julian calendar of the date texts.
  EXPECT_ERROR(SunLongitudeAt(SunInstant{NewYearInTheDateTexts(1) - days{1}}),
               "The Sun's degrees are worked out for the years 1 to 9999");
  EXPECT_NO_THROW(SunLongitudeAt(SunInstant{NewYearInTheDateTexts(1)}));
}

}  // namespace
}  // namespace velmora
