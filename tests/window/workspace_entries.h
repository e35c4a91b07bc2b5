#pragma once
// What the tests of the workspace file and of its parts share: an entry set inside an
// object of the file, and wheel choices with one of everything the wheel keeps.

#include <QJsonObject>
#include <QString>
#include <chrono>

#include "wheel/wheel_choices.h"

inline void SetIn(QJsonObject& root, const QString& object, const QString& key, const QJsonValue& value) {
  QJsonObject inner = root[object].toObject();
  inner[key] = value;
  root[object] = inner;
}

inline WheelChoices RichWheel() {
  WheelChoices wheel;
  wheel.rings = 30;
  wheel.orientation = {velmora::WheelZero::Top, false};
  wheel.dateRingYear = 2024;
  wheel.dateRingOffset = 45;
  wheel.turns[static_cast<std::size_t>(velmora::ArmFigure::Triangle)] = 7.5;
  wheel.planets = PlanetRingChoices{std::chrono::sys_days{std::chrono::year{1500} / 3 / 10}, true, true};
  return wheel;
}
