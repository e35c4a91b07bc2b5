#pragma once
// The wheel's part of the workspace: its choices (rings, zero, direction, date ring,
// planet ring, the figures of arms and their turns), each change one step of the square's
// document; the turns of one figure dragged in a row are one step.

#include "document/workspace_part.h"
#include "wheel/wheel_choices.h"

class SquareDocument;

class WheelPart : public WorkspacePart {
  Q_OBJECT

 public:
  // Joins the document's parts.
  explicit WheelPart(SquareDocument& document);

  const WheelChoices& Choices() const { return choices_; }
  // A step named by the choice that changed ("Heliocentric"), or "Wheel" for several.
  void SetChoices(const WheelChoices& choices);
  void TurnFigure(velmora::ArmFigure figure, double turn);

  QJsonValue Save() const override;
  void Load(const QJsonValue& value, int version) override;

 private:
  SquareDocument& document_;
  WheelChoices choices_;
};
