// The floors of `velmora-cli planets DATE` and `velmora-cli aspects FROM TO` (every body,
// the default aspects 0, 60, 90, 120, 180): the same bytes from the plainest C++ over
// libnova's theories, each reduction written inline, the planets' and the Earth's
// heliocentric places and the bodies' longitudes sampled on the same steps on as many
// threads as velmora-cli, read between samples by the same interpolations and their
// moments found by halving. The dates come as Julian Days of 0h
// UT. Usage: sky_floor planets JD | sky_floor aspects FROM_JD TO_JD

#include <erfa.h>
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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/delta_t.h"   // a table lookup: nothing of the time
#include "engine/nutation.h"  // 30 sines: a hundredth of a sample's time

namespace {

// Computes apparent geocentric longitudes, latitudes and daily speeds, and searches a span of days
// for stations and aspects. Place does the astronomy for one body at one moment, and the rest
// reaches it directly or through Longitude. Planets prints straight from it, with gSampled left
// empty so that Helio calls the theories. Aspects must first fill gSampled, then build the tracks
// from Longitude, and then search the tracks, because each stage reads what the one before it
// wrote. Its threads are joined at the end of each stage, so the shared samples are no longer
// being written when they are read.
constexpr double kDegree = M_PI / 180.0;
constexpr double kLight = 0.0057755183;  // days an astronomical unit
constexpr double kAu = 149597870.7;      // km
const char* const kNames[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Node"};
using Theory = void (*)(double, ln_helio_posn*);
// Indexed by body. Entry 0 is the Earth's theory, since the Sun's geocentric place is the Earth's
// heliocentric place reversed. The Moon's entry is null and the Node has none, so neither may
// reach Series.
const Theory kTheories[] = {ln_get_earth_helio_coords,   nullptr,
                            ln_get_mercury_helio_coords, ln_get_venus_helio_coords,
                            ln_get_mars_helio_coords,    ln_get_jupiter_helio_coords,
                            ln_get_saturn_helio_coords,  ln_get_uranus_helio_coords,
                            ln_get_neptune_helio_coords, ln_get_pluto_helio_coords};
constexpr int kBodies = 11;
constexpr int kMoon = 1;
constexpr int kNode = 10;

struct V {
  double x, y, z;
};

// Rectangular coordinates in astronomical units, not angles, so that the interpolation in Helio
// never meets the jump from 360 to 0 degrees.
V Series(int body, double jde) {
  ln_helio_posn p{};
  kTheories[body](jde, &p);
  const double l = p.L * kDegree, b = p.B * kDegree;
  return {p.R * std::cos(b) * std::cos(l), p.R * std::cos(b) * std::sin(l), p.R * std::sin(b)};
}

// For aspects, each planet's and the Earth's heliocentric places sampled once (from
// `first`, every `step` days of dynamical time) and read by 16-point Lagrange
// interpolation; for planets, the theories themselves.
struct Samples {
  double first = 0, step = 0;
  std::vector<V> v;
};
Samples gSampled[10];

// Once samples exist there is no range check: seven samples must lie before the interval holding
// jde and eight from its end onward. Aspects pads its ranges to keep this true.
V Helio(int body, double jde) {
  const Samples& samples = gSampled[body];
  if (samples.v.empty()) return Series(body, jde);
  const double position = (jde - samples.first) / samples.step;
  const double whole = std::floor(position);
  const double u = position - whole;
  V sum{0, 0, 0};
  for (int i = 0; i < 16; ++i) {
    double weight = 1;
    for (int j = 0; j < 16; ++j) {
      // The sixteen nodes stand at -7 to 8 steps from the sample at or before jde, which keeps u,
      // from 0 to 1, in the middle of them, where the interpolation is most accurate.
      if (j != i) weight *= (u - (j - 7)) / (i - j);
    }
    const V& node = samples.v[static_cast<std::size_t>(whole) - 7 + static_cast<std::size_t>(i)];
    sum = {sum.x + weight * node.x, sum.y + weight * node.y, sum.z + weight * node.z};
  }
  return sum;
}

double Length(V v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become 330.
double Wrap(double d) {
  const double a = std::fmod(d, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// The apparent geocentric longitude and latitude at a Julian Day of UT.
void Place(int body, double ut, double& longitude, double& latitude) {
  const double jde = ut + velmora::DeltaTSeconds(2000.0 + (ut - 2451545.0) / 365.25) / 86400.0;
  const double t = (jde - 2451545.0) / 36525.0;
  const double nutation = velmora::NutationInLongitude(jde);
  if (body == kNode) {
    // The node's polynomial already gives a longitude of date, so this branch returns before the
    // precession below and adds nutation alone.
    longitude = Wrap(Wrap(125.0445479 + t * (-1934.1362891 + t * (0.0020754 + t * (1.0 / 467441.0 - t / 60616000.0)))) +
                     nutation);
    latitude = 0;
    return;
  }
  V d{};
  if (body == kMoon) {
    // The Moon's light time is taken from a fixed distance of 384400 km, about 1.3 seconds, rather
    // than from a first computed place.
    const double then = jde - 384400.0 / kAu * kLight;
    ln_rect_posn m{};
    ln_get_lunar_geo_posn(then, &m, 3e-8);
    d = {m.X / kAu, m.Y / kAu, m.Z / kAu};
    // The tidal correction: turned about the pole of the mean orbit by
    // (-25.82 + 23.8946) / 2 arcseconds a century squared.
    const double u = (then - 2451545.0) / 36525.0;
    // The term taken off, 5028.796 arcseconds a century, refers the node to the fixed J2000
    // equinox, the frame d is in at this point.
    const double node =
        (Wrap(125.0445479 + u * (-1934.1362891 + u * (0.0020754 + u * (1.0 / 467441.0 - u / 60616000.0)))) - 5028.796 / 3600 * u) *
        kDegree;
    const double i = 5.145 * kDegree;
    // The unit vector at right angles to an orbit of inclination i with this node. The rotation
    // below relies on its length being 1.
    const V k{std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i)};
    // The angle grows with the square of the time: ten centuries from 2000 it is -0.9627 x 100, or
    // about -96 arcseconds.
    const double angle = (-25.82 - -23.8946) / 2 * u * u / 3600 * kDegree;
    const double c = std::cos(angle), s = std::sin(angle), along = (k.x * d.x + k.y * d.y + k.z * d.z) * (1 - c);
    // Rodrigues' rotation: d cos + (k x d) sin + k (k . d)(1 - cos). The three components are
    // worked out from the old d before the assignment replaces it.
    d = {d.x * c + (k.y * d.z - k.z * d.y) * s + k.x * along, d.y * c + (k.z * d.x - k.x * d.z) * s + k.y * along,
         d.z * c + (k.x * d.y - k.y * d.x) * s + k.z * along};
  } else {
    const V e = Helio(0, jde);
    if (body == 0) {
      // Aberration sets the Sun back in longitude by 20.4898 arcseconds at 1 astronomical unit,
      // and by more when the Earth is nearer. The reversed Earth vector is turned by that angle
      // about the z axis, leaving z as it was.
      const double turn = -20.4898 / 3600.0 / Length(e) * kDegree;
      d = {-e.x * std::cos(turn) + e.y * std::sin(turn), -e.x * std::sin(turn) - e.y * std::cos(turn), -e.z};
    } else {
      const V p = Helio(body, jde);
      // One pass of light time from the geometric distance: at 5 astronomical units it is 0.0289
      // days, about 42 minutes.
      const double then = jde - Length({p.x - e.x, p.y - e.y, p.z - e.z}) * kLight;
      // The Earth is taken at the earlier moment too, not at jde, which brings in the aberration
      // along with the planet's light time.
      const V q = Helio(body, then), f = Helio(0, then);
      d = {q.x - f.x, q.y - f.y, q.z - f.z};
    }
  }
  // The long-term precession from the J2000 ecliptic to that of date, then nutation.
  double fromIcrs[3][3], j2000[3] = {d.x, d.y, d.z}, icrs[3], ofDate[3], toDate[3][3];
  eraLtecm(2000.0, fromIcrs);
  // The transposed matrix undoes the J2000 rotation, taking the vector back to ICRS, from which
  // the matrix of date can be applied.
  eraTrxp(fromIcrs, j2000, icrs);
  eraLtecm(2000.0 + (jde - 2451545.0) / 365.25, toDate);
  eraRxp(toDate, icrs, ofDate);
  double l = 0, b = 0;
  eraC2s(ofDate, &l, &b);
  // eraC2s gives a longitude that may be negative, hence the inner Wrap. The outer one is for
  // nutation carrying the sum across 0 or 360. Nutation moves the equinox along the ecliptic, so
  // the latitude takes no share of it.
  longitude = Wrap(Wrap(l / kDegree) + nutation);
  latitude = b / kDegree;
}

double Longitude(int body, double ut) {
  double l = 0, b = 0;
  Place(body, ut, l, b);
  return l;
}

std::string Fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one: -0.0004 to three decimals prints 0.000, not
  // -0.000.
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

int Planets(double ut) {
  std::string out;
  for (int body = 0; body < kBodies; ++body) {
    double l = 0, b = 0;
    Place(body, ut, l, b);
    // Degrees a day over the hour about ut. The remainder takes the short way round, so 359.99 to
    // 0.01 counts as 0.02 forward.
    const double speed = std::remainder(Longitude(body, ut + 1.0 / 48) - Longitude(body, ut - 1.0 / 48), 360.0) / (1.0 / 24);
    // A longitude such as 359.9996 would round to 360.000, so it is printed as 0.000. The R or D
    // comes from the unrounded speed, so a speed printed as 0.0000 can still be R.
    out += std::string(kNames[body]) + '\t' + Fixed(std::round(l * 1000) >= 360000 ? 0.0 : l, 3) + '\t' + Fixed(b, 3) + '\t' +
           Fixed(speed, 4) + '\t' + (speed < 0 ? "R" : "D") + '\n';
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

// A body's longitude sampled every `step` days from `first`, unwrapped, read by 8-point
// Lagrange interpolation.
struct Track {
  double step, first;
  std::vector<double> s;
  // Reads samples k - 3 to k + 4 without a range check, so t must lie at least three steps after
  // first and four samples must follow it.
  double At(double t) const {
    const double position = (t - first) / step;
    const auto k = static_cast<std::size_t>(position);
    const double u = position - static_cast<double>(k);
    // For node i, the product of i - j over the other seven nodes, worked out beforehand.
    static const double kDenominators[8] = {-5040, 720, -240, 144, -144, 240, -720, 5040};
    double before[9], after[9];
    before[0] = after[8] = 1;
    for (int i = 0; i < 8; ++i) before[i + 1] = before[i] * (u - (i - 3));
    for (int i = 7; i >= 0; --i) after[i] = after[i + 1] * (u - (i - 3));
    double sum = 0;
    // before[i] holds the factors of the nodes below i and after[i + 1] those above it, so their
    // product leaves out node i without a division.
    for (int i = 0; i < 8; ++i) sum += before[i] * after[i + 1] / kDenominators[i] * s[k - 3 + static_cast<std::size_t>(i)];
    return sum;
  }
  // A central difference over two minutes: dividing by 2/1440 of a day is multiplying by 720.
  double Speed(double t) const { return (At(t + 1.0 / 1440) - At(t - 1.0 / 1440)) * 720; }
  std::vector<double> scan;  // the speeds at from, from + 0.5, ... and to
};

template <typename F>
double Root(F f, double a, double b) {
  const bool below = f(a) < 0;
  while (b - a > 1.0 / 86400) {
    const double m = (a + b) / 2;
    ((f(m) < 0) == below ? a : b) = m;
  }
  return (a + b) / 2;
}

struct Event {
  double jd;
  int body, other;  // other -1 at a station
  double aspect;
  bool retrograde;
};

std::string Moment(double jd) {
  // Julian Days begin at noon, so half a day is added to count from midnight. Rounding to the
  // minute before the split lets 23:59:40 carry into the next day's date.
  const long long minutes = std::llround((jd + 0.5) * 1440.0);
  const long long z = minutes / 1440;
  const long long ofDay = minutes % 1440;
  // Meeus's calendar date of a Julian Day Number (Julian before 15 October 1582).
  long long a = z;
  if (z >= 2299161) {
    const long long alpha = static_cast<long long>((static_cast<double>(z) - 1867216.25) / 36524.25);
    a = z + 1 + alpha - alpha / 4;
  }
  const long long b = a + 1524;
  const auto c = static_cast<long long>((static_cast<double>(b) - 122.1) / 365.25);
  const auto d = static_cast<long long>(365.25 * static_cast<double>(c));
  // Months are counted from March, so January and February come out as 14 and 15 and belong to the
  // following year. Julian Day 2451545.0 gives b = 2453082, c = 6715, d = 2452653 and e = 14,
  // hence 2000.01.01 12:00.
  const auto e = static_cast<long long>(static_cast<double>(b - d) / 30.6001);
  const long long day = b - d - static_cast<long long>(30.6001 * static_cast<double>(e));
  const long long month = e < 14 ? e - 1 : e - 13;
  const long long year = month > 2 ? c - 4716 : c - 4715;
  char text[32];
  std::snprintf(text, sizeof text, "%04lld.%02lld%02lld\t%02lld:%02lld", year, month, day, ofDay / 60, ofDay % 60);
  return text;
}

// The same conversion as in Place, so that the sampled range and the moments Place asks for are on
// one time scale.
double Jde(double ut) { return ut + velmora::DeltaTSeconds(2000.0 + (ut - 2451545.0) / 365.25) / 86400.0; }

int Aspects(double from, double to) {
  // hardware_concurrency may return 0, which would leave no thread to do the work and divide by
  // zero below.
  const auto threads = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
  // The heliocentric samples, from 2 days before the tracks' first sample to 2 after their last.
  const double helioSteps[10] = {2, 0, 2, 4, 8, 8, 4, 8, 4, 8};
  for (int body = 0; body < 10; ++body) {
    if (body == kMoon) continue;
    Samples& samples = gSampled[body];
    samples.step = helioSteps[body];
    // Tracks reach at most 48 days beyond the span, their longest step being 8 days. The 2 days
    // leave room for light time, and the 8 steps for the seven nodes Helio reads before a moment.
    samples.first = Jde(from - 48) - 2 - 8 * samples.step;
    const double last = Jde(to + 48) + 2;
    const auto count = static_cast<std::size_t>(std::ceil((last - samples.first) / samples.step)) + 10;
    std::vector<V> v(count);
    std::vector<std::thread> helpers;
    for (std::size_t run = 0; run < threads; ++run) {
      helpers.emplace_back([&, run] {
        // Consecutive runs that meet without gap or overlap: 10 samples on 4 threads split as 0-1,
        // 2-4, 5-6 and 7-9. No two threads write the same element.
        for (std::size_t k = count * run / threads; k < count * (run + 1) / threads; ++k) {
          v[k] = Series(body, samples.first + static_cast<double>(k) * samples.step);
        }
      });
    }
    for (std::thread& helper : helpers) helper.join();
    samples.v = std::move(v);
  }
  const double steps[kBodies] = {4, 2, 2, 4, 4, 8, 8, 8, 8, 8, 8};
  std::vector<Track> tracks(kBodies);
  for (int body = 0; body < kBodies; ++body) {
    Track& track = tracks[static_cast<std::size_t>(body)];
    track.step = steps[body];
    // Four steps of lead, because Speed at `from` reads a minute earlier, which falls in the
    // interval before and still needs three samples ahead of it.
    track.first = from - 4 * track.step;
    const auto count = static_cast<std::size_t>(std::ceil((to - track.first) / track.step)) + 6;
    track.s.resize(count);
    std::vector<std::thread> helpers;
    for (std::size_t run = 0; run < threads; ++run) {
      helpers.emplace_back([&, run] {
        for (std::size_t k = count * run / threads; k < count * (run + 1) / threads; ++k) {
          track.s[k] = Longitude(body, track.first + static_cast<double>(k) * track.step);
        }
      });
    }
    for (std::thread& helper : helpers) helper.join();
    // Unwraps in order, after the threads are done, as each value builds on the one before: 359
    // then 3 becomes 359 then 363. A body must move less than 180 degrees in a step.
    for (std::size_t k = 1; k < count; ++k) track.s[k] = track.s[k - 1] + std::remainder(track.s[k] - track.s[k - 1], 360.0);
    for (double t = from; t < to; t += 0.5) track.scan.push_back(track.Speed(t));
    track.scan.push_back(track.Speed(to));
  }
  // 240, 270 and 300 are the aspects 120, 90 and 60 with the other body ahead; they are folded
  // back when the event is stored.
  const double targets[] = {0, 60, 90, 120, 180, 240, 270, 300};
  std::vector<Event> events;
  for (int i = 0; i < kBodies; ++i) {
    const Track& a = tracks[static_cast<std::size_t>(i)];
    std::size_t n = 0;
    // Must step exactly as the loop that filled scan, so that scan[n] and scan[n + 1] are the
    // speeds at t and end.
    for (double t = from; t < to; t += 0.5, ++n) {
      const double end = std::min(t + 0.5, to);
      const double before = a.scan[n];
      if ((before < 0) != (a.scan[n + 1] < 0)) {
        // Placed where the body's own speed (over the hour about it) changes sign.
        const double near = Root([&](double x) { return a.Speed(x); }, t, end);
        const auto own = [i](double x) {
          return std::remainder(Longitude(i, x + 1.0 / 48) - Longitude(i, x - 1.0 / 48), 360.0) / (1.0 / 24);
        };
        double station = near;
        // The track's station may differ a little from the one given by Longitude itself, so the
        // bracket widens until the directly computed speed changes sign in it. If none does, the
        // track's moment stands.
        for (const double reach : {0.25, 1.0, 3.0}) {
          const double low = std::max(from, near - reach), high = std::min(to, near + reach);
          if ((own(low) < 0) != (own(high) < 0)) {
            station = Root(own, low, high);
            break;
          }
        }
        events.push_back({station, i, -1, 0, before >= 0});
      }
    }
    for (int j = i + 1; j < kBodies; ++j) {
      const Track& b = tracks[static_cast<std::size_t>(j)];
      const auto g = [&](double t) { return a.At(t) - b.At(t); };
      const auto speed = [&](double t) { return a.Speed(t) - b.Speed(t); };
      // Expects g to run one way from s to e, so that a value is crossed at most once and the
      // signs at the two ends are enough to find it.
      const auto stretch = [&](double s, double e) {
        const double gs = g(s), ge = g(e);
        const double low = std::min(gs, ge), high = std::max(gs, ge);
        for (const double target : targets) {
          // Starts at the first value not below low that equals the target plus whole turns: with
          // low -100 and target 300 it is -60, which wraps to 300 and is stored as 60.
          for (double value = target + 360.0 * std::ceil((low - target) / 360.0); value <= high; value += 360.0) {
            if ((gs < value) != (ge < value)) {
              const double separation = Wrap(value);
              events.push_back({Root([&](double t) { return g(t) - value; }, s, e), i, j,
                                std::min(separation, 360 - separation), false});
            }
          }
        }
      };
      double start = from;
      std::size_t n = 0;
      for (double t = from; t < to; t += 0.5, ++n) {
        const double end = std::min(t + 0.5, to);
        // The relative speed changes sign here, so the separation turns back. Cutting the stretch
        // at that point keeps two crossings of one aspect on either side of it from cancelling
        // out.
        if ((a.scan[n] - b.scan[n] < 0) != (a.scan[n + 1] - b.scan[n + 1] < 0)) {
          const double turn = Root(speed, t, end);
          stretch(start, turn);
          start = turn;
        }
      }
      // The part after the last turn, or the whole span when there was none.
      stretch(start, to);
    }
  }
  // Sorted by the full moment, not the printed minute. Equal moments keep the order of finding: by
  // first body, with its stations ahead of its aspects.
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.jd < y.jd; });
  std::string out;
  for (const Event& event : events) {
    out += Moment(event.jd) + '\t' + kNames[event.body] + '\t';
    if (event.other < 0) {
      out += std::string("-\t") + (event.retrograde ? "R" : "D") + '\n';
    } else {
      out += std::string(kNames[event.other]) + '\t' + std::to_string(std::lround(event.aspect)) + '\n';
    }
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "planets" && argc == 3) return Planets(std::atof(argv[2]));
  if (what == "aspects" && argc == 4) return Aspects(std::atof(argv[2]), std::atof(argv[3]));
  std::fputs("usage: sky_floor planets JD | sky_floor aspects FROM_JD TO_JD\n", stderr);
  return 2;
}
