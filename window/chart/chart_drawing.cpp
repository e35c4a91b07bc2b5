#include "chart/chart_drawing.h"

#include <algorithm>

bool ChartDrawing::NearSegment(QPointF point, const QLineF& segment) {
  // The nearest point of the segment: the foot of the perpendicular, or an end.
  const QPointF along = segment.p2() - segment.p1();
  const double length = QPointF::dotProduct(along, along);
  const double t = length == 0 ? 0 : std::clamp(QPointF::dotProduct(point - segment.p1(), along) / length, 0.0, 1.0);
  return QLineF(point, segment.p1() + t * along).length() <= kHitPixels;
}
