#include "wheel/wheel_pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/spiral_position.h"

namespace {

// What a wheel on paper or in a file is drawn with.
WheelPicture OnWhite(WheelPicture picture) {
  picture.scale = Qt::black;
  return picture;
}

}  // namespace

int WheelPictureSide(const WheelPicture& picture) {
  // Room for the longest text of the outermost ring (where a spiral's longest labels lie)
  // and the centre's at the legible size, on every ring.
  std::size_t longest = 1;
  const std::int64_t outer = picture.rings;
  for (std::int64_t step = 1 - outer; step <= 7 * outer; ++step) {
    if (const auto look = picture.lookOf(velmora::NumberAtRingStep({outer, step}), true)) longest = std::max(longest, look->text.size());
  }
  if (const auto centre = picture.lookOf(1, true)) longest = std::max(longest, centre->text.size());
  const double ring = std::max(kSmallestTextRing, RingForText(longest));
  const double side = 2 * (WheelLayout::RadiusInRings(picture) * ring + WheelLayout::LabelsPixels(picture, 16));
  return std::clamp(static_cast<int>(std::ceil(side)), kSmallestWheelPicture, kLargestWheelPicture);
}

QImage WheelImage(WheelPicture picture, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintWheel(painter, QRectF(image.rect()), OnWhite(std::move(picture)), QRectF(image.rect()));
  return image;
}

QImage CaptionedWheelImage(WheelPicture picture, int side, const QString& caption) {
  QFont font;
  font.setPixelSize(14);
  const QFontMetricsF metrics(font);
  const double margin = metrics.height() / 2;
  const QRectF room(margin, margin, side - 2 * margin, 1e6);
  const QRectF text = metrics.boundingRect(room, Qt::TextWordWrap, caption);
  const int header = static_cast<int>(std::ceil(text.height() + 2 * margin));
  QImage image(side, side + header, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(room, Qt::TextWordWrap, caption);
  const QRectF area(0, header, side, side);
  PaintWheel(painter, area, OnWhite(std::move(picture)), area);
  return image;
}

void PaintWheelPage(QPagedPaintDevice& device, const QString& title, WheelPicture picture) {
  QPainter painter(&device);
  // A point to a unit, whatever the device's resolution, so that lines and labels keep
  // their sizes on paper.
  const qreal scale = device.logicalDpiX() / 72.0;
  painter.scale(scale, scale);
  const QSizeF page = QSizeF(painter.viewport().size()) / scale;
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(0, metrics.ascent()), title);
  const double header = metrics.height() * 2;
  const double side = std::min(page.width(), page.height() - header);
  const QRectF area((page.width() - side) / 2, header, side, side);
  PaintWheel(painter, area, OnWhite(std::move(picture)), area);
}
