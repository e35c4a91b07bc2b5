#pragma once
// The chart's part of the workspace file, under "chart", on Qt Core alone, so that the
// workspace fuzzer reads it too: its texts, the view where the file keeps one, and the
// user's drawings as their kinds wrote them.

#include <QJsonArray>
#include <QJsonValue>
#include <optional>

#include "chart/chart_texts.h"

struct ChartRecord {
  ChartTexts texts;
  std::optional<ChartView> view;  // the file's; undo keeps none
  QJsonArray drawings;            // each an object with its "kind"; checked by its kind
  friend bool operator==(const ChartRecord&, const ChartRecord&) = default;
};

// Undefined for a chart of no file and no drawing, as a workspace without a chart.
QJsonValue ChartToJson(const ChartRecord& record);
// Reads what ChartToJson wrote; undefined (a workspace from before the chart) is no chart.
// The rule and the dates' order are checked here, whether the pivot is one of the file's
// once the file is read. Raises an Error naming what is wrong.
ChartRecord ChartFromJson(const QJsonValue& value);
