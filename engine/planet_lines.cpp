/*
 * Turns a typed line such as a body, or a pair of bodies, at a price per degree into the prices at
 * which its ecliptic longitude stands on a given day. The text is read into a PlanetLine, whose
 * price per degree stays text until a price history gives it a value in grains. PlanetPricesAt
 * then finds each body's longitude and speed, PlanetLineMotion joins a pair into one motion, and
 * PlanetPricesOf repeats that longitude every 360 degrees through a price range. A bar's place
 * becomes the Julian Day these calculations need.
 */
#include "engine/planet_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/bar_places.h"
#include "engine/error.h"
#include "engine/price_line.h"
#include "engine/text_list.h"
#include "engine/trading_calendar.h"

namespace velmora {

namespace {

constexpr std::string_view kForm = "planet:BODY,geo|helio,PRICE_PER_DEGREE[,OFFSET...]";

[[noreturn]] void Refuse(std::string_view text) {
  throw Error("'" + std::string(text.substr(0, 60)) + "' is not a planetary line: " + std::string(kForm));
}

}  // namespace

PlanetLine ReadPlanetLine(std::string_view text) {
  if (!text.starts_with("planet:")) Refuse(text);
  const std::vector<std::string_view> fields = ListItems(text.substr(7));
  if (fields.size() < 3 || (fields[1] != "geo" && fields[1] != "helio") || fields[2].empty()) Refuse(text);
  PlanetLine line;
  // Without a sign this is npos, and substr(0, npos) below then takes the whole field as the one
  // body.
  const std::size_t sign = fields[0].find_first_of("+-");
  line.body = BodyNamed(fields[0].substr(0, sign));
  if (sign != std::string_view::npos) {
    line.pair = fields[0][sign] == '+' ? PlanetLine::Pair::Midpoint : PlanetLine::Pair::Difference;
    line.other = BodyNamed(fields[0].substr(sign + 1));
    // A body paired with itself would give its own longitude as midpoint and a constant 0 as
    // difference.
    if (line.other == line.body) Refuse(text);
  }
  line.heliocentric = fields[1] == "helio";
  for (const Body body : PlanetLineBodies(line))
    if (line.heliocentric) CheckHeliocentric(body);
  line.perDegree = std::string(fields[2]);
  if (fields.size() > 3) {
    // Typed offsets replace those the line starts with, so 0 must be typed too if it is wanted
    // beside others.
    line.offsets.clear();
    for (std::size_t i = 3; i < fields.size(); ++i) line.offsets.push_back(ReadDegrees(fields[i]));
  }
  return line;
}

std::string PlanetLineText(const PlanetLine& line) {
  std::string text = "planet:" + std::string(BodyName(line.body));
  if (line.pair != PlanetLine::Pair::None)
    text += (line.pair == PlanetLine::Pair::Midpoint ? "+" : "-") + std::string(BodyName(line.other));
  text += (line.heliocentric ? ",helio," : ",geo,") + line.perDegree;
  // A lone offset of 0 is left out; 0 among several is written, since the list is then read as
  // typed.
  if (line.offsets.size() != 1 || line.offsets.front().billionths != 0)
    for (const ExactDegrees offset : line.offsets) text += ',' + DegreesText(offset);
  return text;
}

std::vector<Body> PlanetLineBodies(const PlanetLine& line) {
  if (line.pair == PlanetLine::Pair::None) return {line.body};
  return {line.body, line.other};
}

// The bodies must stand in the order PlanetLineBodies gives, as a difference is the first less the
// second.
LongitudeMotion PlanetLineMotion(const PlanetLine& line, const std::vector<LongitudeMotion>& bodies) {
  const auto circle = [](double degrees) { return degrees - 360 * std::floor(degrees / 360); };
  switch (line.pair) {
    case PlanetLine::Pair::None: return bodies[0];
    case PlanetLine::Pair::Midpoint:
      // The remainder is the shorter way round, from -180 to 180, so the midpoint lies on the
      // nearer arc: 350 and 10 give 20, half of it added to 350 makes 360, and circle turns that
      // into 0. A plain mean would give 180.
      return {circle(bodies[0].longitude + std::remainder(bodies[1].longitude - bodies[0].longitude, 360.0) / 2),
              (bodies[0].speed + bodies[1].speed) / 2};
    case PlanetLine::Pair::Difference:
      return {circle(bodies[0].longitude - bodies[1].longitude), bodies[0].speed - bodies[1].speed};
  }
  return bodies[0];
}

// Julian Days begin at noon, so the midnight that opens a civil day lies half a day before its
// number.
double DayJulianDay(std::chrono::sys_days day) { return static_cast<double>(JulianDayNumberOf(day)) - 0.5; }

double BarJulianDay(const Bar& bar) { return DayJulianDay(bar.Day()) + (bar.IsDaily() ? 0.0 : bar.second / 86400.0); }

ExactRatio ReadPricePerDegree(const PriceHistory& history, std::string_view typed) {
  const ExactRatio grains = PriceInGrains(history, typed);
  // PlanetPricesOf divides by this, and its loop ends only because each turn raises the price.
  if (grains.numerator <= 0) throw Error("'" + std::string(typed) + "' is not a price per degree: it is above 0");
  return grains;
}

ExactRatio GrainsPerDegree(const PriceHistory& history, const PlanetLine& line) {
  return ReadPricePerDegree(history, line.perDegree);
}

std::vector<PlanetPrice> PlanetPricesAt(const PlanetLine& line, const ExactRatio& grainsPerDegree, double julianDay,
                                        long double lowGrains, long double highGrains) {
  std::vector<LongitudeMotion> places;
  for (const Body body : PlanetLineBodies(line)) {
    CheckBodyDate(body, julianDay);
    const BodyPlace place = line.heliocentric ? HeliocentricPlace(body, julianDay) : GeocentricPlace(body, julianDay);
    places.push_back({place.longitude, place.speed});
  }
  const LongitudeMotion motion = PlanetLineMotion(line, places);
  return PlanetPricesOf(line, grainsPerDegree, motion.longitude, motion.speed < 0, lowGrains, highGrains);
}

std::vector<PlanetPrice> PlanetPricesOf(const PlanetLine& line, const ExactRatio& grainsPerDegree, long double longitude,
                                        bool retrograde, long double lowGrains, long double highGrains) {
  // With 2 grains a degree, a longitude of 100 and a range of 1000 to 5000, the first turn is
  // ceil((500 - 100) / 360) = 2, at 820 degrees or 1640 grains; turns 2 to 6 fit, and turn 7, at
  // 5240, ends the loop.
  const long double perDegree = static_cast<long double>(grainsPerDegree.numerator) / static_cast<long double>(grainsPerDegree.denominator);
  // Lines so close together are no lines to read, and would be millions: refused.
  const long double turns = (highGrains - lowGrains) / (perDegree * 360) + 1;
  if (turns * static_cast<long double>(line.offsets.size()) > kMostPlanetPrices)
    throw Error("At " + line.perDegree + " a degree the prices hold more than " + std::to_string(kMostPlanetPrices) + " of " +
                std::string(BodyName(line.body)) + "'s lines: a larger price a degree gives fewer");
  std::vector<PlanetPrice> prices;
  for (std::size_t o = 0; o < line.offsets.size(); ++o) {
    const long double start = longitude + static_cast<long double>(line.offsets[o].billionths) / 1e9L;
    // The turns whose price lies in the range: degrees from low / PD to high / PD.
    const auto first = static_cast<std::int64_t>(std::max(0.0L, std::ceil((lowGrains / perDegree - start) / 360)));
    for (std::int64_t n = first;; ++n) {
      const long double degrees = start + 360.0L * static_cast<long double>(n);
      const long double grains = degrees * perDegree;
      if (grains > highGrains) break;
      if (grains >= lowGrains) prices.push_back({o, n, degrees, grains, retrograde});
    }
  }
  // The prices were gathered offset by offset, so their turns interleave only after this.
  std::ranges::sort(prices, {}, &PlanetPrice::grains);
  return prices;
}

double PlaceJulianDay(const PriceHistory& history, std::int64_t lastDayBars, std::int64_t place) {
  if (place >= 0 && place < static_cast<std::int64_t>(history.bars.size()))
    return BarJulianDay(history.bars[static_cast<std::size_t>(place)]);
  // A negative place is passed on as 0.
  const BarToCome to = BarToComeAt(history, lastDayBars, std::max<std::int64_t>(place, 0));
  return DayJulianDay(to.day) + (to.timeOf->IsDaily() ? 0.0 : to.timeOf->second / 86400.0);
}

std::string PlanetPriceName(const PlanetLine& line, const PlanetPrice& price) {
  return DegreesText(line.offsets[price.offset]) + "° + 360×" + std::to_string(price.turn);
}

}  // namespace velmora
