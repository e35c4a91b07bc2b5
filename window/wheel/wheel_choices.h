#pragma once
// The wheel's choices, as the user makes them and a workspace keeps them: its rings, zero
// and direction, its date ring, its planet ring and the turned figures of arms.

#include <array>
#include <chrono>
#include <optional>

#include "engine/wheel_arms.h"
#include "engine/wheel_geometry.h"
#include "document/workspace.h"  // kMostWheelZoom, which the file checks

// The most rings the wheel draws: past a few hundred a ring is thinner than a pixel.
inline constexpr int kMostWheelRings = 500;

// The planet ring: the bodies' places at 0h UT of a day, seen from the Earth or the Sun.
struct PlanetRingChoices {
  std::chrono::sys_days day;
  // The chart's chosen pivot's day instead, while the chart has one.
  bool atChosenPivot = false;
  bool heliocentric = false;
  friend bool operator==(const PlanetRingChoices&, const PlanetRingChoices&) = default;
};

struct WheelChoices {
  int rings = 12;
  velmora::WheelOrientation orientation;
  std::optional<int> dateRingYear;
  int dateRingOffset = 0;  // the square's angle of 0 degrees of the zodiac, both rings'
  std::optional<PlanetRingChoices> planets;  // none: no planet ring
  std::array<std::optional<double>, velmora::kArmFigures.size()> turns{};  // none: hidden
  friend bool operator==(const WheelChoices&, const WheelChoices&) = default;
};
