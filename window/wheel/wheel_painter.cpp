#include "wheel/wheel_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/square_colours.h"
#include "wheel/body_looks.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"
#include "engine/trading_calendar.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The ticks of the scale outside the last ring and those of the date ring, in rings; the
// room left round a label, in pixels; the widest labels of each.
constexpr double kScaleTicks = 0.5;
constexpr double kDateTicks = 0.35;
constexpr double kLabelGap = 3;
constexpr const char* kWidestScaleLabel = "315";
constexpr const char* kWidestDateLabel = "May 30";
// The planet ring: a body's glyph at half as large again as the labels, in a square box
// with room for its "R"; the tick from the ring's circle to the first box; the circles of
// boxes, for bodies too close to share one.
constexpr double kGlyphScale = 1.5;
constexpr double kBodyBox = 1.8;
constexpr double kBodyTick = 5;
constexpr int kBodyCircles = 3;
// The width of a text at a pixel size, in the application's font as the painter uses it.
QFont FontOfPixels(double pixels) {
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(pixels)));
  return font;
}
double TextWidth(const QString& text, double pixels) { return QFontMetricsF(FontOfPixels(pixels)).horizontalAdvance(text); }
// A cell's text's share of its sector's arc, and of its ring's width.
constexpr double kTextRoom = std::numbers::pi / 4 * 0.95;
constexpr double kTextHeight = 0.9;
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QRectF CircleRect(QPointF centre, double radius) { return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius}; }

// The fonts of a paint's cell texts, from kLegibleTextPixels to the ring's own size, and
// the metrics of the largest, made once a paint.
class CellFonts {
 public:
  explicit CellFonts(int largest)
      : largest_(std::max(largest, kLegibleTextPixels)), largestMetrics_(FontOfPixels(largest_)) {
    for (int pixels = kLegibleTextPixels; pixels <= largest_; ++pixels) fonts_.push_back(FontOfPixels(pixels));
  }
  int Largest() const { return largest_; }
  const QFontMetricsF& LargestMetrics() const { return largestMetrics_; }
  const QFont& Of(int pixels) const { return fonts_[static_cast<std::size_t>(pixels - kLegibleTextPixels)]; }

 private:
  int largest_;
  QFontMetricsF largestMetrics_;
  std::vector<QFont> fonts_;
};

// The text centred at a point in the largest font at which it fits the room, down to the
// legible minimum; left out where even that is too wide.
void PaintCellText(QPainter& painter, const CellFonts& fonts, const QPointF& at, const WheelCellLook& look, double room,
                   double height) {
  const QString text = QString::fromStdString(look.text);
  const double width = fonts.LargestMetrics().horizontalAdvance(text);
  const int fitting = width <= room ? fonts.Largest() : static_cast<int>(fonts.Largest() * room / width);
  const int pixels = std::min({fitting, fonts.Largest(), static_cast<int>(height / 1.2)});
  if (pixels < kLegibleTextPixels) return;
  if (painter.font().pixelSize() != pixels) painter.setFont(fonts.Of(pixels));
  painter.setPen(look.textColour);
  painter.drawText(QRectF(at.x() - room / 2, at.y() - height / 2, room, height), Qt::AlignCenter, text);
}

// Whether the annulus between two radii around a centre meets a rectangle.
bool AnnulusMeets(QPointF centre, double inner, double outer, const QRectF& rect) {
  const double nearX = std::max({rect.left() - centre.x(), 0.0, centre.x() - rect.right()});
  const double nearY = std::max({rect.top() - centre.y(), 0.0, centre.y() - rect.bottom()});
  const double farX = std::max(std::abs(rect.left() - centre.x()), std::abs(rect.right() - centre.x()));
  const double farY = std::max(std::abs(rect.top() - centre.y()), std::abs(rect.bottom() - centre.y()));
  return std::hypot(nearX, nearY) <= outer && std::hypot(farX, farY) >= inner;
}

