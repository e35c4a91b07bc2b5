#pragma once
// The places of the Sun, the Moon, the planets and the Moon's mean node on the zodiac.
// The theories are libnova's (VSOP87 for the planets and the Earth, ELP 2000-82B for the
// Moon, Meeus's series for Pluto), which give geometric places on the ecliptic and equinox
// of J2000; the reductions are written here once: light time, annual aberration (the
// body at the time its light left it, seen from where the Earth was then), the long-term
// precession to the ecliptic of date (engine/precession.h) and the nutation in longitude.
// Times are universal (UT); ΔT carries them to the theories' dynamical time.

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class Body { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, Node };

inline constexpr std::array kBodies = {Body::Sun,     Body::Moon,   Body::Mercury, Body::Venus,
                                       Body::Mars,    Body::Jupiter, Body::Saturn, Body::Uranus,
                                       Body::Neptune, Body::Pluto,  Body::Node};
// The bodies that go round the Sun: those with a heliocentric place.
inline constexpr std::array kPlanets = {Body::Mercury, Body::Venus,  Body::Mars,    Body::Jupiter,
                                        Body::Saturn,  Body::Uranus, Body::Neptune, Body::Pluto};

// "Sun", "Moon", "Mercury", ... "Node".
std::string_view BodyName(Body body);
// The body of that name, in any case; raises an Error naming the bodies otherwise.
Body BodyNamed(std::string_view name);
bool GoesRoundTheSun(Body body);
// Raises an Error for a body that has no heliocentric place (the Moon, the node).
void CheckHeliocentric(Body body);

struct BodyPlace {
  double longitude;  // degrees in [0, 360) on the ecliptic, from the true equinox of date
  double latitude;   // degrees from the ecliptic of date
  double distance;   // from the Earth (or the Sun), in astronomical units
  double speed;      // of the longitude, degrees a day
  bool Retrograde() const { return speed < 0; }
};

// Where the theories hold: the years 1 to 9999, and for Pluto 1885 to 2099 (its series).
// CheckBodyDate raises an Error saying so for an instant outside them.
bool PlaceIsKnown(Body body, double julianDayUt);
void CheckBodyDate(Body body, double julianDayUt);
// The last instant at which a body's place is known (the end of 9999, or of 2099 for Pluto).
double LastKnownInstant(Body body);
// The same for the planets at 0h UT of a day (a planet ring's, a chart pivot's).
void CheckPlanetsDay(std::chrono::sys_days day);

// The apparent place seen from the Earth's centre at a universal instant (a Julian Day).
BodyPlace GeocentricPlace(Body body, double julianDayUt);
// The apparent longitude alone, without its speed or the check of the date: what searches
// ask for, within a span whose ends were checked.
double GeocentricLongitude(Body body, double julianDayUt);
// The geometric place seen from the Sun, of date; a body that does not go round the Sun
// raises an Error.
BodyPlace HeliocentricPlace(Body body, double julianDayUt);
double HeliocentricLongitude(Body body, double julianDayUt);  // as GeocentricLongitude
// The speed of the longitude, degrees a day, as a place gives it (over the hour about the
// instant), without the check of the date: where it changes sign a body stations.
double LongitudeSpeed(Body body, double julianDayUt, bool heliocentric);

struct PlacedBody {
  Body body;
  BodyPlace place;
};
// The places at an instant of every body seen from the Earth, or of the planets seen from
// the Sun, in the order of kBodies, leaving out those whose place is not known then.
std::vector<PlacedBody> PlacesAt(double julianDayUt, bool heliocentric);

}  // namespace velmora
