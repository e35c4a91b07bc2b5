#pragma once
// The square drawn as a wheel: ring k is an annulus and each of its 8k cells the sector
// centred on the cell's exact angle, 45/k degrees wide; the centre is a disc. Where the
// square's angle 0 lies on screen and which way the angles run are the user's to choose;
// the grid's own is zero on the left, clockwise.

#include <cstdint>
#include <string_view>

namespace velmora {

enum class WheelZero { Left, Top, Right, Bottom };

struct WheelOrientation {
  WheelZero zero = WheelZero::Left;
  bool clockwise = true;
  friend bool operator==(const WheelOrientation&, const WheelOrientation&) = default;
};

// "left", "top", "right", "bottom"; any other name raises an Error naming it.
WheelZero WheelZeroNamed(std::string_view name);
std::string_view WheelZeroName(WheelZero zero);

// The screen direction of a square angle, in degrees counter-clockwise from the right as
// the eye sees it, in [0, 360): with the grid's orientation 0 -> 180 and 90 -> 90.
double ScreenDegrees(double squareAngle, WheelOrientation orientation);
// The square angle at a screen direction, in [0, 360).
double SquareAngleAt(double screenDegrees, WheelOrientation orientation);

// The number whose sector of ring k >= 1 covers a square angle; a sector's start edge
// belongs to it.
std::uint64_t NumberAtAngle(std::int64_t ring, double squareAngle);

}  // namespace velmora
