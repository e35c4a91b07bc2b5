/*
 * Draws what an evidence run found: on the left a rose of the angles between pivots, with the
 * surrogates' band over each bin, and on the right a histogram of the counts. EvidencePictures
 * keeps the data it was last given and repaints from it, while PaintEvidence draws on whatever
 * painter it is handed, so that a widget and an image can share the same code. BinCounts sorts the
 * counts and knows nothing of painting. The caller sets the painter's pen beforehand, since the
 * titles are written in it.
 */
#include "evidence/evidence_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Tied to Sector, which makes a bin 10 degrees wide: 36 of them close the circle, so the two
// change together.
constexpr int kBins = 36;
constexpr int kCountBins = 80;

// The point at a radius and an angle of the square (degrees clockwise from the left).
QPointF OnRose(QPointF centre, double radius, double degrees) {
  // Screen y grows downwards, so taking both terms away puts 0 degrees on the left, 90 at the top
  // and 180 on the right.
  const double radians = degrees * std::numbers::pi / 180;
  return {centre.x() - radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

// A ring's sector from radius `inner` to `outer` over one bin.
QPainterPath Sector(QPointF centre, double inner, double outer, int bin) {
  // The arcs are straight steps of one degree, out along the outer edge and back along the inner.
  // With an inner radius of 0 the way back stays at the centre, and the shape is a plain wedge.
  QPainterPath path;
  const double from = bin * 10.0, to = from + 10.0;
  path.moveTo(OnRose(centre, inner, from));
  for (double at = from; at <= to; at += 1) path.lineTo(OnRose(centre, outer, at));
  for (double at = to; at >= from; at -= 1) path.lineTo(OnRose(centre, inner, at));
  path.closeSubpath();
  return path;
}

void PaintRose(QPainter& painter, const QRectF& area, const velmora::EvidenceResult& result) {
  std::int64_t pairs = 0;
  for (const std::int64_t n : result.rose) pairs += n;
  double most = 0;
  std::array<double, kBins> shares{};
  for (int bin = 0; bin < kBins; ++bin) {
    shares[bin] = pairs == 0 ? 0 : static_cast<double>(result.rose[bin]) / static_cast<double>(pairs);
    // The band's upper edge counts too, so that neither a bar nor the top of a band reaches past
    // the plot's circle.
    most = std::max({most, shares[bin], result.roseHigh[bin]});
  }
  painter.drawText(area.adjusted(0, 0, 0, -area.height() + 20), Qt::AlignHCenter,
                   QString("Angles between pivots on the square (%1 pairs)").arg(pairs));
  // Room about the circle for its degrees.
  const QRectF plot = area.adjusted(36, 48, -36, -24);
  const QPointF centre = plot.center();
  const double radius = std::min(plot.width(), plot.height()) / 2;
  // With nothing to scale by, radiusOf would divide by zero; the title is left standing alone.
  if (most <= 0) return;
  // Radii by the square root of the share, so that an area stands for a share.
  const auto radiusOf = [&](double share) { return radius * std::sqrt(share / most); };
  painter.setPen(QPen(QColor(160, 160, 160), 0.5));
  // The rings stand at even radii, not even shares: by radiusOf, the ring at half the radius marks
  // a quarter of the largest share.
  for (const double ring : {0.25, 0.5, 0.75, 1.0}) painter.drawEllipse(centre, radius * ring, radius * ring);
  for (int spoke = 0; spoke < 360; spoke += 90) {
    painter.drawLine(centre, OnRose(centre, radius, spoke));
    painter.drawText(QRectF(OnRose(centre, radius + 14, spoke) - QPointF(20, 8), QSizeF(40, 16)), Qt::AlignCenter,
                     QString("%1°").arg(spoke));
  }
  for (int bin = 0; bin < kBins; ++bin) {
    const bool outside = shares[bin] > result.roseHigh[bin] || shares[bin] < result.roseLow[bin];
    painter.setPen(Qt::NoPen);
    painter.setBrush(outside ? QColor(200, 60, 40) : QColor(70, 110, 180));
    painter.drawPath(Sector(centre, 0, radiusOf(shares[bin]), bin));
    painter.setBrush(QColor(120, 120, 120, 70));
    painter.setPen(QPen(QColor(60, 60, 60), 0.8));
    painter.drawPath(Sector(centre, radiusOf(result.roseLow[bin]), radiusOf(result.roseHigh[bin]), bin));
  }
}

void PaintCounts(QPainter& painter, const QRectF& area, const EvidencePictureData& data) {
  const CountBins bins = BinCounts(data.result.dayCounts, data.counts);
  // At least 1, so that a run with no pairs gives flat bars rather than a division by zero.
  const std::int64_t most = std::max<std::int64_t>(1, *std::ranges::max_element(bins.pairs));
  QString title = QString("Counts between pivots, in %1 (%2 a bin)").arg(data.countUnit).arg(bins.width);
  if (bins.beyond > 0) title += QString(", %1 beyond").arg(bins.beyond);
  painter.drawText(area.adjusted(0, 0, 0, -area.height() + 20), Qt::AlignHCenter, title);
  const QRectF plot = area.adjusted(40, 30, -10, -30);
  const double span = static_cast<double>(bins.width) * static_cast<double>(bins.pairs.size());
  const auto xOf = [&](double count) { return plot.left() + plot.width() * count / span; };
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(70, 110, 180));
  for (std::size_t bin = 0; bin < bins.pairs.size(); ++bin) {
    const double height = plot.height() * static_cast<double>(bins.pairs[bin]) / static_cast<double>(most);
    const double left = xOf(static_cast<double>(bin) * static_cast<double>(bins.width));
    painter.drawRect(
        QRectF(left, plot.bottom() - height, xOf(static_cast<double>(bins.width)) - plot.left() - 1, height));
  }
  painter.setPen(QPen(QColor(200, 60, 40), 1, Qt::DashLine));
  for (const std::int64_t count : data.counts) {
    // Half a count on puts the line in the middle of its own count: with 5 to a bin, 90 falls in
    // the bin from 90 to 94 and its line stands at 90.5.
    const double x = xOf(static_cast<double>(count) + 0.5);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  }
  painter.setPen(QColor(90, 90, 90));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  for (std::int64_t tick = 0; tick <= static_cast<std::int64_t>(span); tick += 90) {
    const double x = xOf(static_cast<double>(tick));
    painter.drawText(QRectF(x - 20, plot.bottom() + 4, 40, 16), Qt::AlignCenter, QString::number(tick));
  }
  painter.drawText(QRectF(area.left(), plot.top() - 2, 38, 16), Qt::AlignRight, QString::number(most));
}

}  // namespace

