// The application object's reports: queued, one box at a time, identical ones merged,
// and a failing handler reported at our own edge of Qt's event code.

#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "main/application.h"
#include "engine/error.h"
#include "support/handler_guard.h"
#include "window_fixture.h"

class TestApplication : public QObject {
  Q_OBJECT

 private slots:
  void reportsWaitTheirTurnAndNoBoxOpensInsideAnother() {
    QStringList shown;
    int open = 0;
    int mostOpen = 0;
    Application* app = Application::Instance();
    // A box that stays open for a while, running its own event loop as a modal box does;
    // more reports arrive while the first is open.
    app->SetReporter([&](const QString&, const QString& text) {
      mostOpen = std::max(mostOpen, ++open);
      shown.append(text);
      if (shown.size() == 1) {
        app->ReportError("Square size 10005 is too large: the largest is 10001");
        app->ReportError("Square size 10003 is too large: the largest is 10001");  // the one on screen
        app->ReportError("Square size 10005 is too large: the largest is 10001");  // waiting already
      }
      QEventLoop loop;
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
      loop.exec();
      --open;
    });
    app->ReportError("Square size 10003 is too large: the largest is 10001");
    QTRY_COMPARE(shown.size(), 2);
    QTest::qWait(100);
    QCOMPARE(shown, (QStringList{"Square size 10003 is too large: the largest is 10001.",
                                 "Square size 10005 is too large: the largest is 10001."}));
    QCOMPARE(mostOpen, 1);
  }

  void aFailingHandlerIsReportedAndEnds() {
    QStringList shown;
    Application::Instance()->SetReporter([&](const QString&, const QString& text) { shown.append(text); });
    bool ranOn = false;
    QVERIFY(!RunHandler([&] {
      throw velmora::Error("'abc' is not a valid integer value");
      ranOn = true;
    }));
    QVERIFY(!RunHandler([] { throw std::bad_alloc(); }));
    QVERIFY(RunHandler([] {}));
    QTRY_COMPARE(shown, (QStringList{"'abc' is not a valid integer value.", "Out of memory."}));
    QVERIFY(!ranOn);
  }

  // A report of a 5,000-character value: the box stays within the screen, its middle
  // elided, the whole report under "Show Details...". A short one shows whole.
  void aLongReportStaysWithinTheScreen() {
    const QString text = "'" + QString(5000, u'7') + "' is not a valid integer value.";
    QString label;
    QString details;
    QRect box;
    QTimer::singleShot(0, [&] {
      auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(modal);
      box = modal->frameGeometry();
      label = modal->text();
      details = modal->detailedText();
      modal->close();
    });
    Application::ShowMessageBox("velmora", text);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(box.width() <= screen.width() && box.height() <= screen.height());
    label.remove(QChar(0x200B));  // the break opportunities, which show nothing
    QCOMPARE(label, text.first(200) + " \u2026 " + text.last(200));
    QCOMPARE(details, text);

    const QString shortText = "'" + QString(300, u'7') + "' is not a valid integer value.";
    QTimer::singleShot(0, [&] {
      auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(modal);
      label = modal->text().remove(QChar(0x200B));
      details = modal->detailedText();
      modal->close();
    });
    Application::ShowMessageBox("velmora", shortText);
    QCOMPARE(label, shortText);
    QVERIFY(details.isEmpty());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestApplication)
#include "tst_application.moc"
