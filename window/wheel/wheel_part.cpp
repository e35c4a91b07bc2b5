#include "wheel/wheel_part.h"

#include "document/square_document.h"
#include "wheel/wheel_json.h"

namespace {

// The document's merge ids from 10 are the wheel's: one for each figure's drag.
constexpr int kFirstFigureMergeId = 10;

}  // namespace

WheelPart::WheelPart(SquareDocument& document) : WorkspacePart("wheel"), document_(document) { document.AddPart(this); }

void WheelPart::SetChoices(const WheelChoices& choices) {
  document_.Change("Wheel", [this, &choices] {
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
