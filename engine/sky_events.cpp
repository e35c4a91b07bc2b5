#include "engine/sky_events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/degrees.h"
#include "engine/error.h"
#include "engine/lagrange.h"
#include "engine/parallel_for.h"
#include "engine/sampled_sky.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"

namespace velmora {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
// The longest step the moments are looked for at between two readings of a track: no
// relative motion turns twice within it.
constexpr double kScanStep = 0.5;
// The points the interpolation reads about a place, those before it and after it.
constexpr int kPoints = 8;
constexpr int kBefore = -kLagrangeFirst<kPoints>;
constexpr int kAfter = kPoints - kBefore;
// Days beyond a span's ends that its tracks read the sky: their samples about the ends.
constexpr double kTrackReach = (kAfter + 2) * 8;

// The step at which a body's longitude is sampled: the interpolation's error stays under
// 5" (the Moon) and 0.3" (the others) at these.
double SampleStep(Body body) {
  switch (body) {
    case Body::Moon:
    case Body::Mercury: return 2;
    case Body::Sun:
    case Body::Venus:
    case Body::Mars: return 4;
    default: return 8;
  }
}

// A body's longitude over a span: samples at its step, unwrapped into one continuous
// curve (a turn is 360 more), read between them by 8-point Lagrange interpolation.
class LongitudeTrack {
 public:
  LongitudeTrack(const SampledSky& sky, Body body, double from, double to, std::stop_token stop = {})
      : step_(SampleStep(body)), first_(from - (kBefore + 1) * step_) {
    const auto count = static_cast<std::size_t>(std::ceil((to - first_) / step_)) + kAfter + 2;
    samples_.resize(count);
    // The samples are what costs (most of it the Moon's series): shared among the cores.
    // libnova's series keep their last answer in statics and give it again only for the
    // very same day, which no two samples ask for; its nutation, which answers for any
    // day near the last, is not used (engine/nutation.h).
    ParallelFor(
        count, [&](std::size_t k) { samples_[k] = sky.Longitude(body, first_ + static_cast<double>(k) * step_); }, stop);
    for (std::size_t k = 1; k < count; ++k) samples_[k] = samples_[k - 1] + std::remainder(samples_[k] - samples_[k - 1], 360.0);
    // The speeds at the scan's points, which every pair of tracks reads.
    for (double t = from; t < to; t += kScanStep) scanSpeeds_.push_back(Speed(t));
    scanSpeeds_.push_back(Speed(to));
  }

  double At(double t) const {
    const double position = (t - first_) / step_;
    const auto k = static_cast<std::size_t>(position);
    const auto weights = LagrangeWeights<kPoints>(position - static_cast<double>(k));
    const double* nodes = &samples_[k - kBefore];
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += weights[i] * nodes[i];
    return sum;
  }

  // Degrees a day, from the curve a minute either side.
  double Speed(double t) const { return (At(t + 1.0 / 1440) - At(t - 1.0 / 1440)) * 720; }
  // The speed at the n-th point of the scan of the track's span: from, from + kScanStep,
  // ... and its end.
  double ScanSpeed(std::size_t n) const { return scanSpeeds_[n]; }

