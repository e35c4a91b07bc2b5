#include "engine/sun.h"

#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <string>

#include "engine/error.h"

namespace velmora {
namespace {

using std::chrono::seconds;

constexpr double kJulianDayOfUnixEpoch = 2440587.5;
constexpr double kJulianDayOfJ2000 = 2451545.0;
constexpr double kSecondsPerDay = 86400.0;
// The Sun's mean motion, degrees a day: the step of the search for a longitude.
constexpr double kMeanDegreesPerDay = 0.985647;

// Terrestrial minus universal time as observed (IERS, at the start of each year): every
// five years from 1900, then each year. libnova's own estimate is a prediction made long
// ago and runs a minute high by 2024, which would move a season by a minute.
struct DeltaTPoint {
  double year;
  double seconds;
};
constexpr DeltaTPoint kObservedDeltaT[] = {
    {1900, -2.72}, {1905, 3.86},  {1910, 10.46}, {1915, 17.20}, {1920, 21.16}, {1925, 23.62},
    {1930, 24.02},            {1935, 23.93}, {1940, 24.33}, {1945, 26.77}, {1950, 29.15}, {1955, 31.07},
    {1960, 33.15},            {1965, 35.73}, {1970, 40.18}, {1971, 41.17}, {1972, 42.23}, {1973, 43.37},
    {1974, 44.49},            {1975, 45.48}, {1976, 46.46}, {1977, 47.52}, {1978, 48.53}, {1979, 49.59},
    {1980, 50.54},            {1981, 51.38}, {1982, 52.17}, {1983, 52.96}, {1984, 53.79}, {1985, 54.34},
    {1986, 54.87},            {1987, 55.32}, {1988, 55.82}, {1989, 56.30}, {1990, 56.86}, {1991, 57.57},
    {1992, 58.31},            {1993, 59.12}, {1994, 59.98}, {1995, 60.78}, {1996, 61.63}, {1997, 62.30},
    {1998, 62.97},            {1999, 63.47}, {2000, 63.83}, {2001, 64.09}, {2002, 64.30}, {2003, 64.47},
    {2004, 64.57},            {2005, 64.69}, {2006, 64.85}, {2007, 65.15}, {2008, 65.46}, {2009, 65.78},
    {2010, 66.07},            {2011, 66.32}, {2012, 66.60}, {2013, 66.91}, {2014, 67.28}, {2015, 67.64},
    {2016, 68.10},            {2017, 68.59}, {2018, 68.97}, {2019, 69.22}, {2020, 69.36}, {2021, 69.36},
    {2022, 69.29},            {2023, 69.20}, {2024, 69.18}, {2025, 69.14}, {2026, 69.10},
};

// Morrison and Stephenson's long-term parabola, for the years outside the table.
double LongTermDeltaT(double year) {
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

// The parabola, moved to meet the table's nearer end and fading to itself over a century.
double JoinedDeltaT(double year, const DeltaTPoint& end) {
  const double gap = end.seconds - LongTermDeltaT(end.year);
  const double fade = std::max(0.0, 1.0 - std::abs(year - end.year) / 100.0);
  return LongTermDeltaT(year) + gap * fade;
}

double JulianDayOf(SunInstant when) {
  return kJulianDayOfUnixEpoch + static_cast<double>(when.time_since_epoch().count()) / kSecondsPerDay;
}

double DecimalYearOf(SunInstant when) { return 2000.0 + (JulianDayOf(when) - kJulianDayOfJ2000) / 365.25; }

void CheckSunYear(SunInstant when) {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(when)};
  const int year = static_cast<int>(day.year());
  if (year < kFirstSunYear || year > kLastSunYear) {
    throw Error("The Sun's degrees are worked out for the years " + std::to_string(kFirstSunYear) + " to " +
                std::to_string(kLastSunYear));
  }
}

// The apparent longitude at a Julian Ephemeris Day. libnova's series give the Sun's
// geometric place on the ecliptic and equinox of J2000; the general precession in
// longitude (IAU 1976) carries it to the equinox of date, then the nutation in longitude
// and the annual aberration (-20.4898" / R) make it apparent. libnova's
// ln_get_solar_ecl_coords leaves out the precession, a third of a degree by 2024.
double ApparentLongitude(double julianEphemerisDay) {
  ln_helio_posn geometric{};
  ln_get_solar_geom_coords(julianEphemerisDay, &geometric);
  ln_nutation nutation{};
  ln_get_nutation(julianEphemerisDay, &nutation);
  const double t = (julianEphemerisDay - kJulianDayOfJ2000) / 36525.0;
  const double precession = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) / 3600.0;
  const double aberration = -20.4898 / 3600.0 / geometric.R;
  const double longitude = std::fmod(geometric.L + precession + nutation.longitude + aberration, 360.0);
  return longitude < 0 ? longitude + 360.0 : longitude;
}

// How far the Sun has gone past `degrees`, in (-180, 180].
// The longitude without the check of the year: a search from a day of the last year may
// look a few hours into the next while it closes in, where the series hold as well.
double UncheckedLongitudeAt(SunInstant when);

double PastDegrees(SunInstant when, double degrees) {
  const double past = std::fmod(UncheckedLongitudeAt(when) - degrees, 360.0);
  if (past > 180.0) return past - 360.0;
  if (past <= -180.0) return past + 360.0;
  return past;
}

}  // namespace

double DeltaTSeconds(SunInstant when) {
  const double year = DecimalYearOf(when);
  if (year <= std::begin(kObservedDeltaT)[0].year) return JoinedDeltaT(year, std::begin(kObservedDeltaT)[0]);
  if (year >= std::end(kObservedDeltaT)[-1].year) return JoinedDeltaT(year, std::end(kObservedDeltaT)[-1]);
  std::size_t next = 1;
  while (kObservedDeltaT[next].year < year) ++next;
  const DeltaTPoint& a = kObservedDeltaT[next - 1];
  const DeltaTPoint& b = kObservedDeltaT[next];
  return a.seconds + (b.seconds - a.seconds) * (year - a.year) / (b.year - a.year);
}

namespace {

double UncheckedLongitudeAt(SunInstant when) {
  return ApparentLongitude(JulianDayOf(when) + DeltaTSeconds(when) / kSecondsPerDay);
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
  const SunInstant from{std::chrono::sys_days{std::chrono::year{year} / std::chrono::January / 1}};
  const SunInstant reached = SunReaches(degrees, from);
  return std::chrono::round<std::chrono::minutes>(reached);
}

std::array<std::chrono::sys_days, 360> SunDegreeDays(int year) {
  std::array<std::chrono::sys_days, 360> days{};
  const SunInstant newYear{std::chrono::sys_days{std::chrono::year{year} / std::chrono::January / 1}};
  for (int degree = 0; degree < 360; ++degree) {
    days[static_cast<std::size_t>(degree)] = std::chrono::floor<std::chrono::days>(SunReaches(degree, newYear));
  }
  return days;
}

}  // namespace velmora
