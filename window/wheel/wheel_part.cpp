#include "wheel/wheel_part.h"

#include <QStringList>

#include "document/square_document.h"
#include "wheel/wheel_json.h"

namespace {

// The document's merge ids from 10 are the wheel's: one for each figure's drag.
constexpr int kFirstFigureMergeId = 10;

}  // namespace

WheelPart::WheelPart(SquareDocument& document) : WorkspacePart("wheel"), document_(document) { document.AddPart(this); }

namespace {

// A step's name from the one choice that changed ("Heliocentric", "Show triangle"), or
// "Wheel" where several did.
QString StepName(const WheelChoices& was, const WheelChoices& now) {
  QStringList changed;
  if (was.rings != now.rings) changed << "Wheel rings";
  if (was.orientation.zero != now.orientation.zero) changed << "Wheel zero";
  if (was.orientation.clockwise != now.orientation.clockwise) changed << "Wheel direction";
  if (was.dateRingYear.has_value() != now.dateRingYear.has_value()) changed << "Date ring";
  else if (was.dateRingYear != now.dateRingYear) changed << "Date ring year";
  if (was.dateRingOffset != now.dateRingOffset) changed << QString::fromUtf8("0° Aries");
  if (was.planets.has_value() != now.planets.has_value()) {
    changed << "Planet ring";
  } else if (was.planets && now.planets) {
    if (was.planets->day != now.planets->day) changed << "Planet ring's day";
    if (was.planets->atChosenPivot != now.planets->atChosenPivot) changed << "Chart's pivot";
    if (was.planets->heliocentric != now.planets->heliocentric) changed << "Heliocentric";
  }
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const auto place = static_cast<std::size_t>(figure);
    const QString name = QString::fromUtf8(velmora::ArmFigureName(figure).data());
    if (was.turns[place].has_value() != now.turns[place].has_value()) {
      changed << (now.turns[place] ? "Show " : "Hide ") + name;
    } else if (was.turns[place] != now.turns[place]) {
      changed << "Turn " + name;
    }
  }
  return changed.size() == 1 ? changed.front() : QString("Wheel");
}

}  // namespace

void WheelPart::SetChoices(const WheelChoices& choices) {
  document_.Change(StepName(choices_, choices), [this, &choices] {
    choices_ = choices;
    emit Changed();
  });
}

void WheelPart::TurnFigure(velmora::ArmFigure figure, double turn) {
  const auto place = static_cast<std::size_t>(figure);
  document_.Change(
      "Turn " + QString::fromUtf8(velmora::ArmFigureName(figure).data()),
      [this, place, turn] {
        choices_.turns[place] = turn;
        emit Changed();
      },
      kFirstFigureMergeId + static_cast<int>(place));
}

QJsonValue WheelPart::Save() const { return WheelToJson(choices_); }

void WheelPart::Load(const QJsonValue& value, int /*version*/) {
  choices_ = WheelFromJson(value);
  emit Changed();
}