CountBins BinCounts(const std::vector<std::int64_t>& dayCounts, const std::vector<std::int64_t>& tested) {
  const std::int64_t largest = tested.empty() ? 0 : *std::ranges::max_element(tested);
  // A tenth past the largest tested and no less than 400, then rounded up to whole counts a bin:
  // 360 gives 396, so 400 and a width of 5; 720 gives 792 and a width of 10, reaching 800.
  const std::int64_t reach = std::max<std::int64_t>(400, largest + largest / 10);
  CountBins bins;
  bins.width = std::max<std::int64_t>(1, (reach + kCountBins - 1) / kCountBins);
  bins.pairs.assign(static_cast<std::size_t>(kCountBins), 0);
  for (const std::int64_t count : dayCounts) {
    const std::int64_t bin = count / bins.width;
    // The sign is tested as well as the bin, because division rounds towards zero: -3 in bins of 5
    // would land in bin 0. Negative counts join those beyond.
    if (count < 0 || bin >= kCountBins)
      ++bins.beyond;
    else
      ++bins.pairs[static_cast<std::size_t>(bin)];
  }
  return bins;
}

void PaintEvidence(QPainter& painter, const QRect& area, const EvidencePictureData& data) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF whole(area);
  const double half = whole.width() / 2;
  // Each picture starts from the painter's pen, its text colour.
  painter.save();
  PaintRose(painter, QRectF(whole.left(), whole.top(), half, whole.height()), data.result);
  painter.restore();
  painter.save();
  PaintCounts(painter, QRectF(whole.left() + half, whole.top(), half, whole.height()), data);
  painter.restore();
}

EvidencePictures::EvidencePictures(QWidget* parent) : QWidget(parent) { setMinimumSize(640, 300); }

void EvidencePictures::SetData(std::optional<EvidencePictureData> data) {
  data_ = std::move(data);
  update();
}

void EvidencePictures::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().text().color());
  if (!data_) {
    painter.drawText(rect(), Qt::AlignCenter, "Run the test to see its rose and its counts");
    return;
  }
  PaintEvidence(painter, rect(), *data_);
}
