#pragma once
// Paints the square as a wheel: the centre disc and rings 1 to R of sectors, each in its
// cell's colours with its text where the text fits, a frame where the cell has one, and
// a degree scale around the outside (a tick every 5 degrees, a label every 45). Only the
// cells in the visible part are asked for and drawn, so a zoomed-in wheel costs what it
// shows.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/cell_style.h"
#include "grid/grid_colours.h"
#include "engine/wheel_geometry.h"

class QPainter;

// How one cell looks on the wheel.
struct WheelCellLook {
  std::string text;  // left empty where the text is not drawn
  QColor background;
  QColor textColour;
  std::optional<CellFrame> frame;
};

// A cell's look from its text (when it is drawn) and the colouring rules' style, over the
// square's own colours where the rules leave a colour to the grid.
WheelCellLook StyledLook(std::optional<std::string_view> text, const velmora::CellStyle& style, const GridColours& own);

// The look of spiral number n, or none for a number outside the square (not drawn), with
// its text when `withText` (the wheel reads texts only where it draws them). Made for one
// paint, so that what every cell's look reads (the fields of the colouring rules) is read
// once.
using WheelLooks = std::function<std::optional<WheelCellLook>(std::uint64_t number, bool withText)>;

struct WheelPicture {
  std::int64_t rings = 12;
  velmora::WheelOrientation orientation;
  QColor lines = Qt::gray;
  QColor scale = Qt::black;
  WheelLooks lookOf;
  // The date ring outside the scale: the day the Sun reaches each degree, the Sun's
  // degree d drawn at the square's angle d + offset.
  std::optional<std::array<std::chrono::sys_days, 360>> dateRing;
  double dateRingOffset = 0;
  // Arms drawn from the centre out past the last ring, at these square angles.
  std::vector<double> armAngles;
  QColor armColour = QColor(0, 90, 255);
};

// The wheel's layout in a square area: its centre and the width of a ring (the centre
// disc has half a ring's radius; the scale takes a ring and a half outside the last
// ring, the date ring as much again).
struct WheelLayout {
  QPointF centre;
  double ringWidth = 0;

  static WheelLayout In(const QRectF& area, const WheelPicture& picture);
  // The wheel's radius counted in rings: its rings, the centre's half ring, the scale and
  // the date ring.
  static double RadiusInRings(const WheelPicture& picture);
  // The spiral number under a point, or none off the rings.
  std::optional<std::uint64_t> NumberAt(QPointF point, std::int64_t rings, velmora::WheelOrientation orientation) const;
  // A point at a radius (in rings) and square angle.
  QPointF PointAt(double radiusInRings, double squareAngle, velmora::WheelOrientation orientation) const;
};

// The smallest ring width at which a cell's text is drawn.
inline constexpr double kSmallestTextRing = 14;
// The narrowest sector (at its middle) drawn with lines round it: in a narrower one the
// lines would cover its colour.
inline constexpr double kNarrowestOutlinedSector = 4;

// The wheel laid out in `area`, drawn where it meets `visible` (both in the painter's
// coordinates).
void PaintWheel(QPainter& painter, const QRectF& area, const WheelPicture& picture, const QRectF& visible);
