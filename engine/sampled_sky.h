#pragma once
// The places of a few bodies over a span, for the searches that read them thousands of
// times: each planet's heliocentric place, and the Earth's, is worked out once every few
// days (the planets' series are what a search costs) and read between the samples by
// 16-point interpolation, within 3e-10 AU of the series (1e-4" seen from the Earth, for
// Mercury at its nearest; far less for the others). The apparent places are reduced from
// them as the theories' are; the Moon and the node come from their own series at every
// instant. Outside the span, the series themselves answer.

#include <array>
#include <optional>
#include <stop_token>
#include <vector>

#include "engine/heliocentric_places.h"

namespace velmora {

class SampledSky final : public HeliocentricPlaces {
 public:
  // The bodies' places from `from` to `to` (Julian Days, UT), the span's dates already
  // checked; the samples are shared among the cores. A stop requested leaves them
  // unfinished, for a search that gives up.
  SampledSky(const std::vector<Body>& bodies, double from, double to, bool heliocentric, std::stop_token stop = {});

  Vector At(Body body, double jde) const override;

  // As GeocentricLongitude (HeliocentricLongitude) and LongitudeSpeed give them.
  double Longitude(Body body, double julianDayUt) const { return LongitudeFrom(*this, body, julianDayUt, heliocentric_); }
  double Speed(Body body, double julianDayUt) const { return LongitudeSpeedFrom(*this, body, julianDayUt, heliocentric_); }

 private:
  struct Samples {
    double first;  // dynamical time of the first sample
    double step;   // days
    std::vector<Vector> places;
  };
  bool heliocentric_;
  std::array<std::optional<Samples>, kBodies.size()> samples_;  // by body; the Sun's are the Earth's
};

}  // namespace velmora