// A cell of a ring in sight, with its look.
struct SeenCell {
  std::int64_t step;
  double middle;  // its square angle
  WheelCellLook look;
};

// The sectors of one ring from the square angle `from` over `width` square degrees, as
// one polygon whose arcs are cut in chords a quarter of a pixel off the circle at most:
// a chord of length c on radius r lies c * c / 8r inside it.
QPolygonF SectorPolygon(const WheelLayout& layout, const WheelPicture& picture, std::int64_t ring, double from,
                        double width) {
  const double inner = static_cast<double>(ring) - 0.5;
  const double outer = inner + 1;
  const double radius = outer * layout.ringWidth;
  const auto chords = static_cast<int>(std::ceil(width * kDegree * radius / std::sqrt(2 * radius)));
  QPolygonF polygon;
  polygon.reserve(2 * chords + 2);
  for (int chord = 0; chord <= chords; ++chord) {
    polygon << layout.PointAt(outer, from + width * chord / chords, picture.orientation);
  }
  for (int chord = chords; chord >= 0; --chord) {
    polygon << layout.PointAt(inner, from + width * chord / chords, picture.orientation);
  }
  return polygon;
}

// One ring: its cells in sight, each run of neighbours of one colour filled as one
// sector, then the lines between the cells where the sectors are wide enough to show
// them, the frames and the texts that fit.
void PaintRing(QPainter& painter, const WheelLayout& layout, const WheelPicture& picture, std::int64_t ring,
               const QRectF& visible, const CellFonts* texts) {
  const double width = layout.ringWidth;
  const double inner = (static_cast<double>(ring) - 0.5) * width;
  if (!AnnulusMeets(layout.centre, inner, inner + width, visible)) return;
  const double cellDegrees = 45.0 / static_cast<double>(ring);
  // A sector lies within 0.65 of a ring's width of its middle. A ring wholly in sight
  // needs no looking.
  const double reach = 0.65 * width;
  const QRectF seen = visible.adjusted(-reach, -reach, reach, reach);
  const QRectF bounds = CircleRect(layout.centre, inner + width);
  const bool allSeen = seen.contains(bounds);
  std::vector<SeenCell> cells;
  cells.reserve(allSeen ? static_cast<std::size_t>(8 * ring) : 0);
  for (std::int64_t step = 1 - ring; step <= 7 * ring; ++step) {
    const double middle = cellDegrees * static_cast<double>(step);
    if (!allSeen && !seen.contains(layout.PointAt(static_cast<double>(ring), middle, picture.orientation))) continue;
    if (std::optional<WheelCellLook> look = picture.lookOf(velmora::NumberAtRingStep({ring, step}), texts != nullptr)) {
      cells.push_back({step, middle, std::move(*look)});
    }
  }
  if (cells.empty()) return;
  // Filled without antialiasing, at a third of the cost: the lines drawn over the
  // sectors' edges smooth them wherever the sectors are wide enough to show them.
  painter.setPen(Qt::NoPen);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (auto first = cells.begin(); first != cells.end();) {
    // The run of neighbours with first's colour, filled as one sector.
    auto last = first + 1;
    while (last != cells.end() && last->step == (last - 1)->step + 1 && last->look.background == first->look.background) ++last;
    painter.setBrush(first->look.background);
    painter.drawPolygon(SectorPolygon(layout, picture, ring, first->middle - cellDegrees / 2,
                                      cellDegrees * static_cast<double>(last - first)));
    first = last;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The lines round and between the cells, left out where they would cover the sectors.
  if (width * std::numbers::pi / 4 >= kNarrowestOutlinedSector) {
    painter.setPen(QPen(picture.lines, 0.5));
    painter.setBrush(Qt::NoBrush);
    const QRectF outerCircle = CircleRect(layout.centre, inner + width);
    for (const SeenCell& cell : cells) {
      const double edge = cell.middle - cellDegrees / 2;
      painter.drawLine(layout.PointAt(static_cast<double>(ring) - 0.5, edge, picture.orientation),
                       layout.PointAt(static_cast<double>(ring) + 0.5, edge, picture.orientation));
      const double start = velmora::ScreenDegrees(edge, picture.orientation);
      const double sweep = picture.orientation.clockwise ? -cellDegrees : cellDegrees;
      painter.drawArc(outerCircle, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(sweep * 16)));
    }
  }
  // The frames under the texts, which they never hide.
  for (const SeenCell& cell : cells) {
    if (!cell.look.frame) continue;
    painter.setPen(QPen(cell.look.frame->colour, cell.look.frame->width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(SectorPolygon(layout, picture, ring, cell.middle - cellDegrees / 2, cellDegrees));
  }
  if (texts) {
    // Every sector's arc at its middle is the same length: pi/4 of a ring's width.
    for (const SeenCell& cell : cells) {
      PaintCellText(painter, *texts, layout.PointAt(static_cast<double>(ring), cell.middle, picture.orientation),
                    cell.look, width * kTextRoom, width * kTextHeight);
    }
  }
}

void PaintScale(QPainter& painter, const WheelLayout& layout, const WheelPicture& picture) {
  const double outer = (static_cast<double>(picture.rings) + 0.5);
  painter.setPen(QPen(picture.scale, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(CircleRect(layout.centre, outer * layout.ringWidth));
  painter.setFont(FontOfPixels(layout.labelPixels));
  const QFontMetricsF metrics(painter.font());
  const double labels = layout.ScaleLabelsRadius(picture);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double length = degrees % 45 == 0 ? kScaleTicks : degrees % 15 == 0 ? 0.3 : 0.18;
    painter.drawLine(layout.PointAt(outer, degrees, picture.orientation),
                     layout.PointAt(outer + length, degrees, picture.orientation));
    if (degrees % 45 != 0) continue;
    const QString text = QString::number(degrees);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    const QPointF at = layout.LabelAt(labels, degrees, picture.orientation, size);
    painter.drawText(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter, text);
  }
}

// Outside the scale's labels: a tick at every degree's day, and the day written every 15
// degrees.
void PaintDateRing(QPainter& painter, const WheelLayout& layout, const WheelPicture& picture) {
  const double inner = layout.DateRingRadius(picture);
  const double tick = kDateTicks * layout.ringWidth;
  painter.setPen(QPen(picture.scale, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(CircleRect(layout.centre, inner));
  painter.setFont(FontOfPixels(layout.labelPixels));
  const QFontMetricsF metrics(painter.font());
  const double labels = layout.DateLabelsRadius(picture);
  for (int degree = 0; degree < 360; ++degree) {
    const double angle = degree + picture.dateRingOffset;
    const double length = degree % 15 == 0 ? tick : tick * 0.45;
    const QPointF from = layout.PointAt(1, angle, picture.orientation) - layout.centre;
    const QPointF unit = from / layout.ringWidth;
    painter.drawLine(layout.centre + unit * inner, layout.centre + unit * (inner + length));
    if (degree % 15 != 0) continue;
    const QString text = DateRingLabel((*picture.dateRing)[static_cast<std::size_t>(degree)]);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    const QPointF at = layout.LabelAt(labels, angle, picture.orientation, size);
    painter.drawText(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter, text);
  }
}

// The angle between two square angles, 0 to 180 degrees.
double AngleApart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Outside the other rings: each body's glyph at its longitude, a tick from the ring's
// circle at the exact degree, and a retrograde body in red with its "R". A body that
// would touch one already drawn on a circle of boxes goes to the next circle out.
void PaintPlanetRing(QPainter& painter, const WheelLayout& layout, const WheelPicture& picture) {
  const double inner = layout.PlanetRingRadius(picture);
  const double glyph = layout.GlyphPixels();
  const double box = kBodyBox * glyph;
  painter.setPen(QPen(picture.scale, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(CircleRect(layout.centre, inner));
  std::vector<std::size_t> order(picture.bodies.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return picture.bodies[i].squareAngle; });
  std::array<std::vector<double>, kBodyCircles> circles;  // the angles drawn on each
  const QFont glyphFont = FontOfPixels(glyph);
  const QFont markFont = FontOfPixels(glyph * 0.55);
  for (const std::size_t i : order) {
    const WheelBody& body = picture.bodies[i];
    const auto radiusOf = [&](int circle) { return inner + kBodyTick + (circle + 0.5) * box; };
    int circle = 0;
    const auto clear = [&](int c) {
      return std::ranges::all_of(circles[static_cast<std::size_t>(c)], [&](double angle) {
        return AngleApart(angle, body.squareAngle) * kDegree * radiusOf(c) >= box;
      });
    };
    while (circle < kBodyCircles - 1 && !clear(circle)) ++circle;
    circles[static_cast<std::size_t>(circle)].push_back(body.squareAngle);
    const QPointF unit = (layout.PointAt(1, body.squareAngle, picture.orientation) - layout.centre) / layout.ringWidth;
    const QColor colour = body.retrograde ? kRetrogradeColour : body.colour;
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(layout.centre + unit * inner, layout.centre + unit * (inner + kBodyTick));
    const QPointF at = layout.centre + unit * radiusOf(circle);
    const QRectF cell(at.x() - box / 2, at.y() - box / 2, box, box);
    painter.setFont(glyphFont);
    painter.drawText(cell, Qt::AlignCenter, body.glyph);
    if (body.retrograde) {
      painter.setFont(markFont);
      painter.drawText(cell, Qt::AlignRight | Qt::AlignBottom, "R");
    }
  }
}

}  // namespace

QString DateRingLabel(std::chrono::sys_days day) {
  const std::string date = velmora::DateTextOfDay(day);  // ends in the month and day, "MMDD"
  const int month = std::stoi(date.substr(date.size() - 4, 2));
  return QString("%1 %2").arg(kMonths[month - 1]).arg(std::stoi(date.substr(date.size() - 2)));
}

WheelCellLook StyledLook(std::optional<std::string_view> text, const velmora::CellStyle& style, const GridColours& own) {
  WheelCellLook look{text ? std::string(*text) : std::string(), own.background, own.text, {}};
  if (style.DrawAnew && style.Background != velmora::Colour::None) look.background = ToQColor(style.Background, CellPalette());
  if (style.DrawAnew && style.TextColour != velmora::Colour::None) look.textColour = ToQColor(style.TextColour, CellPalette());
  return look;
}

double RingForText(std::size_t characters) {
  return TextWidth(QString(static_cast<qsizetype>(std::max<std::size_t>(characters, 1)), '0'), kLegibleTextPixels) / kTextRoom;
}

double WheelLayout::RadiusInRings(const WheelPicture& picture) {
  return static_cast<double>(picture.rings) + 0.5 + kScaleTicks + (picture.dateRing ? kDateTicks : 0);
}

namespace {

// The labels' pixels inside the planet ring.
double InnerLabelsPixels(const WheelPicture& picture, double labelPixels) {
  const double scale = TextWidth(kWidestScaleLabel, labelPixels) + 2 * kLabelGap;
  return scale + (picture.dateRing ? TextWidth(kWidestDateLabel, labelPixels) + 2 * kLabelGap : 0);
}

double GlyphPixelsOf(double labelPixels) { return std::round(labelPixels * kGlyphScale); }

// Labels of 8 pixels in a narrow panel, up to 16 in a large picture.
double LabelPixelsIn(double half) { return std::clamp(std::floor(half / 40), 8.0, 16.0); }

}  // namespace

double WheelLayout::LabelsPixels(const WheelPicture& picture, double labelPixels) {
  const double planets = kBodyTick + kBodyCircles * kBodyBox * GlyphPixelsOf(labelPixels) + kLabelGap;
  return InnerLabelsPixels(picture, labelPixels) + (picture.bodies.empty() ? 0 : planets);
}

double WheelLayout::SideFor(double ringWidth, const WheelPicture& picture) {
  // The labels' size follows the side: a few rounds settle it (it takes 9 values).
  double side = 2 * ringWidth * RadiusInRings(picture);
  for (int round = 0; round < 4; ++round) side = 2 * (ringWidth * RadiusInRings(picture) + LabelsPixels(picture, LabelPixelsIn(side / 2)));
  return side;
}

WheelLayout WheelLayout::In(const QRectF& area, const WheelPicture& picture) {
  const double half = std::min(area.width(), area.height()) / 2;
  const double labelPixels = LabelPixelsIn(half);
  const double rings = std::max(half - LabelsPixels(picture, labelPixels), half / 4) / RadiusInRings(picture);
  return {area.center(), rings, labelPixels};
}

double WheelLayout::DateRingRadius(const WheelPicture& picture) const {
  return (static_cast<double>(picture.rings) + 0.5 + kScaleTicks) * ringWidth + TextWidth(kWidestScaleLabel, labelPixels) +
         2 * kLabelGap;
}

double WheelLayout::ScaleLabelsRadius(const WheelPicture& picture) const {
  return (static_cast<double>(picture.rings) + 0.5 + kScaleTicks) * ringWidth + kLabelGap;
}

double WheelLayout::DateLabelsRadius(const WheelPicture& picture) const {
  return DateRingRadius(picture) + kDateTicks * ringWidth + kLabelGap;
}

double WheelLayout::PlanetRingRadius(const WheelPicture& picture) const {
  return RadiusInRings(picture) * ringWidth + InnerLabelsPixels(picture, labelPixels);
}

double WheelLayout::GlyphPixels() const { return GlyphPixelsOf(labelPixels); }

QPointF WheelLayout::LabelAt(double radius, double squareAngle, velmora::WheelOrientation orientation, QSizeF label) const {
  // The box's half extent along the direction: its corner nearest the centre then lies on
  // the circle of `radius`.
  const QPointF unit = (PointAt(1, squareAngle, orientation) - centre) / ringWidth;
  const double half = std::abs(unit.x()) * label.width() / 2 + std::abs(unit.y()) * label.height() / 2;
  return centre + unit * (radius + half);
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

void PaintWheel(QPainter& painter, const QRectF& area, const WheelPicture& picture, const QRectF& visible) {
  const WheelLayout layout = WheelLayout::In(area, picture);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const CellFonts fonts(std::clamp(static_cast<int>(layout.ringWidth * 0.3), kLegibleTextPixels, 14));
  painter.setFont(fonts.Of(fonts.Largest()));
  const CellFonts* texts = layout.ringWidth >= kSmallestTextRing ? &fonts : nullptr;
  // The centre disc, then each ring's sectors.
  const double disc = layout.ringWidth / 2;
  if (AnnulusMeets(layout.centre, 0, disc, visible)) {
    if (const std::optional<WheelCellLook> centre = picture.lookOf(1, texts != nullptr)) {
      painter.setPen(QPen(picture.lines, 0.5));
      painter.setBrush(centre->background);
      painter.drawEllipse(CircleRect(layout.centre, disc));
      if (texts) PaintCellText(painter, fonts, layout.centre, *centre, layout.ringWidth, layout.ringWidth);
      if (centre->frame) {
        painter.setPen(QPen(centre->frame->colour, centre->frame->width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(CircleRect(layout.centre, disc));
      }
    }
  }
  for (std::int64_t ring = 1; ring <= picture.rings; ++ring) PaintRing(painter, layout, picture, ring, visible, texts);
  painter.setPen(QPen(picture.armColour, 2));
  for (const double angle : picture.armAngles) {
    painter.drawLine(layout.centre, layout.PointAt(static_cast<double>(picture.rings) + 0.5, angle, picture.orientation));
  }
  PaintScale(painter, layout, picture);
  if (picture.dateRing) PaintDateRing(painter, layout, picture);
  if (!picture.bodies.empty()) PaintPlanetRing(painter, layout, picture);
  painter.restore();
}
