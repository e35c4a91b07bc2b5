#include "chart/planet_line_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <map>

#include "chart/chart_picture.h"
#include "engine/bar_places.h"
#include "engine/error.h"
#include "engine/sampled_sky.h"

namespace {

// The columns the body is read at: one every few pixels is finer than the eye follows a
// planet's slow line, and keeps a frame to a few hundred readings.
constexpr double kColumnPixels = 3;

struct Sample {
  QPointF point;
  bool retrograde;
};
// Each line's stretches over the plot, by offset and turn; a stretch ends where the
// longitude wraps.
using Stretches = std::vector<std::vector<Sample>>;

Stretches LinesOnChart(const ChartLayout& layout, const velmora::PlanetLine& line) {
  const ChartContent& content = layout.Content();
  if (!content.history || content.history->bars.empty()) return {};
  const velmora::PriceHistory& history = *content.history;
  const QRectF plot(layout.Plot());
  const double pointsLow = layout.PriceAt(plot.bottom()), pointsHigh = layout.PriceAt(plot.top());
  const double perPoint = 1 / layout.Value(1);
  const std::int64_t lastDayBars = velmora::LastDayBars(history);
  const auto placeAt = [&](double x) { return static_cast<std::int64_t>(std::floor(layout.BarAt(x))); };
  // The moment at a column: within a bar, from its moment toward the next bar's, so that a
  // line runs smoothly over bars many pixels wide (and over a weekend between two).
  const auto momentAt = [&](double x) {
    const double bar = layout.BarAt(x);
    const std::int64_t place = placeAt(x);
    const double start = velmora::PlaceJulianDay(history, lastDayBars, place);
    const double next = velmora::PlaceJulianDay(history, lastDayBars, place + 1);
    return start + (next - start) * (bar - static_cast<double>(place));
  };
  try {
    const velmora::ExactRatio perDegree = velmora::GrainsPerDegree(history, line);
    const double from = momentAt(plot.left());
    const double to = momentAt(plot.right() + kColumnPixels) + 1;
    const std::vector<velmora::Body> bodies = velmora::PlanetLineBodies(line);
    for (const velmora::Body body : bodies) {
      velmora::CheckBodyDate(body, from);
      velmora::CheckBodyDate(body, to);
    }
    // The bodies' places over the view, sampled once for every column.
    const velmora::SampledSky sky(bodies, from - 64, to + 64, line.heliocentric);
    Stretches stretches;
    std::map<std::pair<std::size_t, std::int64_t>, std::size_t> open;  // a line's stretch being drawn
    double lastLongitude = -1;
    for (double x = plot.left(); x <= plot.right() + kColumnPixels; x += kColumnPixels) {
      const double moment = momentAt(x);
      std::vector<velmora::LongitudeMotion> places;
      for (const velmora::Body body : bodies) places.push_back({sky.Longitude(body, moment), sky.Speed(body, moment)});
      const velmora::LongitudeMotion motion = velmora::PlanetLineMotion(line, places);
      const double longitude = motion.longitude;
      if (lastLongitude >= 0 && std::abs(longitude - lastLongitude) > 180) open.clear();  // wrapped past 360
      lastLongitude = longitude;
      const bool retrograde = motion.speed < 0;
      // A line just off the plot still joins the one on it.
      const double margin = (pointsHigh - pointsLow) * 0.05;
      for (const velmora::PlanetPrice& price :
           velmora::PlanetPricesOf(line, perDegree, longitude, retrograde, (pointsLow - margin) * perPoint,
                                   (pointsHigh + margin) * perPoint)) {
        const auto key = std::pair{price.offset, price.turn};
        auto found = open.find(key);
        if (found == open.end()) {
          found = open.emplace(key, stretches.size()).first;
          stretches.emplace_back();
        }
        stretches[found->second].push_back({QPointF(x, layout.Y(static_cast<double>(price.grains) / perPoint)), retrograde});
      }
    }
    return stretches;
  } catch (const velmora::Error&) {
    return {};  // the body's place unknown over the view, or lines too close to read
  }
}

}  // namespace

QString PlanetLineDrawing::Label() const { return QString::fromStdString(velmora::PlanetLineText(line_)); }

QColor PlanetLineDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

void PlanetLineDrawing::DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  const Stretches stretches = LinesOnChart(layout, line_);
  painter.save();
  painter.setClipRect(layout.Plot());
  const QFontMetricsF metrics(painter.font());
  // The body (or the pair, "Sun+Moon") as the text names it.
  const std::string text = velmora::PlanetLineText(line_);
  const QString name = QString::fromStdString(text.substr(7, text.find(',') - 7));
  for (const std::vector<Sample>& stretch : stretches) {
    for (std::size_t i = 1; i < stretch.size(); ++i) {
      painter.setPen(QPen(colour, width, stretch[i].retrograde ? Qt::DashLine : Qt::SolidLine));
      painter.drawLine(stretch[i - 1].point, stretch[i].point);
    }
    // The body's name at the stretch's right end, where a place is free.
    if (stretch.empty()) continue;
    const QPointF end = stretch.back().point;
    const QSizeF size(metrics.horizontalAdvance(name) + 4, metrics.height());
    const QRectF plot(layout.Plot());
    const QPointF corner(std::min(end.x(), plot.right()) - size.width() - 2, end.y() - size.height());
    if (plot.contains(QRectF(corner, size)))
      if (const auto box = layout.Labels().Take({QRectF(corner, size)})) layout.Labels().Write(painter, *box, name, colour);
  }
  painter.restore();
}

bool PlanetLineDrawing::HitsTool(QPointF point, const ChartLayout& layout) const {
  for (const std::vector<Sample>& stretch : LinesOnChart(layout, line_))
    for (std::size_t i = 1; i < stretch.size(); ++i)
      if (NearSegment(point, QLineF(stretch[i - 1].point, stretch[i].point))) return true;
  return false;
}

std::shared_ptr<const ChartDrawing> PlanetLineDrawing::Load(const QJsonObject& saved) {
  return ToolOfSavedText<PlanetLineDrawing>(saved, "a planetary line",
                                            [](const std::string& text) { return velmora::ReadPlanetLine(text); });
}
