/*
 * Turns a saved JSON object back into a drawing by looking its "kind" up in a table of names and
 * static Load functions, and leaves the rest of the object to the loader found. A row's name must
 * equal what that class's Kind() returns, since that is what its Save writes; otherwise a drawing
 * could be saved but not opened again.
 */
#include "chart/drawing_kinds.h"

#include <array>
#include <utility>

#include "chart/confluence_drawing.h"
#include "chart/fan_drawing.h"
#include "chart/level_drawing.h"
#include "chart/measure_drawing.h"
#include "chart/natural_square_drawing.h"
#include "chart/pivot_levels_drawing.h"
#include "chart/planet_line_drawing.h"
#include "chart/sky_marks_drawing.h"
#include "chart/price_line_drawing.h"
#include "chart/price_squaring_drawing.h"
#include "chart/range_square_drawing.h"
#include "chart/swing_lines_drawing.h"
#include "chart/time_line_drawing.h"
#include "engine/error.h"

namespace {

using Loader = std::shared_ptr<const ChartDrawing> (*)(const QJsonObject&);

// One row a kind: its name and its loader.
const std::array<std::pair<const char*, Loader>, 13> kKinds = {{
    {"level", &LevelDrawing::Load},
    {"timeLine", &TimeLineDrawing::Load},
    {"priceLine", &PriceLineDrawing::Load},
    {"fan", &FanDrawing::Load},
    {"squaring", &PriceSquaringDrawing::Load},
    {"square", &NaturalSquareDrawing::Load},
    {"box", &RangeSquareDrawing::Load},
    {"swings", &SwingLinesDrawing::Load},
    {"measure", &MeasureDrawing::Load},
    {"levels", &PivotLevelsDrawing::Load},
    {"planet", &PlanetLineDrawing::Load},
    {"events", &SkyMarksDrawing::Load},
    {"confluence", &ConfluenceDrawing::Load},
}};

}  // namespace

std::shared_ptr<const ChartDrawing> LoadDrawing(const QJsonObject& saved) {
  // A kind that is missing or is not a string reads as empty text, matches no row and ends in the
  // error below.
  const QString kind = saved.value("kind").toString();
  for (const auto& [name, load] : kKinds)
    if (kind == name) return load(saved);
  throw velmora::Error(QString("\"%1\" is not a kind of drawing of the chart").arg(kind).toStdString());
}
