#include "engine/sampled_sky.h"

#include <algorithm>
#include <cmath>

#include "engine/lagrange.h"
#include "engine/parallel_for.h"

namespace velmora {
namespace {

constexpr int kPoints = 16;
constexpr int kFirst = kLagrangeFirst<kPoints>;  // the samples before the place read
constexpr int kLast = kPoints + kFirst - 1;      // and after it
// Days beyond the span's ends the samples reach: the light time of the farthest body
// (Pluto's is under 7 hours), the speed's half hour and the change of ΔT over the span.
constexpr double kMargin = 2;

// The sample steps, the longest at which the interpolation stays within 3e-10 AU of the
// series over 1000-3000 (tests/engine/sampled_sky_test.cpp): the Earth's place carries
// the Moon's monthly pull, Mercury's orbit is the most eccentric, and the series of
// Venus, Saturn and Neptune hold terms of a few weeks.
double SampleStep(Body body) {
  switch (body) {
    case Body::Sun:
    case Body::Mercury: return 2;
    case Body::Venus:
    case Body::Saturn:
    case Body::Neptune: return 4;
    default: return 8;
  }
}

std::size_t Index(Body body) { return static_cast<std::size_t>(body); }

}  // namespace

SampledSky::SampledSky(const std::vector<Body>& bodies, double from, double to, bool heliocentric, std::stop_token stop)
    : heliocentric_(heliocentric) {
  std::vector<Body> sampled;
  for (const Body body : bodies) {
    if (GoesRoundTheSun(body)) sampled.push_back(body);
  }
  // Seen from the Earth, every body but the Moon and the node needs the Earth's place.
  if (!heliocentric && std::ranges::any_of(bodies, [](Body body) { return body != Body::Moon && body != Body::Node; })) {
    sampled.push_back(Body::Sun);
  }
  std::ranges::sort(sampled);
  sampled.erase(std::unique(sampled.begin(), sampled.end()), sampled.end());
  const double firstJde = EphemerisDay(from) - kMargin, lastJde = EphemerisDay(to) + kMargin;
  // Body by body, each shared among the cores.
  for (const Body body : sampled) {
    const double step = SampleStep(body);
    Samples& samples = samples_[Index(body)].emplace(Samples{firstJde + (kFirst - 1) * step, step, {}});
    samples.places.resize(static_cast<std::size_t>(std::ceil((lastJde - samples.first) / step)) + kLast + 2);
    ParallelFor(
        samples.places.size(),
        [&](std::size_t k) { samples.places[k] = TheoryPlaces().At(body, samples.first + static_cast<double>(k) * step); },
        stop);
  }
}

Vector SampledSky::At(Body body, double jde) const {
  const std::optional<Samples>& samples = samples_[Index(body)];
  if (samples) {
    const double position = (jde - samples->first) / samples->step;
    const double whole = std::floor(position);
    if (whole + kFirst >= 0 && whole + kLast < static_cast<double>(samples->places.size())) {
      const auto weights = LagrangeWeights<kPoints>(position - whole);
      const Vector* nodes = &samples->places[static_cast<std::size_t>(whole + kFirst)];
      Vector sum{0, 0, 0};
      for (std::size_t i = 0; i < weights.size(); ++i) {
        sum.x += weights[i] * nodes[i].x;
        sum.y += weights[i] * nodes[i].y;
        sum.z += weights[i] * nodes[i].z;
      }
      return sum;
    }
  }
  return TheoryPlaces().At(body, jde);
}

}  // namespace velmora
