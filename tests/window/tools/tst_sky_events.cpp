// Tools > Aspects and stations: the aspects and stations of a span found on a thread of their own, the
// rows as velmora-cli writes them, a chosen row framing its day's cell, refusals as one
// box, and a search stopped or replaced.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "dialogs/sky_events_dialog.h"
#include "module/cell_frames.h"
#include "main/main_window.h"
#include "window_fixture.h"

class TestSkyEvents : public WindowFixture {
  Q_OBJECT

 private:
  // Tools > Aspects and stations, with the span, the bodies named (the others unticked) and the aspects.
  SkyEventsDialog* Aspects(const QString& from, const QString& to, const QStringList& bodies, const QString& aspects) {
    form->Action(Command::SkyEvents)->trigger();
    SkyEventsDialog* dialog = form->Module<ToolsModule>().SkyEvents();
    dialog->SetSpan(from, to);
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
      if (box->text() != "He&liocentric") box->setChecked(bodies.contains(box->text()));
    }
    dialog->findChild<QLineEdit*>("aspects")->setText(aspects);
    return dialog;
  }
  static void Find(SkyEventsDialog* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("find"), Qt::LeftButton); }
  // Find, and the wait for the table.
  static bool FindAndWait(SkyEventsDialog* dialog) {
    QSignalSpy found(dialog, &SkyEventsDialog::Found);
    Find(dialog);
    return found.wait(20000);
  }

 private slots:
  void init() { OpenWindowOnNineSquare(); }
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  // The great conjunction of 21 December 2020 (18:20 UT), and Mercury's station of 30
  // January 2021, as the command line lists them; the row chosen frames its day's cell.
  void theConjunctionAndAStationAreFoundAndChosen() {
    Edit(Control::FirstDateEdit)->setText("2020.1201");
    Click(Control::DatesButton);
    SkyEventsDialog* dialog = Aspects("2020.1201", "2021.0215", {"Mercury", "Jupiter", "Saturn"}, "0");
    QVERIFY(FindAndWait(dialog));
    QVERIFY(!dialog->Finding());
    const QStringList rows = dialog->TableText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.front(), QString("date\ttime\tbody\twith\taspect"));
    QVERIFY2(rows.contains("2020.1221\t18:21\tJupiter\tSaturn\t0") || rows.contains("2020.1221\t18:20\tJupiter\tSaturn\t0"),
             qPrintable(rows.join('\n')));
    const auto station = std::ranges::find_if(rows, [](const QString& row) { return row.endsWith("\tMercury\t-\tR"); });
    QVERIFY(station != rows.end());
    QVERIFY2(station->startsWith("2021.0130\t"), qPrintable(*station));
    QCOMPARE(dialog->windowTitle(), QString("Aspects from 2020.1201 to 2021.0215"));
    // Chosen, the conjunction's row frames the cell of 21 December.
    const auto conjunction = std::ranges::find_if(dialog->Events(), [](const velmora::SkyEvent& event) {
      return event.other == velmora::Body::Saturn && event.body == velmora::Body::Jupiter;
    });
    dialog->Table()->selectRow(static_cast<int>(conjunction - dialog->Events().begin()));
    const GridCell cell = *form->Document().CellOfSpiralNumber(21);
    QCOMPARE(Cell(cell.col, cell.row), QString("122120"));
    QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(21, false)->frame->colour, kOverlayFrame.colour);
    QCOMPARE(dialog->Note(), QString());
    // On a square of numbers a row frames nothing and says nothing.
    Start();
    dialog->Table()->selectRow(0);
    QCOMPARE(dialog->Note(), QString());
  }

  // Seen from the Sun only the planets are asked for, and none turns.
  void fromTheSunThePlanetsNeverTurn() {
    SkyEventsDialog* dialog = Aspects("2024.0101", "2025.0101", {"Sun", "Moon", "Mercury", "Venus", "Node"}, "90");
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
      if (box->text() == "He&liocentric") box->setChecked(true);
    }
    QVERIFY(FindAndWait(dialog));
    QVERIFY(!dialog->Events().empty());
    for (const velmora::SkyEvent& event : dialog->Events()) {
      QVERIFY(event.other);
      QCOMPARE(event.body, velmora::Body::Mercury);
      QCOMPARE(*event.other, velmora::Body::Venus);
    }
    QCOMPARE(TakeReports(), QStringList());
  }

  // Ticked, the ingresses stand among the events in time order; seen from the Sun there
  // are none to ask for.
  void ingressesIntoTheSignsAreListedWhenAskedFor() {
    SkyEventsDialog* dialog = Aspects("2024.0801", "2024.0901", {"Sun", "Mercury"}, "0");
    auto* ingresses = dialog->findChild<QCheckBox*>("ingresses");
    ingresses->setChecked(true);
    QVERIFY(FindAndWait(dialog));
    QCOMPARE(dialog->TableText(), QString("date\ttime\tbody\twith\taspect\n"
                                          "2024.0805\t04:56\tMercury\t-\tR\n2024.0815\t00:15\tMercury\t-\tLeo\n"
                                          "2024.0819\t01:58\tSun\tMercury\t0\n2024.0822\t14:55\tSun\t-\tVirgo\n"
                                          "2024.0828\t21:14\tMercury\t-\tD\n"));
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      if (box->text() == "He&liocentric") box->setChecked(true);
    QVERIFY(!ingresses->isEnabled());
    QCOMPARE(TakeReports(), QStringList());
  }

  // A field that does not read is one box before any search; a span too long is one box
  // from the search; the table stays as it was.
  void refusalsAreOneBoxAndLeaveTheTable() {
    SkyEventsDialog* dialog = Aspects("2020.1201", "2021.0101", {"Jupiter", "Saturn"}, "0");
    QVERIFY(FindAndWait(dialog));
    const QString table = dialog->TableText();
    struct Refused {
      const char* from;
      const char* to;
      const char* aspects;
      const char* report;
    };
    for (const Refused& refused : {
             Refused{"1582.1010", "2021.0101", "0", "'1582.1010' is not a valid date."},
             Refused{"2021.0101", "2020.0101", "0", "The span is empty: To must come after From."},
             Refused{"2020.0101", "2021.0101", "400", "'400' is not an aspect: it runs from 0 to 360 degrees, with at most 9 decimals."},
         }) {
      dialog->SetSpan(refused.from, refused.to);
      dialog->findChild<QLineEdit*>("aspects")->setText(refused.aspects);
      Find(dialog);
      QVERIFY(!dialog->Finding());
      QCOMPARE(TakeReports(), QStringList{refused.report});
    }
    dialog->SetSpan("1800.0101", "2020.0101");
    dialog->findChild<QLineEdit*>("aspects")->setText("0");
    Find(dialog);
    QTRY_VERIFY(!dialog->Finding());
    QCOMPARE(TakeReports(),
             QStringList{"The span is longer than 200 years: a longer search would take minutes; ask for a shorter one."});
    QCOMPARE(dialog->TableText(), table);
  }

  // Stop ends a long search at once, the table left as it was; Find again replaces one
  // under way, and only the new one fills the table.
  void aSearchIsStoppedOrReplaced() {
    SkyEventsDialog* dialog = Aspects("1900.0101", "2090.0101", {"Sun", "Moon", "Mercury", "Venus", "Mars"}, "0,90,180");
    QSignalSpy found(dialog, &SkyEventsDialog::Found);
    Find(dialog);
    QVERIFY(dialog->Finding());
    QElapsedTimer stopping;
    stopping.start();
    QTest::mouseClick(dialog->findChild<QPushButton*>("stop"), Qt::LeftButton);
    QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
    QVERIFY(!dialog->Finding());
    QVERIFY(!found.wait(300));
    QVERIFY(dialog->Events().empty());
    Find(dialog);
    dialog->SetSpan("2020.1201", "2021.0101");
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) box->setChecked(box->text() == "Jupiter" || box->text() == "Saturn");
    QVERIFY(FindAndWait(dialog));
    QCOMPARE(found.count(), 1);
    QVERIFY(std::ranges::all_of(dialog->Events(), [](const velmora::SkyEvent& event) {
      return event.body == velmora::Body::Jupiter || event.body == velmora::Body::Saturn;
    }));
  }
};

VELMORA_WINDOW_TEST_MAIN(TestSkyEvents)
#include "tst_sky_events.moc"
