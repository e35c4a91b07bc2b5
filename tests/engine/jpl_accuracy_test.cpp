#include <gtest/gtest.h>

#include <erfa.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/delta_t.h"
#include "engine/ephemeris.h"
#include "engine/nutation.h"

namespace velmora {
namespace {

// Heliocentric states from JPL's DE441 as its Horizons service publishes them (ICRF,
// astronomical units and units a day, at 0h TDB), at the ends of the spans of 1900-2099
// (the outer planets) and 1970-2040 (the Earth, the Moon and the inner planets).
struct Published {
  Body body;  // Body::Sun stands for the Earth
  double jde;
  double x, y, z, vx, vy, vz;
};
constexpr Published kDe441[] = {
    {Body::Sun, 2440587.5, -1.805335092865080e-01, 8.868087245381050e-01, 3.845492178557161e-01, -1.719386906352163e-02, -2.950542063851904e-03, -1.278967264087081e-03},
    {Body::Sun, 2441139.5, 2.571588869819353e-01, -9.024606590623984e-01, -3.913280177745912e-01, 1.635703737840153e-02, 3.933316573174578e-03, 1.705228522602469e-03},
    {Body::Sun, 2466147.5, -4.251671234437134e-02, 9.016012561471074e-01, 3.907977148349607e-01, -1.746468144552971e-02, -7.467119034517568e-04, -3.239828581086623e-04},
    {Body::Moon, 2440587.5, -1.831028845339029e-01, 8.863873814078628e-01, 3.842524924313884e-01, -1.704662269100929e-02, -3.442577762703870e-03, -1.540481278906593e-03},
    {Body::Moon, 2441139.5, 2.570011022019890e-01, -9.047265903138519e-01, -3.925008724519095e-01, 1.695180631536130e-02, 3.910915496103739e-03, 1.736557915314851e-03},
    {Body::Moon, 2466147.5, -4.027207329239734e-02, 9.029681284905248e-01, 3.912182814932407e-01, -1.774486129806089e-02, -3.094018410564321e-04, -9.250861612377121e-05},
    {Body::Mercury, 2440587.5, 2.564963170957203e-01, 1.795740848117075e-01, 6.928820317155160e-02, -2.240175155269277e-02, 2.018539104936855e-02, 1.310655810761488e-02},
    {Body::Mercury, 2441139.5, -3.738901887470389e-01, 2.542049955897022e-02, 5.238609479361988e-02, -9.143681495913082e-03, -2.398512565099300e-02, -1.186167659436954e-02},
    {Body::Mercury, 2466147.5, -1.383719513182851e-01, -3.985634475211625e-01, -1.985885644973709e-01, 2.121283919471420e-02, -5.386112975819124e-03, -5.075030205623527e-03},
    {Body::Venus, 2440587.5, -3.594511974759693e-02, -6.629188053725944e-01, -2.958965967934921e-01, 2.006488530760884e-02, -5.219321588632232e-04, -1.505103424935275e-03},
    {Body::Venus, 2441139.5, 2.424856179843691e-01, 6.247973685564473e-01, 2.656757604311242e-01, -1.911489778293686e-02, 5.679598091397885e-03, 3.764863637320402e-03},
    {Body::Venus, 2466147.5, -7.181015878421417e-01, 1.026170118030625e-02, 5.003997539260290e-02, -9.401091078524112e-04, -1.853415203664308e-02, -8.281231779557051e-03},
    {Body::Mars, 2440587.5, 1.326104799544920e+00, 4.641143606634046e-01, 1.769212346128899e-01, -4.364894309254690e-03, 1.295884738371510e-02, 6.061980362030712e-03},
    {Body::Mars, 2441139.5, 6.202211949054556e-01, -1.143914024299504e+00, -5.414696909141136e-01, 1.309682469916164e-02, 6.818339385767194e-03, 2.772287304511115e-03},
    {Body::Mars, 2466147.5, -1.973146226831890e-01, 1.428934057901288e+00, 6.607486177937045e-01, -1.335625049253050e-02, -6.303768924695655e-04, 7.064930849261006e-05},
    {Body::Jupiter, 2415020.5, -3.016039428434643e+00, -4.126277988552982e+00, -1.695438766522865e+00, 6.167568460130928e-03, -3.505773528817372e-03, -1.653567935938186e-03},
    {Body::Jupiter, 2418370.5, -5.119468589629888e+00, 1.558686518564250e+00, 7.931960251548651e-01, -2.523782309160667e-03, -6.269284872324037e-03, -2.626237878077577e-03},
    {Body::Jupiter, 2487520.5, -4.530040962156566e+00, 2.603136108778207e+00, 1.225743236371740e+00, -4.136925433474031e-03, -5.577865962304208e-03, -2.290009793342606e-03},
    {Body::Saturn, 2415020.5, -3.669668320686519e-01, -9.304564897896338e+00, -3.825207683476245e+00, 5.273178641839247e-03, -1.275270052717763e-04, -2.786360459151856e-04},
    {Body::Saturn, 2418370.5, 9.152021633612115e+00, 2.148911718683037e+00, 4.943020098695224e-01, -1.594757008457999e-03, 4.975130470696066e-03, 2.122274417848219e-03},
    {Body::Saturn, 2487520.5, -9.490727084801797e+00, -2.065137096903031e-01, 3.242466711031576e-01, -2.711373527060358e-04, -5.178677683874915e-03, -2.128506247682328e-03},
    {Body::Uranus, 2415020.5, -6.479256633742514e+00, -1.638728087979136e+01, -7.085394154170983e+00, 3.674239804058292e-03, -1.381024971924775e-03, -6.571182139870390e-04},
    {Body::Uranus, 2418370.5, 6.346351685282619e+00, -1.693718951268319e+01, -7.508370165432022e+00, 3.688228081888404e-03, 1.015085335658510e-03, 3.922293397871123e-04},
    {Body::Uranus, 2487520.5, 1.948313280146054e+01, 4.296362821807058e+00, 1.606567247692206e+00, -9.324996591124315e-04, 3.328294080930571e-03, 1.470897883633530e-03},
    {Body::Neptune, 2415020.5, 1.514877102629975e+00, 2.762262891432413e+01, 1.126837971354903e+01, -3.146263576465902e-03, 1.340505454346238e-04, 1.328910313250431e-04},
    {Body::Neptune, 2418370.5, -8.923667488607510e+00, 2.638206726194954e+01, 1.102045339196596e+01, -3.018027715980354e-03, -8.792191353337187e-04, -2.849724754076679e-04},
    {Body::Neptune, 2487520.5, -2.853203853678491e+01, 8.876910848078511e+00, 4.343869934557561e+00, -1.047422608157591e-03, -2.743325008320058e-03, -1.097055547600850e-03},
    {Body::Pluto, 2415270.5, 9.756149811155947e+00, 4.451275458983407e+01, 1.094736907835767e+01, -2.167160435918800e-03, -7.804545887290922e-05, 6.307467017006284e-04},
    {Body::Pluto, 2418370.5, 2.904726067520726e+00, 4.365367641279938e+01, 1.274422140332898e+01, -2.236962066662834e-03, -4.922407576285886e-04, 5.190635510433771e-04},
    {Body::Pluto, 2487520.5, 4.019937369311299e+01, 2.752572788837688e+01, -3.523226586615482e+00, -9.293572332615494e-04, 1.750095197675220e-03, 8.243132296615188e-04},
};

constexpr double kLightDaysPerAu = 0.0057755183;

struct Place {
  double longitude, latitude, distance;
};

// A vector of the ICRF on the ecliptic and true equinox of date: the long-term precession
// and the nutation in longitude, as the places are reduced.
Place OfDate(std::array<double, 3> icrf, double jde) {
  double toDate[3][3], ofDate[3];
  eraLtecm(2000.0 + (jde - 2451545.0) / 365.25, toDate);
  eraRxp(toDate, icrf.data(), ofDate);
  double longitude = 0, latitude = 0;
  eraC2s(ofDate, &longitude, &latitude);
  return {std::remainder(longitude * 180 / M_PI + NutationInLongitude(jde), 360.0), latitude * 180 / M_PI, eraPm(icrf.data())};
}

// The Earth's published state at that instant, where there is one.
const Published* EarthAt(double jde) {
  for (const Published& p : kDe441) {
    if (p.body == Body::Sun && p.jde == jde) return &p;
  }
  return nullptr;
}

double UniversalOf(double jde) { return jde - DeltaTSeconds(2000.0 + (jde - 2451545.0) / 365.25) / 86400.0; }

// Arcseconds between two longitudes, latitudes.
double Arcseconds(double a, double b) { return std::abs(std::remainder(a - b, 360.0)) * 3600; }

// The Sun's and the Earth's pulls, astronomical units cubed a day squared.
constexpr double kSunsGm = 2.9591220828559115e-4;
constexpr double kEarthsGm = 8.887692445e-10;

// The acceleration of a published body: the Sun's pull, and the Moon's from the Earth.
std::array<double, 3> Acceleration(const Published& p) {
  std::array<double, 3> a{};
  const std::array<double, 3> r{p.x, p.y, p.z};
  const double sun = -kSunsGm / std::pow(std::hypot(p.x, p.y, p.z), 3);
  for (std::size_t i = 0; i < 3; ++i) a[i] = sun * r[i];
  if (p.body == Body::Moon) {
    const Published* earth = EarthAt(p.jde);
    const std::array<double, 3> g{p.x - earth->x, p.y - earth->y, p.z - earth->z};
    const double pull = -kEarthsGm / std::pow(std::hypot(g[0], g[1], g[2]), 3);
    for (std::size_t i = 0; i < 3; ++i) a[i] += pull * g[i];
  }
  return a;
}

// A published state moved `dt` days on, to second order: the velocity's change is what
// moves the light-time correction.
Published Moved(const Published& p, double dt) {
  const std::array<double, 3> a = Acceleration(p);
  return {p.body,
          p.jde + dt,
          p.x + (p.vx + a[0] * dt / 2) * dt,
          p.y + (p.vy + a[1] * dt / 2) * dt,
          p.z + (p.vz + a[2] * dt / 2) * dt,
          p.vx + a[0] * dt,
          p.vy + a[1] * dt,
          p.vz + a[2] * dt};
}

// JPL's place seen from the Sun, of date.
Place FromTheSun(const Published& p) { return OfDate({p.x, p.y, p.z}, p.jde); }

// JPL's place seen from the Earth as velmora reduces it: the body light time earlier, from
// the Earth then (to first order in the states' velocities; the Moon at its mean
// distance's light time, the Sun at the heliocentric origin), its distance the light's
// path from the Earth now (the Moon's the geometric one at the instant its light left it).
Place FromTheEarth(const Published& p, const Published& earth) {
  const bool sun = p.body == Body::Sun;
  const std::array<double, 3> r{sun ? 0 : p.x, sun ? 0 : p.y, sun ? 0 : p.z};
  const std::array<double, 3> v{sun ? 0 : p.vx, sun ? 0 : p.vy, sun ? 0 : p.vz};
  const std::array<double, 3> e{earth.x, earth.y, earth.z}, ve{earth.vx, earth.vy, earth.vz};
  std::array<double, 3> geometric{}, path{}, seen{};
  for (std::size_t i = 0; i < 3; ++i) geometric[i] = r[i] - e[i];
  const double tau = (p.body == Body::Moon ? 384400.0 / 149597870.7 : eraPm(geometric.data())) * kLightDaysPerAu;
  for (std::size_t i = 0; i < 3; ++i) {
    path[i] = r[i] - v[i] * tau - e[i];
    seen[i] = path[i] + ve[i] * tau;
  }
  Place place = OfDate(seen, p.jde);
  place.distance = eraPm(p.body == Body::Moon ? seen.data() : path.data());
  return place;
}

// Degrees a day, over six minutes about the instant: the moved states' own error (of third
// order, 5e-5 degrees a day for the Moon over an hour) stays far below velmora's.
template <typename Longitude>
double SpeedOver(const Longitude& longitude) {
  constexpr double kHalf = 1.0 / 480;
  return std::remainder(longitude(kHalf) - longitude(-kHalf), 360.0) / (2 * kHalf);
}

// How far velmora's places stand from JPL's at the same dynamical time, seen from the Sun
// and from the Earth, in longitude, latitude, distance and speed: the worst over the
// published dates is held to the figures the README states.
TEST(Accuracy, PlacesAgainstJplsDe441) {
  struct Worst {
    double helioLongitude = 0, helioLatitude = 0, helioDistance = 0, helioSpeed = 0;
    double longitude = 0, latitude = 0, distance = 0, speed = 0;
    bool seen = false;  // from the Earth: only where the Earth's state was published too
  };
  std::array<Worst, kBodies.size()> worst{};
  for (const Published& p : kDe441) {
    const double ut = UniversalOf(p.jde);
    Worst& w = worst[static_cast<std::size_t>(p.body)];
    if (GoesRoundTheSun(p.body)) {
      const Place jpl = FromTheSun(p);
      const BodyPlace ours = HeliocentricPlace(p.body, ut);
      w.helioLongitude = std::max(w.helioLongitude, Arcseconds(ours.longitude, jpl.longitude));
      w.helioLatitude = std::max(w.helioLatitude, Arcseconds(ours.latitude, jpl.latitude));
      w.helioDistance = std::max(w.helioDistance, std::abs(ours.distance - jpl.distance) / jpl.distance);
      const double speed = SpeedOver([&](double dt) { return FromTheSun(Moved(p, dt)).longitude; });
      w.helioSpeed = std::max(w.helioSpeed, std::abs(ours.speed - speed));
    }
    const Published* earth = EarthAt(p.jde);
    if (!earth) continue;
    const Place jpl = FromTheEarth(p, *earth);
    const BodyPlace ours = GeocentricPlace(p.body, ut);
    w.seen = true;
    w.longitude = std::max(w.longitude, Arcseconds(ours.longitude, jpl.longitude));
    w.latitude = std::max(w.latitude, Arcseconds(ours.latitude, jpl.latitude));
    w.distance = std::max(w.distance, std::abs(ours.distance - jpl.distance) / jpl.distance);
    const double speed = SpeedOver([&](double dt) { return FromTheEarth(Moved(p, dt), Moved(*earth, dt)).longitude; });
    w.speed = std::max(w.speed, std::abs(ours.speed - speed));
  }
  struct Bound {
    Body body;
    double within;  // arcseconds, in longitude and latitude
  };
  for (const Bound b : {Bound{Body::Sun, 0.1}, Bound{Body::Moon, 0.5}, Bound{Body::Mercury, 0.1}, Bound{Body::Venus, 0.1},
                        Bound{Body::Mars, 0.1}, Bound{Body::Jupiter, 0.5}, Bound{Body::Saturn, 0.5},
                        Bound{Body::Uranus, 0.2}, Bound{Body::Neptune, 3}, Bound{Body::Pluto, 4}}) {
    const Worst& w = worst[static_cast<std::size_t>(b.body)];
    std::printf("%-8s from the Sun %.3f\" %.3f\" %.1e %.1e/d", std::string(BodyName(b.body)).c_str(), w.helioLongitude,
                w.helioLatitude, w.helioDistance, w.helioSpeed);
    if (w.seen) std::printf(", from the Earth %.3f\" %.3f\" %.1e %.1e/d", w.longitude, w.latitude, w.distance, w.speed);
    std::printf("\n");
    EXPECT_LE(std::max(w.helioLongitude, w.helioLatitude), b.within) << BodyName(b.body);
    EXPECT_LE(w.helioDistance, 1e-5) << BodyName(b.body);
    EXPECT_LE(std::max(w.longitude, w.latitude), b.within) << BodyName(b.body);
    EXPECT_LE(w.distance, 1e-6) << BodyName(b.body);
    EXPECT_LE(std::max(w.helioSpeed, w.speed), 2e-5) << BodyName(b.body);  // printed to 1e-4
  }
}

}  // namespace
}  // namespace velmora
