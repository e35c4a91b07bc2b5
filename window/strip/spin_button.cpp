#include "strip/spin_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);  // a click gives it the keys too
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
}

void SpinButton::Repeat() {
  // A modal window (an error report) takes the mouse: its release never comes here.
  if (QApplication::activeModalWidget()) {
    StopRepeating();
    return;
  }
  repeat_.start(kRepeatInterval);
  Step(pressed_);
}

SpinButton::Half SpinButton::HalfAt(QPoint point) const {
  if (!rect().contains(point)) return Half::None;
  return point.y() < height() / 2 ? Half::Up : Half::Down;
}

void SpinButton::Step(Half half) {
  if (half == Half::Up) emit UpClick();
  if (half == Half::Down) emit DownClick();
}

void SpinButton::StopRepeating() {
  repeat_.stop();
  keyHeld_ = false;
  if (pressed_ != Half::None) {
    pressed_ = Half::None;
    update();
  }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = HalfAt(event->position().toPoint());
  if (pressed_ == Half::None) return;
  repeat_.start(kFirstRepeat);
  update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ == Half::None) return;
  const Half released = pressed_;
  StopRepeating();
  if (HalfAt(event->position().toPoint()) == released) Step(released);
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
  const Half half = event->key() == Qt::Key_Up ? Half::Up : event->key() == Qt::Key_Down ? Half::Down : Half::None;
  if (half == Half::None || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (event->isAutoRepeat() && !keyHeld_) return;
  keyHeld_ = true;
  Step(half);
}

void SpinButton::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) keyHeld_ = false;
  QWidget::keyReleaseEvent(event);
}

void SpinButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) StopRepeating();
  QWidget::changeEvent(event);
}

void SpinButton::hideEvent(QHideEvent* event) {
  StopRepeating();
  QWidget::hideEvent(event);
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int half = height() / 2;
  const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  for (int i = 0; i < 2; ++i) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = halves[i];
    const bool down = pressed_ == (i == 0 ? Half::Up : Half::Down);
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // The glyph: a 9 x 6 box holding a black triangle, rows 1, 3, 5, 7 and 9 pixels wide.
    const QPoint centre = halves[i].center() + (down ? QPoint(1, 1) : QPoint(0, 0));
    const QPoint box(centre.x() - 4, centre.y() - 2);
    for (int row = 0; row < 5; ++row) {
      const int width = i == 0 ? 2 * row + 1 : 9 - 2 * row;
      painter.fillRect(box.x() + (9 - width) / 2, box.y() + row, width, 1, Qt::black);
    }
  }
}
