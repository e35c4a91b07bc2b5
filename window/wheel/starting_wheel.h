#pragma once
// The wheel's rings, zero and direction a new window starts from: the last the user made,
// remembered between runs.

#include "wheel/wheel_choices.h"

WheelChoices StartingWheel();
// Called with every change of the wheel, a drag's included: written only when it differs.
void RememberStartingWheel(const WheelChoices& choices);
