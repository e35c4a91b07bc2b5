#pragma once
// The square of a range on the chart (engine/range_squares.h): from A's bar and price
// toward B's, each of its repeats drawn with solid sides and diagonals and dotted eighths
// and thirds, and each square's end a time line labelled with its date. Kept as its text,
// "box:2024.0102,low,2024.0315,high,time": none without a price unit or where the chart has
// no bar on either day.

#include <QLineF>
#include <optional>
#include <vector>

#include "chart/gann_tool.h"
#include "engine/range_squares.h"

class RangeSquareDrawing : public GannTool {
 public:
  // Placed on the bars of a period ("week"; empty for the file's own).
  RangeSquareDrawing(velmora::RangeSquare square, QString period) : GannTool(std::move(period)), square_(square) {}
  static std::shared_ptr<const ChartDrawing> Load(const QJsonObject& saved);

  QString Kind() const override { return "box"; }
  QString Label() const override;
  QColor ColourOf(const ChartColours& colours) const override;
  bool StandsOn(const velmora::PriceHistory& history) const override {
    return velmora::HasAnchorBar(history, square_.from) && velmora::HasAnchorBar(history, square_.to);
  }

 protected:
  std::optional<velmora::ToolSpec> WatchedTool() const override { return velmora::ReadToolSpec(Label().toStdString()); }
  void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const override;
  bool HitsTool(QPointF point, const ChartLayout& layout) const override;

 private:
  struct Line {
    QLineF at;   // on the plot
    bool solid;  // a side or a diagonal, not a division
  };
  // Each square's lines, and its end's bar place.
  struct Shape {
    std::vector<Line> lines;
    std::vector<std::int64_t> ends;
  };
  std::optional<Shape> ShapeOn(const ChartLayout& layout) const;

  velmora::RangeSquare square_;
};
