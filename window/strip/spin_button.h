#pragma once
// An up half over a down half, each with a black 9 x 6 triangle. A half steps once when
// the mouse button is released over it; held down, it also steps after 400 ms and then
// every 100 ms. With the focus, the Up and Down keys step, repeating as the platform
// repeats a held key.
//
// A repeat ends at the release, when a modal window opens or the window loses the focus,
// when the button is hidden, and when the owner calls StopRepeating (after a step that
// failed): so a held button never steps on behind an error report.

#include <QTimer>
#include <QWidget>
#include <chrono>

class SpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit SpinButton(QWidget* parent = nullptr);

  static constexpr std::chrono::milliseconds kFirstRepeat{400};
  static constexpr std::chrono::milliseconds kRepeatInterval{100};

  // Ends the mouse repeat and ignores key repeats until the key is pressed anew; the
  // release that follows does not step.
  void StopRepeating();

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class Half { None, Up, Down };
  Half HalfAt(QPoint point) const;
  void Step(Half half);
  void Repeat();

  Half pressed_ = Half::None;  // the half the mouse holds down
  bool keyHeld_ = false;       // a key press is being repeated
  QTimer repeat_;
};