 private:
  double step_;
  double first_;
  std::vector<double> samples_;
  std::vector<double> scanSpeeds_;
};

// The moment within [a, b], to the second, where f (continuous, of one sign change
// there) changes sign.
template <typename F>
double Root(F f, double a, double b) {
  const bool belowAtA = f(a) < 0;
  while (b - a > kSecond) {
    const double middle = (a + b) / 2;
    ((f(middle) < 0) == belowAtA ? a : b) = middle;
  }
  return (a + b) / 2;
}

// The moments within [from, to] at which `curve` (a function of time) passes each value
// that valuesIn(low, high) gives (those in [low, high]), found on the stretches between
// the curve's turning points (where `speed` changes sign; scanSpeed(n) is its value at
// the n-th point of the scan), so that a stretch passes a value at most once.
// found(moment, value) takes each.
template <typename Curve, typename Speed, typename ScanSpeed, typename ValuesIn, typename Found>
void Crossings(Curve curve, Speed speed, ScanSpeed scanSpeed, double from, double to, ValuesIn valuesIn, Found found,
               const std::stop_token& stop = {}) {
  const auto stretch = [&](double a, double b) {
    const double ya = curve(a);
    const double yb = curve(b);
    for (const double value : valuesIn(std::min(ya, yb), std::max(ya, yb))) {
      if (stop.stop_requested()) return;
      if ((ya < value) != (yb < value)) found(Root([&](double t) { return curve(t) - value; }, a, b), value);
    }
  };
  double start = from;
  std::size_t n = 0;
  for (double a = from; a < to && !stop.stop_requested(); a += kScanStep, ++n) {
    if ((scanSpeed(n) < 0) != (scanSpeed(n + 1) < 0)) {
      const double turn = Root(speed, a, std::min(a + kScanStep, to));
      stretch(start, turn);
      start = turn;
    }
  }
  if (!stop.stop_requested()) stretch(start, to);
}

// A body's mean motion in longitude, degrees a day (seen from the Earth, Mercury and
// Venus go round with the Sun).
double MeanMotion(Body body, bool heliocentric) {
  switch (body) {
    case Body::Sun: return 0.9856;
    case Body::Moon: return 13.176;
    case Body::Mercury: return heliocentric ? 4.0923 : 0.9856;
    case Body::Venus: return heliocentric ? 1.6021 : 0.9856;
    case Body::Mars: return 0.5240;
    case Body::Jupiter: return 0.0831;
    case Body::Saturn: return 0.0335;
    case Body::Uranus: return 0.0117;
    case Body::Neptune: return 0.0060;
    case Body::Pluto: return 0.0040;
    case Body::Node: return 0.0530;
  }
  return 1;
}

// The events a search will give, reckoned from the mean motions: each pair passes each
// target once a synodic period, and up to twice more a year in a retrograde loop; each
// body stations up to six times a year. Refused past kMostSkyEvents.
void CheckEventCount(double from, double to, const std::vector<Body>& bodies, std::size_t targets, bool heliocentric) {
  const double days = to - from, years = days / 365.25;
  double reckoned = static_cast<double>(bodies.size()) * 6 * years;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    for (std::size_t j = i + 1; j < bodies.size(); ++j) {
      const double relative = std::abs(MeanMotion(bodies[i], heliocentric) - MeanMotion(bodies[j], heliocentric));
      reckoned += static_cast<double>(targets) * (days * relative / 360 + 2 * years);
    }
  }
  if (reckoned > static_cast<double>(kMostSkyEvents)) {
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", reckoned);
    throw Error(std::string("The search would give about ") + count + " aspects and stations, more than " +
                std::to_string(kMostSkyEvents) + ": ask for a shorter span, fewer bodies or fewer aspects");
  }
}

// The station near `near` (a track's), where the body's own speed changes sign: looked for
// within a day or two either side, inside [from, to]; the track's where none is found.
double OwnStation(const SampledSky& sky, Body body, double near, double from, double to) {
  const auto speed = [&](double t) { return sky.Speed(body, t); };
  for (const double reach : {0.25, 1.0, 3.0}) {
    const double a = std::max(from, near - reach), b = std::min(to, near + reach);
    if ((speed(a) < 0) != (speed(b) < 0)) return Root(speed, a, b);
  }
  return near;
}

// The moment near `near` (a track's) at which the body itself stands `moved` degrees from
// its place at the pivot, looked for within hours either side; the track's where none is.
double OwnMoment(const SampledSky& sky, Body body, double pivot, double moved, double near) {
  const auto longitude = [&](double at) { return sky.Longitude(body, at); };
  const double target = longitude(pivot) + moved;
  const auto off = [&](double t) { return std::remainder(longitude(t) - target, 360.0); };
  for (const double reach : {0.05, 0.25}) {
    const double a = near - reach, b = near + reach;
    const double offA = off(a), offB = off(b);
    // Either side of the moment, not of the opposite point 180 degrees round.
    if ((offA < 0) != (offB < 0) && std::abs(offA) < 90 && std::abs(offB) < 90) return Root(off, a, b);
  }
  return near;
}

// Every body's span is checked before any track is sampled: a body the span does not suit
// is refused at once, not after the others' work.
void CheckSpan(double from, double to, const std::vector<Body>& bodies, bool heliocentric) {
  if (to - from > kLongestEventSpanYears * 365.25) {
    throw Error("The span is longer than " + std::to_string(kLongestEventSpanYears) +
                " years: a longer search would take minutes; ask for a shorter one");
  }
  for (const Body body : bodies) {
    if (heliocentric) CheckHeliocentric(body);
    CheckBodyDate(body, from);
    CheckBodyDate(body, to);
  }
}

}  // namespace

