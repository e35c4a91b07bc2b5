#include "engine/ephemeris.h"

#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/degrees.h"
#include "engine/delta_t.h"
#include "engine/error.h"
#include "engine/heliocentric_places.h"
#include "engine/nutation.h"
#include "engine/precession.h"
#include "engine/trading_calendar.h"

namespace velmora {
namespace {

constexpr double kJulianDayOfJ2000 = 2451545.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kKilometresPerAu = 149597870.7;
constexpr double kLightDaysPerAu = 0.0057755183;
constexpr double kMoonMeanDistanceAu = 384400.0 / kKilometresPerAu;
// The span of the central difference that gives a longitude's speed, in days.
constexpr double kSpeedSpan = 1.0 / 24.0;

constexpr std::array<std::string_view, kBodies.size()> kNames = {
    "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Node"};

Vector FromSpherical(double longitude, double latitude, double radius) {
  const double l = longitude * kRadiansPerDegree;
  const double b = latitude * kRadiansPerDegree;
  return {radius * std::cos(b) * std::cos(l), radius * std::cos(b) * std::sin(l), radius * std::sin(b)};
}

EclipticPlace ToSpherical(const Vector& v) {
  return {NormalisedDegrees(std::atan2(v.y, v.x) / kRadiansPerDegree),
          std::atan2(v.z, std::hypot(v.x, v.y)) / kRadiansPerDegree};
}

double DecimalYear(double julianDay) { return 2000.0 + (julianDay - kJulianDayOfJ2000) / 365.25; }

// The heliocentric place on the J2000 ecliptic, in astronomical units, of a body that goes
// round the Sun or of the Earth (Body::Sun stands for it here).
Vector HeliocentricJ2000(Body body, double jde) {
  using Theory = void (*)(double, ln_helio_posn*);
  Theory theory = nullptr;
  switch (body) {
    case Body::Sun: theory = ln_get_earth_helio_coords; break;
    case Body::Mercury: theory = ln_get_mercury_helio_coords; break;
    case Body::Venus: theory = ln_get_venus_helio_coords; break;
    case Body::Mars: theory = ln_get_mars_helio_coords; break;
    case Body::Jupiter: theory = ln_get_jupiter_helio_coords; break;
    case Body::Saturn: theory = ln_get_saturn_helio_coords; break;
    case Body::Uranus: theory = ln_get_uranus_helio_coords; break;
    case Body::Neptune: theory = ln_get_neptune_helio_coords; break;
    case Body::Pluto: theory = ln_get_pluto_helio_coords; break;
    case Body::Moon:
    case Body::Node: throw Error(std::string(BodyName(body)) + " does not go round the Sun");
  }
  ln_helio_posn place{};
  theory(jde, &place);
  return FromSpherical(place.L, place.B, place.R);
}

class Theories final : public HeliocentricPlaces {
 public:
  Vector At(Body body, double jde) const override { return HeliocentricJ2000(body, jde); }
};

// ELP's terms below this (radians, kilometres) are left out: the sum of those stays within
// 0.3" of the whole series from 1900 to 2100 and 1.1" from 1000 to 3000, at a seventeenth
// of its time (0.09 ms a place against 1.5).
constexpr double kLeastLunarTerm = 3e-8;

// The Moon's mean ascending node on the mean ecliptic and equinox of date (Meeus 47.7).
double MeanNodeOfDate(double jde) {
  const double t = (jde - kJulianDayOfJ2000) / 36525.0;
  return NormalisedDegrees(125.0445479 + t * (-1934.1362891 + t * (0.0020754 + t * (1.0 / 467441.0 - t / 60616000.0))));
}

// ELP's mean longitude of the Moon carries the tidal acceleration of 1982, -23.8946" a
// century squared; the ephemerides that ΔT's reconstruction and observations are reduced
// with have -25.82" (JPL's DE430/431). Half the difference, times T^2, moves the Moon
// along its orbit: -96" in 1000 and 3000, a hundredth of that in 1900 and 2100.
constexpr double kTidalCorrection = (-25.82 - -23.8946) / 2;  // arcseconds a century squared
constexpr double kMoonsInclination = 5.145;                   // degrees, to the ecliptic
constexpr double kPrecessionInLongitude = 5028.796 / 3600;    // degrees a century

// A vector turned by `angle` (radians) about the unit `axis`, counterclockwise seen from it.
Vector Turned(const Vector& v, const Vector& axis, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double along = (axis.x * v.x + axis.y * v.y + axis.z * v.z) * (1 - c);
  return {v.x * c + (axis.y * v.z - axis.z * v.y) * s + axis.x * along,
          v.y * c + (axis.z * v.x - axis.x * v.z) * s + axis.y * along,
          v.z * c + (axis.x * v.y - axis.y * v.x) * s + axis.z * along};
}

// The Moon from the Earth's centre on the J2000 ecliptic, in astronomical units: ELP's,
// moved along the orbit (about the pole of its mean node and inclination) by the tidal
// correction.
Vector MoonJ2000(double jde) {
  ln_rect_posn moon{};
  ln_get_lunar_geo_posn(jde, &moon, kLeastLunarTerm);
  const double t = (jde - kJulianDayOfJ2000) / 36525.0;
  const double node = (MeanNodeOfDate(jde) - kPrecessionInLongitude * t) * kRadiansPerDegree;
  const double inclination = kMoonsInclination * kRadiansPerDegree;
  const Vector pole{std::sin(inclination) * std::sin(node), -std::sin(inclination) * std::cos(node), std::cos(inclination)};
  return Turned({moon.X / kKilometresPerAu, moon.Y / kKilometresPerAu, moon.Z / kKilometresPerAu}, pole,
                kTidalCorrection * t * t / 3600 * kRadiansPerDegree);
}

// Where the body is seen from the Earth, on the J2000 ecliptic, and how far it is: the body
// where it was when its light left it, from where the Earth was then, which adds the
// annual aberration to the light time (to first order in v/c, a few milliarcseconds).
struct Sighting {
  Vector direction;
  double distance;  // astronomical units, the light's path
};

Sighting SeenFromEarthJ2000(const HeliocentricPlaces& places, Body body, double jde) {
  if (body == Body::Moon) {
    // The light time of the mean distance: the Moon's own distance moves it by 0.07 s at
    // most, 0.04" of its motion, for one evaluation of the series instead of two.
    const Vector moon = MoonJ2000(jde - kMoonMeanDistanceAu * kLightDaysPerAu);
    return {moon, moon.Length()};
  }
  const Vector earthNow = places.At(Body::Sun, jde);
  if (body == Body::Sun) {
    // The Sun stands still where the places are counted from: its light time is the
    // Earth's own motion, the annual aberration, -20.4898" / R in longitude. To first
    // order that is seeing it from where the Earth was 8 minutes before, at one
    // evaluation of the series instead of two.
    const double distance = earthNow.Length();
    const double turn = -20.4898 / 3600.0 / distance * kRadiansPerDegree;
    return {{-earthNow.x * std::cos(turn) + earthNow.y * std::sin(turn), -earthNow.x * std::sin(turn) - earthNow.y * std::cos(turn),
             -earthNow.z},
            distance};
  }
  // The light time from the distance now: the light's own path differs from it by the
  // body's motion over that time, which moves the place by hundredths of an arcsecond.
  const double then = jde - (places.At(body, jde) - earthNow).Length() * kLightDaysPerAu;
  const Vector bodyThen = places.At(body, then);
  return {bodyThen - places.At(Body::Sun, then), (bodyThen - earthNow).Length()};
}

// A direction on the J2000 ecliptic referred to the true equinox and ecliptic of date.
BodyPlace OfDate(const Vector& j2000, double distance, double jde) {
  const EclipticPlace place = PrecessFromJ2000(ToSpherical(j2000), jde);
  return {NormalisedDegrees(place.longitude + NutationInLongitude(jde)), place.latitude, distance, 0};
}

BodyPlace GeocentricPlaceAt(const HeliocentricPlaces& places, Body body, double julianDayUt) {
  const double jde = EphemerisDay(julianDayUt);
  if (body == Body::Node) return {NormalisedDegrees(MeanNodeOfDate(jde) + NutationInLongitude(jde)), 0, 0, 0};
  const Sighting sighting = SeenFromEarthJ2000(places, body, jde);
  return OfDate(sighting.direction, sighting.distance, jde);
}

BodyPlace HeliocentricPlaceAt(const HeliocentricPlaces& places, Body body, double julianDayUt) {
  CheckHeliocentric(body);
  const double jde = EphemerisDay(julianDayUt);
  const Vector place = places.At(body, jde);
  return OfDate(place, place.Length(), jde);
}

BodyPlace PlaceFrom(const HeliocentricPlaces& places, Body body, double julianDayUt, bool heliocentric) {
  return heliocentric ? HeliocentricPlaceAt(places, body, julianDayUt) : GeocentricPlaceAt(places, body, julianDayUt);
}

}  // namespace

const HeliocentricPlaces& TheoryPlaces() {
  static const Theories theories;
  return theories;
}

double EphemerisDay(double julianDayUt) {
  return julianDayUt + DeltaTSeconds(DecimalYear(julianDayUt)) / kSecondsPerDay;
}

double LongitudeFrom(const HeliocentricPlaces& places, Body body, double julianDayUt, bool heliocentric) {
  return PlaceFrom(places, body, julianDayUt, heliocentric).longitude;
}

double LongitudeSpeedFrom(const HeliocentricPlaces& places, Body body, double julianDayUt, bool heliocentric) {
  // From the longitudes half a span either side.
  return std::remainder(LongitudeFrom(places, body, julianDayUt + kSpeedSpan / 2, heliocentric) -
                            LongitudeFrom(places, body, julianDayUt - kSpeedSpan / 2, heliocentric),
                        360.0) /
         kSpeedSpan;
}

std::string_view BodyName(Body body) { return kNames[static_cast<std::size_t>(body)]; }

Body BodyNamed(std::string_view name) {
  const auto sameLetters = [&](std::string_view known) {
    return std::ranges::equal(name, known, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  };
  for (Body body : kBodies) {
    if (sameLetters(BodyName(body))) return body;
  }
  throw Error("'" + std::string(name) + "' is not a body: Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, "
              "Neptune, Pluto or Node");
}

bool GoesRoundTheSun(Body body) { return std::ranges::find(kPlanets, body) != kPlanets.end(); }

void CheckHeliocentric(Body body) {
  if (!GoesRoundTheSun(body)) throw Error(std::string(BodyName(body)) + " has no heliocentric place: it does not go round the Sun");
}

namespace {

// From 1 January of the year 1 (Julian, as dates before 1582 are) to the end of 9999,
// and Pluto's series from 1885 to 2099.
bool Within(double julianDayUt, double first, double end) { return julianDayUt >= first && julianDayUt < end; }
bool WithinTheTheories(double julianDayUt) { return Within(julianDayUt, 1721423.5, 5373484.5); }
bool WithinPlutosSeries(double julianDayUt) { return Within(julianDayUt, 2409542.5, 2488069.5); }

}  // namespace

bool PlaceIsKnown(Body body, double julianDayUt) {
  return WithinTheTheories(julianDayUt) && (body != Body::Pluto || WithinPlutosSeries(julianDayUt));
}

double LastKnownInstant(Body body) {
  // Just before the end of the span, which is open.
  return body == Body::Pluto ? 2488069.5 - 1e-6 : 5373484.5 - 1e-6;
}

void CheckBodyDate(Body body, double julianDayUt) {
  if (!WithinTheTheories(julianDayUt)) throw Error("The planets' places are worked out for the years 1 to 9999");
  if (body == Body::Pluto && !WithinPlutosSeries(julianDayUt)) {
    throw Error("Pluto's place is worked out for the years 1885 to 2099 only, the span of its series");
  }
}

void CheckPlanetsDay(std::chrono::sys_days day) {
  CheckBodyDate(Body::Sun, static_cast<double>(JulianDayNumberOf(day)) - 0.5);
}

namespace {

BodyPlace CheckedPlace(Body body, double julianDayUt, bool heliocentric) {
  CheckBodyDate(body, julianDayUt);
  BodyPlace place = PlaceFrom(TheoryPlaces(), body, julianDayUt, heliocentric);
  place.speed = LongitudeSpeed(body, julianDayUt, heliocentric);
  return place;
}

}  // namespace

BodyPlace GeocentricPlace(Body body, double julianDayUt) { return CheckedPlace(body, julianDayUt, false); }

double GeocentricLongitude(Body body, double julianDayUt) { return LongitudeFrom(TheoryPlaces(), body, julianDayUt, false); }

BodyPlace HeliocentricPlace(Body body, double julianDayUt) { return CheckedPlace(body, julianDayUt, true); }

double HeliocentricLongitude(Body body, double julianDayUt) { return LongitudeFrom(TheoryPlaces(), body, julianDayUt, true); }

double LongitudeSpeed(Body body, double julianDayUt, bool heliocentric) {
  return LongitudeSpeedFrom(TheoryPlaces(), body, julianDayUt, heliocentric);
}

std::vector<PlacedBody> PlacesAt(double julianDayUt, bool heliocentric) {
  std::vector<PlacedBody> placed;
  for (const Body body : kBodies) {
    if ((heliocentric && !GoesRoundTheSun(body)) || !PlaceIsKnown(body, julianDayUt)) continue;
    placed.push_back({body, heliocentric ? HeliocentricPlace(body, julianDayUt) : GeocentricPlace(body, julianDayUt)});
  }
  return placed;
}

}  // namespace velmora
