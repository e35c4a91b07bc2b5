#pragma once
// The wheel's choices as the workspace file keeps them under "wheel", on Qt Core alone, so
// that the workspace fuzzer reads them too.

#include <QJsonValue>

#include "wheel/wheel_choices.h"

QJsonValue WheelToJson(const WheelChoices& wheel);
// Reads what WheelToJson wrote; a workspace written before the wheel (undefined) keeps
// the wheel's defaults. Raises an Error naming what is wrong.
WheelChoices WheelFromJson(const QJsonValue& value);
