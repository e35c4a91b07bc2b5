#pragma once
// The Sun's place on the zodiac: its apparent geocentric ecliptic longitude, in degrees
// from the March equinox, referred to the true equinox and ecliptic of date (nutation and
// aberration included), as the ephemeris gives it; and the instants it reaches a degree.

#include <array>
#include <chrono>
#include <string>

namespace velmora {

// The first and last years the Sun's degrees are worked out for: the date texts' range,
// well inside the span the VSOP87 series is made for.
inline constexpr int kFirstSunYear = 1;
inline constexpr int kLastSunYear = 9999;

using SunInstant = std::chrono::sys_time<std::chrono::seconds>;

// The Sun's apparent longitude at a universal instant, in [0, 360). A year outside
// kFirstSunYear..kLastSunYear raises an Error.
double SunLongitudeAt(SunInstant when);

// The longitude at 0h UT of a day with 3 decimals, as "359.871" (one that rounds to 360
// is "0.000").
std::string SunLongitudeText(std::chrono::sys_days day, char decimalSeparator = '.');

// The first instant, to the second, on or after `from` at which the Sun's apparent
// longitude reaches `degrees` (0 <= degrees < 360).
SunInstant SunReaches(double degrees, SunInstant from);

// The first instant on or after 1 January of a year (Julian before 1582, as the date
// texts) at which the longitude reaches `degrees`, to the nearest minute, as almanacs
// give the seasons: season 0 of 2024 is 2024-03-20 03:06 UT.
SunInstant SeasonMinute(double degrees, int year);

// The day (UT) on which the Sun reaches each whole degree in a year (from its 1 January in
// the date texts' calendar): [0] is the March
// equinox's day; the degrees past the December solstice are those of the January to
// March before it.
std::array<std::chrono::sys_days, 360> SunDegreeDays(int year);

}  // namespace velmora
