#pragma once
// The wheel's choices, as the user makes them and a workspace keeps them: its rings, zero
// and direction, its date ring and the turned figures of arms.

#include <array>
#include <optional>

#include "engine/wheel_arms.h"
#include "engine/wheel_geometry.h"

// The most rings the wheel draws: past a few hundred a ring is thinner than a pixel.
inline constexpr int kMostWheelRings = 500;
// The most the wheel's view zooms in: 1 fits the wheel to the view.
inline constexpr double kMostWheelZoom = 64;

struct WheelChoices {
  int rings = 12;
  velmora::WheelOrientation orientation;
  std::optional<int> dateRingYear;
  int dateRingOffset = 0;  // the square's angle of the Sun's 0 degrees
  std::array<std::optional<double>, velmora::kArmFigures.size()> turns{};  // none: hidden
  friend bool operator==(const WheelChoices&, const WheelChoices&) = default;
};
