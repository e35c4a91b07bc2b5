// The spin button: one step per release over a half, and auto-repeat while held.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "spin_button.h"
#include "window_test_main.h"

// Presses, holds and releases the mouse on a small spin button and counts its UpClick and
// DownClick signals. A step is sent on release over the half that was pressed, and by a timer
// while the button is held, so a long press gives the repeats and one step more. Each test has a
// button of its own, shown before any event is sent.
class TestSpinButton : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<SpinButton> spin;
  // The button is 33 high, so row 5 lies in the upper half and row 28 in the lower.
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
    // This release falls outside the button altogether; the one above fell on its other half.
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(ups.count() + downs.count(), 0);
  }

  void holdingRepeatsAfter400AndThenEvery100Milliseconds() {
    std::vector<qint64> steps;
    QElapsedTimer clock;
    connect(spin.get(), &SpinButton::UpClick, this, [&] { steps.push_back(clock.elapsed()); });
    clock.start();
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, up);
    QTest::qWait(300);
    QVERIFY(steps.empty());  // timers never fire early
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 5000);
    // Counted before the release, which adds its own step at once.
    const std::size_t held = steps.size();
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, up);
    QCOMPARE(steps.size(), held + 1);  // the release steps once more
    QVERIFY(steps[0] >= 400);
    // The clock gives whole milliseconds, so a gap of 100 can read as 99.
    for (std::size_t i = 1; i < held; ++i) QVERIFY2(steps[i] - steps[i - 1] >= 99, "repeats come every 100 ms");
    QTest::qWait(250);
    QCOMPARE(steps.size(), held + 1);  // and then nothing
  }

  void repeatingStopsWhenHidden() {
    QSignalSpy downs(spin.get(), &SpinButton::DownClick);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, down);
    spin->hide();
    // Longer than the 400 ms before the first repeat, so a timer still running would have stepped
    // by now.
    QTest::qWait(600);
    QCOMPARE(downs.count(), 0);
  }
};

VELMORA_WINDOW_TEST_MAIN(TestSpinButton)
#include "tst_spin_button.moc"
