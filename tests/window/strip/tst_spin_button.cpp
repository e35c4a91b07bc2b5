// The spin button: one step per release over a half, and auto-repeat while held.

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "strip/spin_button.h"
#include "window_fixture.h"

// Drives a shown SpinButton with synthetic mouse and key events and counts the UpClick and
// DownClick signals it answers with. A fresh button is made before each test, so a hold or a
// stopped repeat can't reach the next one. The events are delivered at once, but repeats need a
// running event loop, so the timing tests wait with qWait around the 400 ms delay.
class TestSpinButton : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<SpinButton> spin;
  // With init's height of 33 the middle is near 16, so y = 5 falls in the upper half and y = 28 in
  // the lower.
  const QPoint up{10, 5};
  const QPoint down{10, 28};

 private slots:
  void init() {
    spin = std::make_unique<SpinButton>();
    spin->resize(20, 33);
    spin->show();
    QVERIFY(QTest::qWaitForWindowExposed(spin.get()));
  }

  void aClickStepsItsHalfOnce() {
    QSignalSpy ups(spin.get(), &SpinButton::UpClick);
    QSignalSpy downs(spin.get(), &SpinButton::DownClick);
    QTest::mouseClick(spin.get(), Qt::LeftButton, {}, up);
    QTest::mouseClick(spin.get(), Qt::LeftButton, {}, down);
    QTest::mouseClick(spin.get(), Qt::LeftButton, {}, down);
    QCOMPARE(ups.count(), 1);
    QCOMPARE(downs.count(), 2);
  }

  void aReleaseAwayFromThePressedHalfDoesNotStep() {
    QSignalSpy ups(spin.get(), &SpinButton::UpClick);
    QSignalSpy downs(spin.get(), &SpinButton::DownClick);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, up);
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, down);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, down);
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(ups.count() + downs.count(), 0);
  }

  void holdingRepeatsAfter400AndThenEvery100Milliseconds() {
    std::vector<qint64> steps;
    QElapsedTimer clock;
    connect(spin.get(), &SpinButton::UpClick, this, [&] { steps.push_back(clock.elapsed()); });
    // Started before the press, so no reading is shorter than the time since the press; the 400 ms
    // check below relies on it.
    clock.start();
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, up);
    QTest::qWait(300);
    QVERIFY(steps.empty());  // timers never fire early
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 5000);
    // Taken before the release, to tell its step from the repeats: if 3 here, then 4 after it, and
    // still 4 after 250 ms, time for two more repeats.
    const std::size_t held = steps.size();
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, up);
    QCOMPARE(steps.size(), held + 1);  // the release steps once more
    QVERIFY(steps[0] >= 400);
    for (std::size_t i = 1; i < held; ++i) QVERIFY2(steps[i] - steps[i - 1] >= 99, "repeats come every 100 ms");
    QTest::qWait(250);
    QCOMPARE(steps.size(), held + 1);  // and then nothing
  }

  void aFailedStepEndsTheRepeatAndTheReleaseDoesNotStep() {
    int steps = 0;
    connect(spin.get(), &SpinButton::UpClick, this, [&] {
      ++steps;
      spin->StopRepeating();  // as the window does when the step's handler fails
    });
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, up);
    // Long enough for repeats at 400, 500, 600 ms and on, had the first step not stopped them.
    QTest::qWait(900);
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, up);
    QCOMPARE(steps, 1);
  }

  void aModalWindowEndsTheRepeat() {
    QSignalSpy ups(spin.get(), &SpinButton::UpClick);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, up);
    QDialog box;  // an error report, say: it takes the mouse and its release
    box.setModal(true);
    // show() returns at once where exec() would block, so the wait below passes 400 ms with the
    // button never released.
    box.show();
    QTest::qWait(700);
    QCOMPARE(ups.count(), 0);
    box.close();
    QTest::qWait(300);
    QCOMPARE(ups.count(), 0);
  }

  void upAndDownKeysStepAndFollowTheKeyRepeat() {
    QSignalSpy ups(spin.get(), &SpinButton::UpClick);
    QSignalSpy downs(spin.get(), &SpinButton::DownClick);
    // Sets the auto-repeat flag by hand to imitate a held key; sendEvent delivers at once, so the
    // counts need no wait.
    const auto key = [&](QEvent::Type type, int code, bool autoRepeat) {
      QKeyEvent event(type, code, Qt::NoModifier, QString(), autoRepeat);
      QApplication::sendEvent(spin.get(), &event);
    };
    key(QEvent::KeyPress, Qt::Key_Up, false);
    key(QEvent::KeyPress, Qt::Key_Up, true);
    key(QEvent::KeyPress, Qt::Key_Up, true);
    key(QEvent::KeyRelease, Qt::Key_Up, false);
    key(QEvent::KeyPress, Qt::Key_Down, false);
    QCOMPARE(ups.count(), 3);
    QCOMPARE(downs.count(), 1);
    spin->StopRepeating();  // a failed step: the held key steps no more
    key(QEvent::KeyPress, Qt::Key_Down, true);
    QCOMPARE(downs.count(), 1);
    key(QEvent::KeyRelease, Qt::Key_Down, false);
    key(QEvent::KeyPress, Qt::Key_Down, false);  // pressed anew
    QCOMPARE(downs.count(), 2);
    key(QEvent::KeyPress, Qt::Key_Left, false);
    QCOMPARE(ups.count() + downs.count(), 5);
  }

  void repeatingStopsWhenHidden() {
    QSignalSpy downs(spin.get(), &SpinButton::DownClick);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, down);
    spin->hide();
    // Past 400 ms, when the first repeat would have come.
    QTest::qWait(600);
    QCOMPARE(downs.count(), 0);
  }
};

// The moc include must follow, since the Q_OBJECT class is defined in this .cpp.
VELMORA_WINDOW_TEST_MAIN(TestSpinButton)
#include "tst_spin_button.moc"
