#pragma once
// The kinds of the chart's drawings, by the name each saves itself under.

#include <QJsonObject>
#include <memory>

#include "chart/chart_drawing.h"

// The drawing a kind's Save wrote; raises an Error naming what is wrong with it (a kind
// that is not one, a missing or wrong entry).
std::shared_ptr<const ChartDrawing> LoadDrawing(const QJsonObject& saved);
