#include "wheel/wheel_json.h"

#include <QJsonObject>
#include <QString>

#include "document/workspace.h"
#include "engine/calendar.h"
#include "engine/ephemeris.h"
#include "engine/error.h"

namespace {

[[noreturn]] void Damaged(const QString& why) { throw velmora::Error(why.toStdString()); }

}  // namespace

static QJsonObject PlanetRingToJson(const PlanetRingChoices& planets) {
  return {{"day", QString::fromStdString(velmora::DateTextOfDay(planets.day))},
          {"atChosenPivot", planets.atChosenPivot},
          {"heliocentric", planets.heliocentric}};
}

// A workspace written before the planet ring has none.
static std::optional<PlanetRingChoices> PlanetRingFromJson(const QJsonValue& value) {
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  if (!value.isObject()) Damaged("the wheel's planet ring is not an object");
  const QJsonObject object = value.toObject();
  PlanetRingChoices planets;
  const QString day = WorkspaceEntry(object, "day", QJsonValue::String, "the planet ring").toString();
  try {
    planets.day = velmora::DayOfDateText(day.toStdString());
    velmora::CheckPlanetsDay(planets.day);
  } catch (const velmora::Error& error) {
    Damaged(QString("the planet ring's day does not read: %1").arg(error.what()));
  }
  planets.atChosenPivot = WorkspaceEntry(object, "atChosenPivot", QJsonValue::Bool, "the planet ring").toBool();
  planets.heliocentric = WorkspaceEntry(object, "heliocentric", QJsonValue::Bool, "the planet ring").toBool();
  return planets;
}

QJsonValue WheelToJson(const WheelChoices& wheel) {
  QJsonObject arms;
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const std::optional<double> turn = wheel.turns[static_cast<std::size_t>(figure)];
    arms[QString::fromUtf8(velmora::ArmFigureName(figure).data())] = turn ? QJsonValue(*turn) : QJsonValue();
  }
  return QJsonObject{{"rings", wheel.rings},
          {"zero", QString::fromUtf8(velmora::WheelZeroName(wheel.orientation.zero).data())},
          {"clockwise", wheel.orientation.clockwise},
          {"dateRingYear", wheel.dateRingYear ? QJsonValue(*wheel.dateRingYear) : QJsonValue()},
          {"dateRingOffset", wheel.dateRingOffset},
          {"planets", wheel.planets ? QJsonValue(PlanetRingToJson(*wheel.planets)) : QJsonValue()},
          {"arms", arms}};
}

WheelChoices WheelFromJson(const QJsonValue& value) {
  WheelChoices wheel;
  if (value.isUndefined()) return wheel;
  if (!value.isObject()) Damaged("the wheel of the workspace is not an object");
  const QJsonObject object = value.toObject();
  wheel.rings = static_cast<int>(WorkspaceWholeNumber(object.value("rings"), 1, kMostWheelRings, "the wheel's rings"));
  try {
    wheel.orientation.zero =
        velmora::WheelZeroNamed(WorkspaceEntry(object, "zero", QJsonValue::String, "the wheel").toString().toStdString());
  } catch (const velmora::Error& error) {
    Damaged(QString("the wheel's zero does not read: %1").arg(error.what()));
  }
  wheel.orientation.clockwise = WorkspaceEntry(object, "clockwise", QJsonValue::Bool, "the wheel").toBool();
  if (!object.value("dateRingYear").isNull()) {
    wheel.dateRingYear = static_cast<int>(WorkspaceWholeNumber(object.value("dateRingYear"), 1, 9999, "the date ring's year"));
  }
  wheel.dateRingOffset = static_cast<int>(WorkspaceWholeNumber(object.value("dateRingOffset"), 0, 359, "the date ring's place"));
  wheel.planets = PlanetRingFromJson(object.value("planets"));
  const QJsonObject arms = WorkspaceEntry(object, "arms", QJsonValue::Object, "the wheel").toObject();
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const QJsonValue turn = arms.value(QString::fromUtf8(velmora::ArmFigureName(figure).data()));
    if (turn.isNull() || turn.isUndefined()) continue;
    if (!turn.isDouble() || turn.toDouble() < 0 || turn.toDouble() >= 360) Damaged("an arm's turn is not 0 to 360 degrees");
    wheel.turns[static_cast<std::size_t>(figure)] = turn.toDouble();
  }
  return wheel;
}

