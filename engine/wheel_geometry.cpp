#include "engine/wheel_geometry.h"

#include <cmath>
#include <string>

#include "engine/degrees.h"
#include "engine/error.h"
#include "engine/spiral_position.h"

namespace velmora {
namespace {

constexpr std::string_view kZeroNames[] = {"left", "top", "right", "bottom"};
// Where each zero lies on screen, counter-clockwise from the right.
constexpr double kZeroScreenDegrees[] = {180, 90, 0, 270};

}  // namespace

WheelZero WheelZeroNamed(std::string_view name) {
  for (int i = 0; i < 4; ++i) {
    if (name == kZeroNames[i]) return static_cast<WheelZero>(i);
  }
  throw Error("'" + std::string(name) + "' is not a place for zero: left, top, right or bottom");
}

std::string_view WheelZeroName(WheelZero zero) { return kZeroNames[static_cast<int>(zero)]; }

double ScreenDegrees(double squareAngle, WheelOrientation orientation) {
  const double zero = kZeroScreenDegrees[static_cast<int>(orientation.zero)];
  return NormalisedDegrees(orientation.clockwise ? zero - squareAngle : zero + squareAngle);
}

double SquareAngleAt(double screenDegrees, WheelOrientation orientation) {
  const double zero = kZeroScreenDegrees[static_cast<int>(orientation.zero)];
  return NormalisedDegrees(orientation.clockwise ? zero - screenDegrees : screenDegrees - zero);
}

std::uint64_t NumberAtAngle(std::int64_t ring, double squareAngle) {
  // Step s covers [45(s - 1/2)/k, 45(s + 1/2)/k); the ring's steps run from 1 - k to 7k.
  std::int64_t step = static_cast<std::int64_t>(std::floor(NormalisedDegrees(squareAngle) * static_cast<double>(ring) / 45.0 + 0.5));
  if (step > 7 * ring) step -= 8 * ring;
  return NumberAtRingStep({ring, step});
}

}  // namespace velmora
