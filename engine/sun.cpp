#include "engine/sun.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/calendar.h"
#include "engine/ephemeris.h"
#include "engine/error.h"

namespace velmora {
namespace {

using std::chrono::seconds;

constexpr double kJulianDayOfUnixEpoch = 2440587.5;
constexpr double kSecondsPerDay = 86400.0;
// The Sun's mean motion, degrees a day: the step of the search for a longitude.
constexpr double kMeanDegreesPerDay = 0.985647;

// 0h UT of 1 January of a year in the calendar of the date texts (Julian before 1582), so
// that a season of a Julian year is one of that year.
SunInstant NewYearOf(int year) {
  const double julianDay = JulianDayNumber(year, 1, 1) - 0.5;
  return SunInstant{seconds{std::llround((julianDay - kJulianDayOfUnixEpoch) * kSecondsPerDay)}};
}

double JulianDayOf(SunInstant when) {
  return kJulianDayOfUnixEpoch + static_cast<double>(when.time_since_epoch().count()) / kSecondsPerDay;
}

// The years in the date texts' calendar (Julian before 1582): from 1 January of the first
// to the end of the last.
void CheckSunYear(SunInstant when) {
  if (when < NewYearOf(kFirstSunYear) || when >= NewYearOf(kLastSunYear + 1)) {
    throw Error("The Sun's degrees are worked out for the years " + std::to_string(kFirstSunYear) + " to " +
                std::to_string(kLastSunYear));
  }
}

// The longitude without the check of the year: a search from a day of the last year may
// look a few hours into the next while it closes in, where the series hold as well.
double UncheckedLongitudeAt(SunInstant when) { return GeocentricLongitude(Body::Sun, JulianDayOf(when)); }

// How far the Sun has gone past `degrees`, in (-180, 180].
double PastDegrees(SunInstant when, double degrees) {
  const double past = std::fmod(UncheckedLongitudeAt(when) - degrees, 360.0);
  if (past > 180.0) return past - 360.0;
  if (past <= -180.0) return past + 360.0;
  return past;
}

}  // namespace

double SunLongitudeAt(SunInstant when) {
  CheckSunYear(when);
  return UncheckedLongitudeAt(when);
}

std::string SunLongitudeText(std::chrono::sys_days day, char decimalSeparator) {
  const auto thousandths = std::llround(SunLongitudeAt(SunInstant{day}) * 1000.0) % 360000;
  std::string digits = std::to_string(thousandths);
  digits.insert(0, std::max<std::ptrdiff_t>(0, 4 - static_cast<std::ptrdiff_t>(digits.size())), '0');
  digits.insert(digits.end() - 3, decimalSeparator);
  return digits;
}

SunInstant SunReaches(double degrees, SunInstant from) {
  const double ahead = std::fmod(degrees - SunLongitudeAt(from) + 360.0, 360.0);  // checks the year of from
  if (ahead == 0.0) return from;
  // Newton's steps on the mean motion bring the estimate within a second, then the last
  // second before the crossing is found by halving, so the answer is never before `from`.
  SunInstant estimate = from + seconds{std::llround(ahead / kMeanDegreesPerDay * kSecondsPerDay)};
  for (int step = 0; step < 8; ++step) {
    const auto correction = seconds{std::llround(-PastDegrees(estimate, degrees) / kMeanDegreesPerDay * kSecondsPerDay)};
    if (correction == seconds{0}) break;
    estimate += correction;
  }
  SunInstant before = std::max(from, estimate - seconds{120});
  SunInstant reached = estimate + seconds{120};
  if (PastDegrees(before, degrees) >= 0.0) return before;
  while (reached - before > seconds{1}) {
    const SunInstant middle = before + (reached - before) / 2;
    (PastDegrees(middle, degrees) >= 0.0 ? reached : before) = middle;
  }
  return reached;
}

SunInstant SeasonMinute(double degrees, int year) {
  // The crossing lies in the second before the one found: that second's first 29 of a
  // minute round down to the minute, from 31 up (30 itself means at most 30.0 s).
  const SunInstant reached = SunReaches(degrees, NewYearOf(year));
  return std::chrono::floor<std::chrono::minutes>(reached + seconds{29});
}

std::array<std::chrono::sys_days, 360> SunDegreeDays(int year) {
  std::array<std::chrono::sys_days, 360> days{};
  const SunInstant newYear = NewYearOf(year);
  for (int degree = 0; degree < 360; ++degree) {
    days[static_cast<std::size_t>(degree)] = std::chrono::floor<std::chrono::days>(SunReaches(degree, newYear));
  }
  return days;
}

}  // namespace velmora
