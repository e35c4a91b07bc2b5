#include "wheel_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "colours.h"
#include "spiral_angle.h"
#include "theme.h"
#include "spiral_position.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The scale's ring: ticks and labels outside the last ring; the date ring's outside that.
constexpr double kScaleRings = 1.5;
constexpr double kDateRings = 2.2;
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QRectF CircleRect(QPointF centre, double radius) { return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius}; }

void PaintCellText(QPainter& painter, const QPointF& at, const WheelCellLook& look, double room, double height) {
  const QFontMetricsF metrics(painter.font());
  if (metrics.horizontalAdvance(look.text) > room || metrics.height() > height) return;
  painter.setPen(look.textColour);
  painter.drawText(QRectF(at.x() - room / 2, at.y() - height / 2, room, height), Qt::AlignCenter, look.text);
}

void PaintScale(QPainter& painter, const WheelLayout& layout, const WheelPicture& picture) {
  const double outer = (static_cast<double>(picture.rings) + 0.5);
  painter.setPen(QPen(picture.scale, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(CircleRect(layout.centre, outer * layout.ringWidth));
  QFont font = painter.font();
  font.setPixelSize(std::clamp(static_cast<int>(layout.ringWidth * 0.45), 8, 16));
  painter.setFont(font);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double length = degrees % 45 == 0 ? 0.5 : degrees % 15 == 0 ? 0.3 : 0.18;
    painter.drawLine(layout.PointAt(outer, degrees, picture.orientation),
                     layout.PointAt(outer + length, degrees, picture.orientation));
    if (degrees % 45 != 0) continue;
    const QPointF at = layout.PointAt(outer + 0.95, degrees, picture.orientation);
    painter.drawText(QRectF(at.x() - 30, at.y() - 12, 60, 24), Qt::AlignCenter, QString::number(degrees));
  }
}

// Outside the scale: a tick at every degree's day, and the day written every 15 degrees.
void PaintDateRing(QPainter& painter, const WheelLayout& layout, const WheelPicture& picture) {
  const double inner = static_cast<double>(picture.rings) + 0.5 + kScaleRings;
  painter.setPen(QPen(picture.scale, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(CircleRect(layout.centre, inner * layout.ringWidth));
  for (int degree = 0; degree < 360; ++degree) {
    const double angle = degree + picture.dateRingOffset;
    const double length = degree % 15 == 0 ? 0.35 : 0.15;
    painter.drawLine(layout.PointAt(inner, angle, picture.orientation),
                     layout.PointAt(inner + length, angle, picture.orientation));
    if (degree % 15 != 0) continue;
    const std::chrono::year_month_day day{(*picture.dateRing)[static_cast<std::size_t>(degree)]};
    const QString text = QString("%1 %2").arg(kMonths[static_cast<unsigned>(day.month()) - 1]).arg(static_cast<unsigned>(day.day()));
    const QPointF at = layout.PointAt(inner + 0.85, angle, picture.orientation);
    painter.drawText(QRectF(at.x() - 40, at.y() - 10, 80, 20), Qt::AlignCenter, text);
  }
}

}  // namespace

WheelCellLook StyledLook(std::string_view text, const velmora::CellStyle& style, const GridColours& own) {
  WheelCellLook look{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), own.background, own.text, {}};
  if (style.DrawAnew && style.Background != velmora::Colour::None) look.background = ToQColor(style.Background, CellPalette());
  if (style.DrawAnew && style.TextColour != velmora::Colour::None) look.textColour = ToQColor(style.TextColour, CellPalette());
  return look;
}

WheelLayout WheelLayout::In(const QRectF& area, const WheelPicture& picture) {
  const double radius = std::min(area.width(), area.height()) / 2;
  const double outside = kScaleRings + (picture.dateRing ? kDateRings : 0);
  return {area.center(), radius / (static_cast<double>(picture.rings) + 0.5 + outside)};
}

std::optional<std::uint64_t> WheelLayout::NumberAt(QPointF point, std::int64_t rings,
                                                   velmora::WheelOrientation orientation) const {
  const double dx = point.x() - centre.x();
  const double dy = centre.y() - point.y();  // up is positive, as the eye sees it
  const auto ring = static_cast<std::int64_t>(std::floor(std::hypot(dx, dy) / ringWidth + 0.5));
  if (ring == 0) return 1;
  if (ring > rings) return std::nullopt;
  const double screen = std::atan2(dy, dx) / kDegree;
  return velmora::NumberAtAngle(ring, velmora::SquareAngleAt(screen, orientation));
}

QPointF WheelLayout::PointAt(double radiusInRings, double squareAngle, velmora::WheelOrientation orientation) const {
  const double screen = velmora::ScreenDegrees(squareAngle, orientation) * kDegree;
  const double radius = radiusInRings * ringWidth;
  return {centre.x() + radius * std::cos(screen), centre.y() - radius * std::sin(screen)};
}

void PaintWheel(QPainter& painter, const QRectF& area, const WheelPicture& picture) {
  const WheelLayout layout = WheelLayout::In(area, picture);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(std::clamp(static_cast<int>(layout.ringWidth * 0.4), 6, 14));
  painter.setFont(font);
  const bool texts = layout.ringWidth >= kSmallestTextRing;
  const auto frameOf = [&](const WheelCellLook& look, const QPainterPath& path) {
    if (!look.frame) return;
    painter.setPen(QPen(look.frame->colour, look.frame->width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  };
  // The centre disc, then each ring's sectors.
  if (const std::optional<WheelCellLook> centre = picture.lookOf(1)) {
    QPainterPath disc;
    disc.addEllipse(CircleRect(layout.centre, layout.ringWidth / 2));
    painter.setPen(QPen(picture.lines, 0.5));
    painter.setBrush(centre->background);
    painter.drawPath(disc);
    if (texts) PaintCellText(painter, layout.centre, *centre, layout.ringWidth, layout.ringWidth);
    frameOf(*centre, disc);
  }
  for (std::int64_t ring = 1; ring <= picture.rings; ++ring) {
    const double inner = (static_cast<double>(ring) - 0.5) * layout.ringWidth;
    const double outer = inner + layout.ringWidth;
    const double half = 22.5 / static_cast<double>(ring);
    for (std::int64_t step = 1 - ring; step <= 7 * ring; ++step) {
      const std::uint64_t number = velmora::NumberAtRingStep({ring, step});
      const std::optional<WheelCellLook> look = picture.lookOf(number);
      if (!look) continue;
      const double middle = 45.0 * static_cast<double>(step) / static_cast<double>(ring);
      // The sector from the edge before the cell's angle to the one after, on screen.
      const double start = velmora::ScreenDegrees(middle, picture.orientation) - half;
      QPainterPath sector;
      sector.arcMoveTo(CircleRect(layout.centre, outer), start);
      sector.arcTo(CircleRect(layout.centre, outer), start, 2 * half);
      sector.arcTo(CircleRect(layout.centre, inner), start + 2 * half, -2 * half);
      sector.closeSubpath();
      painter.setPen(QPen(picture.lines, 0.5));
      painter.setBrush(look->background);
      painter.drawPath(sector);
      if (texts) {
        // Every sector's arc at its middle is the same length: pi/4 of a ring's width.
        PaintCellText(painter, layout.PointAt(static_cast<double>(ring), middle, picture.orientation), *look,
                      layout.ringWidth * std::numbers::pi / 4 * 0.95, layout.ringWidth * 0.9);
      }
      frameOf(*look, sector);
    }
  }
  painter.setPen(QPen(picture.armColour, 2));
  for (const double angle : picture.armAngles) {
    painter.drawLine(layout.centre, layout.PointAt(static_cast<double>(picture.rings) + 0.5, angle, picture.orientation));
  }
  PaintScale(painter, layout, picture);
  if (picture.dateRing) PaintDateRing(painter, layout, picture);
  painter.restore();
}
