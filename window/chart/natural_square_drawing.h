#pragma once
// Gann's natural squares on the chart (engine/natural_squares.h): from a day's low or high,
// the grid of S price units by S bars at the chart's price unit, its lines at the eighths
// and thirds of each square, tiled over the view (forward in time, up and down in price),
// the squares' own sides drawn solid and the divisions dotted. Kept as its text,
// "square:2024.1118,low,144": none without a price unit or where the chart has no bar
// that day.

#include "chart/gann_tool.h"
#include "engine/natural_squares.h"

class NaturalSquareDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  NaturalSquareDrawing(velmora::NaturalSquare square, QString period) : GannTool(std::move(period)), square_(square) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "square"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory& history) const override { return velmora::HasAnchorBar(history, square_.anchor); }

 protected:
  std::optional<velmora::ToolSpec> WatchedTool() const override { return velmora::ReadToolSpec(Label().toStdString()); }
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  struct GridLine {
    bool vertical;
    double at;   // x or y on the plot
    bool side;   // a square's own side, not a division
  };
  // The grid's lines within the plot.
  std::vector<GridLine> Lines(const ChartLayout& layout) const;

  velmora::NaturalSquare square_;
};