namespace {

// Each aspect and its opposite (90 and 270), once each.
std::vector<double> TargetsOf(const std::vector<double>& aspects) {
  std::vector<double> targets;
  for (const double aspect : aspects) {
    const double degrees = NormalisedDegrees(aspect);
    targets.push_back(degrees);
    targets.push_back(NormalisedDegrees(360 - degrees));
  }
  std::ranges::sort(targets);
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  return targets;
}

// The bodies' longitudes over a span, sampled once for every search made on them.
struct SkyTracks {
  SampledSky sky;
  std::vector<LongitudeTrack> tracks;
  SkyTracks(const std::vector<Body>& bodies, double from, double to, bool heliocentric, const std::stop_token& stop)
      : sky(bodies, from - kTrackReach, to + kTrackReach, heliocentric, stop) {
    tracks.reserve(bodies.size());
    for (const Body body : bodies) {
      if (stop.stop_requested()) return;
      tracks.emplace_back(sky, body, from, to, stop);
    }
  }
};

std::vector<SkyEvent> EventsOn(const SkyTracks& on, double from, double to, const std::vector<Body>& bodies,
                               const std::vector<double>& targets, const std::stop_token& stop) {
  if (on.tracks.size() < bodies.size()) return {};
  const SampledSky& sky = on.sky;
  const std::vector<LongitudeTrack>& tracks = on.tracks;
  std::vector<SkyEvent> events;
  for (std::size_t i = 0; i < bodies.size() && !stop.stop_requested(); ++i) {
    const LongitudeTrack& a = tracks[i];
    // A station: found where the track's speed changes sign, then placed where the body's
    // own speed does, which the track's samples (days apart) only approach.
    std::size_t n = 0;
    for (double t = from; t < to && !stop.stop_requested(); t += kScanStep, ++n) {
      const double before = a.ScanSpeed(n);
      if ((before < 0) != (a.ScanSpeed(n + 1) < 0)) {
        const double near = Root([&](double s) { return a.Speed(s); }, t, std::min(t + kScanStep, to));
        events.push_back({OwnStation(sky, bodies[i], near, from, to), bodies[i], std::nullopt, 0, before >= 0, std::nullopt});
      }
    }
    for (std::size_t j = i + 1; j < bodies.size() && !stop.stop_requested(); ++j) {
      const LongitudeTrack& b = tracks[j];
      Crossings(
          [&](double t) { return a.At(t) - b.At(t); }, [&](double t) { return a.Speed(t) - b.Speed(t); },
          [&](std::size_t n) { return a.ScanSpeed(n) - b.ScanSpeed(n); }, from, to,
          [&](double low, double high) {
            std::vector<double> values;
            for (const double target : targets) {
              for (double value = target + 360.0 * std::ceil((low - target) / 360.0); value <= high; value += 360.0) {
                values.push_back(value);
              }
            }
            return values;
          },
          [&](double t, double value) {
            const double separation = NormalisedDegrees(value);
            events.push_back({t, bodies[i], bodies[j], std::min(separation, 360 - separation), false, std::nullopt});
          },
          stop);
    }
  }
  std::ranges::stable_sort(events, {}, &SkyEvent::julianDay);
  return events;
}

std::vector<SkyEvent> IngressesOn(const SkyTracks& on, double from, double to, const std::vector<Body>& bodies,
                                    const std::stop_token& stop) {
  if (on.tracks.size() < bodies.size()) return {};
  std::vector<SkyEvent> ingresses;
  for (std::size_t i = 0; i < bodies.size() && !stop.stop_requested(); ++i) {
    const Body body = bodies[i];
    const LongitudeTrack& track = on.tracks[i];
    Crossings(
        [&](double t) { return track.At(t); }, [&](double t) { return track.Speed(t); },
        [&](std::size_t n) { return track.ScanSpeed(n); }, from, to,
        [](double low, double high) {
          std::vector<double> values;
          for (double value = 30.0 * std::ceil(low / 30.0); value <= high; value += 30.0) values.push_back(value);
          return values;
        },
        [&](double t, double value) {
          // Passed upward the body enters the sign that begins there, downward the one before.
          const bool rising = track.Speed(t) >= 0;
          const auto boundary = static_cast<int>(std::llround(NormalisedDegrees(value) / 30.0)) % 12;
          ingresses.push_back({t, body, std::nullopt, 0, false, rising ? boundary : (boundary + 11) % 12});
        },
        stop);
  }
  std::ranges::stable_sort(ingresses, {}, &SkyEvent::julianDay);
  return ingresses;
}

}  // namespace

