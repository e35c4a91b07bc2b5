#include "wheel_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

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

void WheelView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const std::optional<std::uint64_t> number = NumberAt(event->position())) client_.WheelCellClicked(*number);
}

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
