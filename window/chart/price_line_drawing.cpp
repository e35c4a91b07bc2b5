#include "chart/price_line_drawing.h"

#include <QJsonArray>
#include <QPainter>
#include <cmath>

#include "chart/chart_picture.h"
#include "chart/level_drawing.h"
#include "document/workspace.h"
#include "engine/error.h"
#include "engine/price_line.h"

namespace {

// JSON numbers are exact up to 2^53: no price of a file comes near it.
constexpr std::int64_t kMostExactGrains = std::int64_t{1} << 53;

}  // namespace

PriceLineDrawing::PriceLineDrawing(const velmora::PriceHistory& history, std::int64_t grains)
    : PriceLineDrawing(grains, history.GrainsPerPoint(), QString::fromStdString(velmora::PriceLineText(history, grains))) {}

std::shared_ptr<const PriceLineDrawing> PriceLineDrawing::WithAlert(bool alert) const {
  auto line = std::shared_ptr<PriceLineDrawing>(new PriceLineDrawing(grains_, grainsPerPoint_, price_));
  line->alert_ = alert;
  return line;
}

std::shared_ptr<const PriceLineDrawing> PriceLineDrawing::FiredOnBar(const QString& when) const {
  auto line = std::shared_ptr<PriceLineDrawing>(new PriceLineDrawing(*this));
  line->firedOn_ << when;
  return line;
}

bool PriceLineDrawing::Reaches(const velmora::PriceHistory& history, const velmora::Bar& bar) const {
  // In one grain: the line's grains at the history's, the bar's at the line's, compared crosswise.
  const auto line = static_cast<__int128>(grains_) * history.GrainsPerPoint();
  const auto at = [&](std::int64_t price) { return static_cast<__int128>(price) * grainsPerPoint_; };
  return at(bar.Low()) <= line && line <= at(bar.High());
}

QColor PriceLineDrawing::ColourOf(const ChartColours& colours) const { return colours.drawing; }

void PriceLineDrawing::Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const {
  DrawAcross(painter, layout, layout.Y(Points()), alert_ ? price_ + " (alert)" : price_, colour, width,
             alert_ ? Qt::DashDotLine : Qt::SolidLine);
}

bool PriceLineDrawing::Hits(QPointF point, const ChartLayout& layout) const {
  return std::abs(point.y() - layout.Y(Points())) <= kHitPixels;
}

QJsonObject PriceLineDrawing::Save() const {
  QJsonObject saved{{"kind", Kind()},
                    {"grains", static_cast<double>(grains_)},
                    {"grainsPerPoint", static_cast<double>(grainsPerPoint_)},
                    {"price", price_}};
  if (alert_) saved["alert"] = QJsonObject{{"firedOn", QJsonArray::fromStringList(firedOn_)}};
  return saved;
}

std::shared_ptr<const ChartDrawing> PriceLineDrawing::Load(const QJsonObject& saved) {
  const std::int64_t grains =
      WorkspaceWholeNumber(saved.value("grains"), -kMostExactGrains, kMostExactGrains, "a price line's grains");
  const std::int64_t perPoint =
      WorkspaceWholeNumber(saved.value("grainsPerPoint"), 1, kMostExactGrains, "a price line's grains per point");
  const QString price = WorkspaceEntry(saved, "price", QJsonValue::String, "a price line").toString();
  auto line = std::shared_ptr<PriceLineDrawing>(new PriceLineDrawing(grains, perPoint, price));
  if (saved.contains("alert")) {
    line->alert_ = true;
    const QJsonObject alert = WorkspaceEntry(saved, "alert", QJsonValue::Object, "a price line").toObject();
    for (const QJsonValue when : WorkspaceEntry(alert, "firedOn", QJsonValue::Array, "a price line's alert").toArray()) {
      if (!when.isString()) throw velmora::Error("a price line's alert names a bar that is not a date");
      line->firedOn_ << when.toString();
    }
  }
  return line;
}