std::vector<SkyEvent> AspectsAndStations(double from, double to, const std::vector<Body>& bodies,
                                         const std::vector<double>& aspects, bool heliocentric, std::stop_token stop) {
  CheckSpan(from, to, bodies, heliocentric);
  const std::vector<double> targets = TargetsOf(aspects);
  CheckEventCount(from, to, bodies, targets.size(), heliocentric);
  return EventsOn(SkyTracks(bodies, from, to, heliocentric, stop), from, to, bodies, targets, stop);
}

std::vector<SkyEvent> Ingresses(double from, double to, const std::vector<Body>& bodies, std::stop_token stop) {
  CheckSpan(from, to, bodies, false);
  return IngressesOn(SkyTracks(bodies, from, to, false, stop), from, to, bodies, stop);
}

SkyMoments EventsAndIngresses(double from, double to, const std::vector<Body>& bodies,
                              const std::vector<double>& aspects, std::stop_token stop) {
  CheckSpan(from, to, bodies, false);
  const std::vector<double> targets = TargetsOf(aspects);
  CheckEventCount(from, to, bodies, targets.size(), false);
  const SkyTracks tracks(bodies, from, to, false, stop);
  return {EventsOn(tracks, from, to, bodies, targets, stop), IngressesOn(tracks, from, to, bodies, stop)};
}

std::string MomentText(double julianDayUt) {
  const auto minutes = std::llround((julianDayUt + 0.5) * 1440.0);
  const std::int64_t ofDay = minutes % 1440;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(ofDay / 60), static_cast<int>(ofDay % 60));
  return DateTextOfDay(DayOfMoment(julianDayUt)) + '\t' + clock;
}

std::chrono::sys_days DayOfMoment(double julianDayUt) {
  return DayOfJulianDayNumber(std::llround((julianDayUt + 0.5) * 1440.0) / 1440);
}

std::string SkyEventRow(const SkyEvent& event) {
  std::string row = MomentText(event.julianDay) + '\t' + std::string(BodyName(event.body)) + '\t';
  static constexpr std::array<std::string_view, 12> kSigns = {"Aries", "Taurus", "Gemini",  "Cancer",      "Leo",      "Virgo",
                                                             "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
  if (event.sign) return row + "-\t" + std::string(kSigns[static_cast<std::size_t>(*event.sign)]);
  if (!event.other) return row + "-\t" + (event.turnsRetrograde ? "R" : "D");
  return row + std::string(BodyName(*event.other)) + '\t' + DegreesText({std::llround(event.aspect * 1e9)});
}

std::vector<DegreesMoved> MomentsOfDegreesMoved(Body body, double pivot, double step, int count, bool heliocentric) {
  // Far enough for the last degree and any retrograde loop back over it (none is as long
  // as 30 degrees): at half the mean motion, then further while the body is short of it.
  const double reach = count * step + 30;
  const double sense = body == Body::Node ? -1 : 1;  // the node moves backward
  // The search stops where the body's place stops being known: the moments before it are
  // given, and a last degree not reached by then is refused.
  const double last = LastKnownInstant(body) - (kAfter + 2) * SampleStep(body);
  double end = std::min(last, pivot + reach / (0.5 * MeanMotion(body, heliocentric)));
  if (heliocentric) CheckHeliocentric(body);
  for (;;) {
    CheckBodyDate(body, pivot);
    if (end <= pivot) CheckBodyDate(body, LastKnownInstant(body) + 1);
    const SampledSky sky({body}, pivot - kTrackReach, end + kTrackReach, heliocentric);
    const LongitudeTrack track(sky, body, pivot, end);
    const double start = track.At(pivot);
    const auto moved = [&](double t) { return sense * (track.At(t) - start); };
    if (moved(end) < reach && end < last) {
      end = std::min(last, pivot + 2 * (end - pivot));
      continue;
    }
    std::vector<DegreesMoved> moments;
    Crossings(
        moved, [&](double t) { return sense * track.Speed(t); }, [&](std::size_t n) { return sense * track.ScanSpeed(n); },
        pivot, end,
        [&](double low, double high) {
          std::vector<double> values;
          for (int k = std::max(1, static_cast<int>(std::ceil(low / step))); k <= count && k * step <= high; ++k) {
            values.push_back(k * step);
          }
          return values;
        },
        [&](double t, double value) { moments.push_back({value, OwnMoment(sky, body, pivot, sense * value, t)}); });
    // Short of the last degree where the body's place ends: the span's own refusal.
    if (moved(end) < count * step) CheckBodyDate(body, LastKnownInstant(body) + 1);
    std::ranges::stable_sort(moments, {}, &DegreesMoved::julianDay);
    return moments;
  }
}

}  // namespace velmora
