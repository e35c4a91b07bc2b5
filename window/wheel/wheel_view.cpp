#include "wheel_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>
#include <numbers>

#include "sun.h"

WheelView::WheelView(WheelClient& client, QWidget* parent) : QWidget(parent), client_(client) {
  setMinimumSize(200, 200);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void WheelView::SetRings(std::int64_t rings) {
  rings_ = rings;
  update();
}

void WheelView::SetOrientation(velmora::WheelOrientation orientation) {
  orientation_ = orientation;
  update();
}

void WheelView::SetDateRing(std::optional<int> year, double offset) {
  // Worked out once for the year: 360 searches for the Sun's degrees.
  if (year != dateRingYear_) dateRing_ = year ? std::optional(velmora::SunDegreeDays(*year)) : std::nullopt;
  dateRingYear_ = year;
  dateRingOffset_ = offset;
  update();
}

WheelPicture WheelView::Picture() const {
  WheelPicture picture;
  picture.rings = rings_;
  picture.orientation = orientation_;
  picture.scale = palette().color(QPalette::WindowText);
  picture.lookOf = [this](std::uint64_t number) { return client_.WheelLookOf(number); };
  picture.dateRing = dateRing_;
  for (const velmora::TurnedFigure& turned : TurnedFigures()) {
    for (const double angle : velmora::ArmAngles(turned.figure, turned.turn)) picture.armAngles.push_back(angle);
  }
  picture.dateRingOffset = dateRingOffset_;
  return picture;
}

std::optional<std::uint64_t> WheelView::NumberAt(QPointF point) const {
  const WheelLayout layout = WheelLayout::In(QRectF(rect()), Picture());
  const std::optional<std::uint64_t> number = layout.NumberAt(point, rings_, orientation_);
  if (!number || !client_.WheelLookOf(*number)) return std::nullopt;
  return number;
}

void WheelView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintWheel(painter, QRectF(rect()), Picture());
}

void WheelView::SetTurn(velmora::ArmFigure figure, std::optional<double> turn) {
  turns_[static_cast<std::size_t>(figure)] = turn;
  update();
  emit ArmsTurned();
}

std::vector<velmora::TurnedFigure> WheelView::TurnedFigures() const {
  std::vector<velmora::TurnedFigure> figures;
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    if (const std::optional<double> turn = TurnOf(figure)) figures.push_back({figure, *turn});
  }
  return figures;
}

double WheelView::SquareAngleOf(QPointF point) const {
  const QPointF centre = QRectF(rect()).center();
  const double screen = std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
  return velmora::SquareAngleAt(screen, orientation_);
}

void WheelView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // On an arm (within 5 pixels of its line), the drag turns the arm's figure.
  const WheelLayout layout = WheelLayout::In(QRectF(rect()), Picture());
  const QPointF offset = event->position() - layout.centre;
  const double radius = std::hypot(offset.x(), offset.y());
  if (radius > layout.ringWidth && radius <= (static_cast<double>(rings_) + 0.5) * layout.ringWidth) {
    const double pointer = SquareAngleOf(event->position());
    for (const velmora::TurnedFigure& turned : TurnedFigures()) {
      for (const double angle : velmora::ArmAngles(turned.figure, turned.turn)) {
        const double apart = std::remainder(pointer - angle, 360.0) * std::numbers::pi / 180;
        if (std::abs(apart) < std::numbers::pi / 2 && radius * std::abs(std::sin(apart)) <= 5) {
          dragged_ = turned.figure;
          grabOffset_ = turned.turn - pointer;
          return;
        }
      }
    }
  }
  if (const std::optional<std::uint64_t> number = NumberAt(event->position())) client_.WheelCellClicked(*number);
}

void WheelView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragged_) return;
  double turn = SquareAngleOf(event->position()) + grabOffset_;
  if (!(event->modifiers() & Qt::ShiftModifier)) {
    // The figure's first arm onto the nearest cell of the outermost ring.
    const double first = velmora::ArmAngles(*dragged_, 0).front();
    turn = velmora::SnapToRing(first + turn, rings_) - first;
  }
  turn = std::fmod(turn + 360.0, 360.0);
  if (turn != TurnOf(*dragged_)) SetTurn(*dragged_, turn);
}

void WheelView::mouseReleaseEvent(QMouseEvent* /*event*/) { dragged_.reset(); }

bool WheelView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const std::optional<std::uint64_t> number = NumberAt(help->pos());
  if (number) {
    QToolTip::showText(help->globalPos(), client_.WheelToolTipOf(*number), this);
  } else {
    QToolTip::hideText();
  }
  return true;
}
