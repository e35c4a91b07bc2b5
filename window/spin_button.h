#pragma once
// An up half over a down half, each with a black 9 x 6 triangle. A half steps once when
// the mouse button is released over it; held down, it also steps after 400 ms and then
// every 100 ms. Repeating stops when the button is released or the window loses the
// focus (an error box opening over it, for instance).

#include <QTimer>
#include <QWidget>
#include <chrono>

class SpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit SpinButton(QWidget* parent = nullptr);

  static constexpr std::chrono::milliseconds kFirstRepeat{400};
  static constexpr std::chrono::milliseconds kRepeatInterval{100};

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class Half { None, Up, Down };
  Half HalfAt(QPoint point) const;
  void Step(Half half);
  void StopRepeating();

  Half pressed_ = Half::None;
  QTimer repeat_;
};
