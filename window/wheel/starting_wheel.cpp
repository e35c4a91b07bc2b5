#include "wheel/starting_wheel.h"

#include <algorithm>

#include "engine/error.h"
#include "support/settings.h"

WheelChoices StartingWheel() {
  WheelChoices choices;
  choices.rings = std::clamp(Settings::ViewChoice("wheel/rings", choices.rings).toInt(), 1, kMostWheelRings);
  try {
    choices.orientation.zero = velmora::WheelZeroNamed(Settings::ViewChoice("wheel/zero", "left").toString().toStdString());
  } catch (const velmora::Error&) {
    choices.orientation.zero = velmora::WheelZero::Left;  // a setting from elsewhere: the grid's own
  }
  choices.orientation.clockwise = Settings::ViewChoice("wheel/clockwise", true).toBool();
  return choices;
}

void RememberStartingWheel(const WheelChoices& choices) {
  const WheelChoices starting = StartingWheel();
  if (starting.rings == choices.rings && starting.orientation == choices.orientation) return;
  Settings::SetViewChoice("wheel/rings", choices.rings);
  Settings::SetViewChoice("wheel/zero", QString::fromUtf8(velmora::WheelZeroName(choices.orientation.zero).data()));
  Settings::SetViewChoice("wheel/clockwise", choices.orientation.clockwise);
}
