#pragma once
// Planetary price lines: a body's longitude turned into prices at a price per degree PD,
// price = PD x (lambda + A + 360 n) for each offset A of the set (default 0) and each
// whole n >= 0, lambda the body's longitude (geocentric, or heliocentric for a planet) at
// each bar's moment: a daily bar's 0h UT, a bar of a time that time taken as UT (bars to
// come on the chart's axis at theirs). A line breaks where lambda wraps past 360 and is
// marked where the body is retrograde. Written "planet:Jupiter,helio,0.1" or, with
// offsets, "planet:Mars,geo,0.25,0,90,180,270"; PD is typed in the file's notation. Two
// bodies give the midpoint of their longitudes, "planet:Sun+Moon,geo,1" (the nearer one,
// half way along the shorter arc), or their difference, "planet:Sun-Moon,geo,1" (the
// first less the second, from 0 to 360); retrograde where that moves backward.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ephemeris.h"
#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/squaring.h"

namespace velmora {

struct PlanetLine {
  enum class Pair { None, Midpoint, Difference };
  Body body = Body::Sun;
  Pair pair = Pair::None;
  Body other = Body::Sun;  // the second body of a pair
  bool heliocentric = false;
  std::string perDegree;  // as typed, in the history's notation
  std::vector<ExactDegrees> offsets{{0}};
};
// Raises an Error naming the text and the form where it is none (a body that has no
// heliocentric place asked for from the Sun included).
PlanetLine ReadPlanetLine(std::string_view text);
std::string PlanetLineText(const PlanetLine& line);

// The bodies a line reads (one, or a pair's two).
std::vector<Body> PlanetLineBodies(const PlanetLine& line);
// The line's degrees and their speed (degrees a day) from its bodies' longitudes and speeds,
// in the order PlanetLineBodies gives them.
struct LongitudeMotion {
  double longitude;
  double speed;
};
LongitudeMotion PlanetLineMotion(const PlanetLine& line, const std::vector<LongitudeMotion>& bodies);

// The moment of a bar as a Julian Day (UT), and of a day at 0h UT.
double BarJulianDay(const Bar& bar);
double DayJulianDay(std::chrono::sys_days day);

// A price a degree typed in the history's notation, in its grains: above 0, else an Error
// naming it; and a line's.
ExactRatio ReadPricePerDegree(const PriceHistory& history, std::string_view typed);
ExactRatio GrainsPerDegree(const PriceHistory& history, const PlanetLine& line);

// One line at a moment: its degrees (lambda + A + 360 n) and its price in grains.
struct PlanetPrice {
  std::size_t offset = 0;  // which of the offsets
  std::int64_t turn = 0;   // n
  long double degrees = 0;
  long double grains = 0;
  bool retrograde = false;
};
// The most lines a range of prices may hold.
inline constexpr int kMostPlanetPrices = 1000;
// The lines whose prices lie from low to high (in grains) at the moment, lowest first. A
// moment outside the body's dates raises its Error, and so does a range that would hold
// more than kMostPlanetPrices lines.
std::vector<PlanetPrice> PlanetPricesAt(const PlanetLine& line, const ExactRatio& grainsPerDegree, double julianDay,
                                        long double lowGrains, long double highGrains);
// The same for the body at a longitude (degrees) found elsewhere (a sampled sky's).
std::vector<PlanetPrice> PlanetPricesOf(const PlanetLine& line, const ExactRatio& grainsPerDegree, long double longitude,
                                        bool retrograde, long double lowGrains, long double highGrains);
// The moment of a bar place: a bar's own, or one to come at its day and the last day's time.
double PlaceJulianDay(const PriceHistory& history, std::int64_t lastDayBars, std::int64_t place);
// A line's name: "0° + 360×3" for offset 0, turn 3.
std::string PlanetPriceName(const PlanetLine& line, const PlanetPrice& price);

}  // namespace velmora
