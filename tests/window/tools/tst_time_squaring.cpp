// Time in the window: Dates in trading days (Tools > Trading days), the day count's
// trading days, the squaring window and the Sun in the cell inspector.

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "main/main_window.h"
#include "dialogs/sky_events_dialog.h"
#include "dialogs/squaring_dialog.h"
#include "dialogs/trading_days_dialog.h"
#include "window_fixture.h"

// Drives the main window and its tool windows through their own fields, buttons and actions, then
// reads back cell texts, tool tips, tables and reports. The trading days live in the document: a
// test sets them there, and the Dates button, the day count's tool tip and the squaring window all
// take them from it. The fixture's window is opened before each test, and a report left untaken
// fails the test, so one that provokes a box must take it with TakeReports. The squaring tests
// open their window first and then fill it in through Compute.
class TestTimeSquaring : public WindowFixture {
  Q_OBJECT

 private:
  // The number must lie in the square, as the cell found for it is dereferenced without a check.
  QString CellOf(std::uint64_t number) const {
    const GridCell cell = *form->Document().CellOfSpiralNumber(number);
    return Cell(cell.col, cell.row);
  }
  // The market's calendar alone, with no holidays added and no holiday file named.
  static TradingDaysTexts UsEquities() { return {"us-equities", {}, {}}; }
  // Tools > Squaring, filled in and computed.
  // Opens the squaring window, types its fields as the user does and computes.
  SquaringDialog* Squaring(const QString& price, const QString& date, int horizon, const QString& calendar,
                           const QString& orb, std::initializer_list<int> aspects) {
    form->Action(Command::Squaring)->trigger();
    return Compute(price, date, horizon, calendar, orb, aspects);
  }
  // The same in the window as it is open.
  SquaringDialog* Compute(const QString& price, const QString& date, int horizon, const QString& calendar,
                          const QString& orb, std::initializer_list<int> aspects) {
    // The dialog must have been opened before: Squaring triggers the action first, and a later
    // Compute reuses the same dialog with its table.
    SquaringDialog* dialog = form->Module<ToolsModule>().Squaring();
    dialog->findChild<QLineEdit*>("pivotPrice")->setText(price);
    dialog->findChild<QLineEdit*>("pivotDate")->setText(date);
    auto* calendars = dialog->findChild<QComboBox*>();
    // The calendar is found by the item's data, such as "degrees:Mercury", not by its caption. An
    // unknown name gives index -1, which leaves nothing chosen.
    calendars->setCurrentIndex(calendars->findData(calendar));
    dialog->findChild<QSpinBox*>()->setValue(horizon);
    dialog->findChild<QLineEdit*>("orb")->setText(orb);
    // Each box is set one way or the other, so ticks from an earlier call do not linger and an
    // empty list unticks them all. The caption is the aspect's number.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
      box->setChecked(std::ranges::find(aspects, box->text().toInt()) != aspects.end());
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>("compute"), Qt::LeftButton);
    return dialog;
  }

 private slots:
  void init() { OpenWindowOnNineSquare(); }
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  void datesStepsByTradingDaysAndComesBackWithTheWorkspace() {
    form->Document().SetTradingDays(UsEquities());
    Edit(Control::FirstDateEdit)->setText("2024.0112");
    Click(Control::DatesButton);
    // Number 1 holds the first date itself and number n the day n - 1 steps on, written month,
    // day, year.
    QCOMPARE(CellOf(1), "011224");
    QCOMPARE(CellOf(2), "011624");  // Monday 15 January: Martin Luther King Jr. Day
    // The eight steps are 16, 17, 18, 19, 22, 23, 24 and 25 January: two weekends and the holiday
    // on the 15th are passed over.
    QCOMPARE(CellOf(9), "012524");  // the 8th trading day after the 12th
    QVERIFY(ToolTipAt(*form->Document().CellOfSpiralNumber(2)).contains("Date: 2024.0116\nSun's longitude: "));

    QTemporaryDir dir;
    const QString path = dir.filePath("trading.velmora");
    form->SaveWorkspace(path);
    const Workspace saved = form->CurrentWorkspace();
    // Opened anew, so that the trading days and cells compared below have to come from the file.
    OpenWindow(false);
    form->OpenWorkspace(path);
    QCOMPARE(form->CurrentWorkspace(), saved);
    QCOMPARE(CellOf(2), "011624");
    QCOMPARE(form->Document().TradingDaysSet(), std::optional(UsEquities()));
  }

  void aDatesThatCannotStepGivesOneBoxAndChangesNothing() {
    form->Document().SetTradingDays(UsEquities());
    Edit(Control::FirstDateEdit)->setText("2024.0112");
    Click(Control::DatesButton);
    // Taken after a Dates press that worked, so that each refusal below can be seen to leave the
    // cells as they were.
    const QString before = CellOf(2);
    CheckBox(Control::WeeksBox)->setChecked(true);
    Click(Control::DatesButton);
    QCOMPARE(TakeReports(), QStringList{"Dates in trading days steps one trading day a number: it does not go with Weeks."});
    // Back to Days, so that what is refused next is the date and not the step.
    CheckBox(Control::DaysBox)->setChecked(true);
    // The first date is real but lies before 1971, where the us-equities calendar begins; the
    // second is no date at all, as February 2024 has 29 days.
    for (const char* bad : {"1970.1230", "2024.0230"}) {
      Edit(Control::FirstDateEdit)->setText(bad);
      Click(Control::DatesButton);
      QCOMPARE(TakeReports().size(), 1);
      QCOMPARE(CellOf(2), before);
    }
  }

  // The 2024 count of the market's trading days is published: 252.
  void theDayCountsToolTipAddsTheTradingDays() {
    Edit(Control::FirstDateEdit)->setText("2023.1231");
    Edit(Control::SecondDateEdit)->setText("2024.1231");
    Start();
    // Set after Start: the tool tip has to follow a change of the trading days with no further
    // press.
    form->Document().SetTradingDays(UsEquities());
    QCOMPARE(Label(Control::DayCountLabel)->toolTip(),
             "Calendar days from the 1st date to the 2nd: 366\nTrading days (us-equities): 252");
    // 31 December 2023 is a Sunday, so the weekdays counted are those of 2024: 52 weeks give 260,
    // and the Monday and Tuesday left over make 262. The market's 10 holidays, all on weekdays
    // that year, bring it down to 252.
    form->Document().SetTradingDays(std::nullopt);
    QVERIFY(Label(Control::DayCountLabel)->toolTip().endsWith("Trading days (weekdays): 262"));
  }

  void aHolidayFileThatIsNotOneChangesNothing() {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.txt");
    const QString bad = dir.filePath("bad.txt");
    {
      // The inner block closes the file, which writes its buffer out before the dialog reads it.
      QFile file(good);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("# closed\n2024-01-16\n");
    }
    {
      QFile file(bad);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The first line is a good date and the second has month 13. The file must be refused whole:
      // neither its first line nor its name may replace what good.txt gave.
      file.write("2024-01-16\n2024-13-01\n");
    }
    TradingDaysDialog dialog(UsEquities(), form.get());
    dialog.ReadHolidays(good);
    dialog.ReadHolidays(bad);
    QCOMPARE(TakeReports(), QStringList{"Line 2 of bad.txt, '2024-13-01', is not a date such as 2024-03-04 or 2024.0304."});
    dialog.ReadHolidays(dir.filePath("missing.txt"));
    QCOMPARE(TakeReports().size(), 1);
    const TradingDaysTexts kept = *dialog.Days();
    QCOMPARE(kept.holidays, QStringList{"2024-01-16"});
    // The file's name is kept without its folder.
    QCOMPARE(kept.holidayFile, "good.txt");
    form->Document().SetTradingDays(kept);
    Edit(Control::FirstDateEdit)->setText("2024.0112");
    Click(Control::DatesButton);
    // From Friday the 12th the step passes the weekend, the market's holiday on the 15th and the
    // file's on the 16th: the file adds to the calendar and does not replace it.
    QCOMPARE(CellOf(2), "011724");  // the 16th closed too
  }

  void theSquaringTableFramesItsRowsCells() {
    // 100 stands at 126 degrees; in trading days, count 19 falls on 30 January.
    SquaringDialog* dialog = Squaring("100", "2024.0102", 20, "us-equities", "9", {45, 90});
    // Aspects are measured one way round from the price, and the orb includes its edge. Count 6
    // stands at 180 degrees, 54 on from 126, which is 45 + 9; count 7 at 225 is 99 on, which is 90
    // + 9. Count 3 at 45 degrees is 279 on, so it is no 90 although it lies 81 away the short way.
    QCOMPARE(dialog->TableText(),
             "date\tcount\tring\tangle\taspect\n2024.0110\t6\t1\t180\t45\n2024.0111\t7\t1\t225\t90\n"
             "2024.0130\t19\t2\t180\t45\n");
    // Noted before a row is chosen: choosing one frames a cell but must not move the grid's
    // current cell.
    const GridCell current = Grid().CurrentCell();
    dialog->Table()->selectRow(2);
    QCOMPARE(form->Document().CurrentOverlay().chosenLevel, std::optional<std::uint64_t>(19));
    QCOMPARE(Grid().CurrentCell(), current);

    // On a square of dates from the pivot, the cell that holds the date: number 29.
    Edit(Control::FirstDateEdit)->setText("2024.0102");
    // No trading days are set here, so the square steps by calendar days, and the table below is
    // computed on the same calendar.
    Click(Control::DatesButton);
    dialog = Squaring("100", "2024.0102", 60, "calendar", "9", {45, 90});
    QVERIFY(!dialog->Rows().empty());
    dialog->Table()->selectRow(0);
    const velmora::SquaringRow& first = dialog->Rows().front();
    // Number 1 holds the pivot date itself, so the date n days on stands at number n + 1. On the
    // plain square above, the count was the number framed.
    QCOMPARE(form->Document().CurrentOverlay().chosenLevel, std::optional<std::uint64_t>(first.count + 1));

    // A date or count past the square is said in the window, and the frame goes.
    dialog = Squaring("100", "2024.0102", 300, "calendar", "0", {0});
    // With orb 0 and aspect 0 a count must stand at exactly 126 degrees. Ring r steps by 45 / r
    // degrees, which meets 126 in rings 5, 10 and so on, so up to 300 there is one row: count 100
    // itself.
    const velmora::SquaringRow last = dialog->Rows().back();
    dialog->Table()->selectRow(static_cast<int>(dialog->Rows().size()) - 1);
    QCOMPARE(dialog->Note(), QString("No cell of the square shows %1.").arg(QString::fromStdString(velmora::DateTextOfDay(last.date))));
    QCOMPARE(form->Document().CurrentOverlay().chosenLevel, std::nullopt);
    // Start puts the spiral's numbers back in place of the dates, so the same row is now looked up
    // by its count and the note changes its wording.
    Start();
    // The row is still selected; without clearing it, selecting it again would be no change and
    // the dialog would not be told.
    dialog->Table()->clearSelection();
    dialog->Table()->selectRow(static_cast<int>(dialog->Rows().size()) - 1);
    QCOMPARE(dialog->Note(), QString("Count %1 lies outside the square.").arg(last.count));
  }

  // Counted in Mercury's degrees, count 10 is the day Mercury has moved 10 degrees from
  // its place at 0h UT of the pivot day, as velmora-cli degrees lists it; Pluto past its
  // series is one box.
  void theSquaringTableCountsABodysDegrees() {
    SquaringDialog* dialog = Squaring("10", "2024.0101", 30, "degrees:Mercury", "0", {0, 90, 180, 270});
    QCOMPARE(dialog->findChild<QSpinBox*>()->suffix(), QString(" degrees"));
    // Price 10 stands at 337.5 degrees in ring 2, whose cells are 22.5 degrees apart, so each
    // aspect of 90 more is 4 counts on: 10, 14, 18, 22. Rings 1 and 3 step by 45 and 15 degrees
    // and hit none of these angles exactly. Count 10 falls 15 days after the pivot, as the counts
    // are degrees and not days.
    QCOMPARE(dialog->TableText(),
             "date\tcount\tring\tangle\taspect\n2024.0116\t10\t2\t337.5\t0\n2024.0119\t14\t2\t67.5\t90\n"
             "2024.0122\t18\t2\t157.5\t180\n2024.0125\t22\t2\t247.5\t270\n");
    // The pivot lies within the series, but Pluto needs years to move 30 degrees, which takes the
    // count past 2099.
    Squaring("10", "2099.0601", 30, "degrees:Pluto", "0", {0});
    QCOMPARE(TakeReports(), QStringList{"Pluto's place is worked out for the years 1885 to 2099 only, the span of its series."});
    Squaring("10", "2024.0101", 30, "calendar", "0", {0});
    QCOMPARE(dialog->findChild<QSpinBox*>()->suffix(), QString(" days"));
  }

  // The squaring window starts from the window's trading days and, on a square of dates,
  // from the current cell's date; it follows a change of the trading days.
  void theSquaringWindowFollowsTheWindow() {
    form->Document().SetTradingDays(UsEquities());
    Edit(Control::FirstDateEdit)->setText("2024.0112");
    Click(Control::DatesButton);
    const GridCell second = *form->Document().CellOfSpiralNumber(2);
    // Selected before the window opens, as the pivot date is taken from the current cell at that
    // moment.
    Grid().Select(second, second, second);
    form->Action(Command::Squaring)->trigger();
    SquaringDialog* dialog = form->Module<ToolsModule>().Squaring();
    QCOMPARE(dialog->findChild<QComboBox*>()->currentData().toString(), "us-equities");
    QCOMPARE(dialog->findChild<QLineEdit*>("pivotDate")->text(), "2024.0116");  // the cell's date, past the holiday
    // The dialog is still open here and has to change its calendar by itself.
    form->Document().SetTradingDays(std::nullopt);
    QCOMPARE(dialog->findChild<QComboBox*>()->currentData().toString(), "calendar");
    dialog->close();
  }

  // With a decimal comma the window's date fields read "2024,0103": the squaring, aspects
  // and planet ring's dates are written and read the same way.
  void theToolsDatesFollowADecimalComma() {
    // The destructor puts the default locale back even when a failed check returns from the test
    // early; the other tests type their dates with a point.
    struct CommaLocale {
      CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
      ~CommaLocale() { QLocale::setDefault(QLocale::c()); }
    } comma;
    // The window that init opened was made before the locale changed, so another is opened under
    // the decimal comma.
    OpenWindow(false);
    Edit(Control::SquareSizeEdit)->setText("9");
    Edit(Control::FirstDateEdit)->setText("2024,0102");
    Edit(Control::SecondDateEdit)->setText("2024,1231");
    Click(Control::DatesButton);
    QCOMPARE(TakeReports(), QStringList());
    const GridCell second = *form->Document().CellOfSpiralNumber(2);
    Grid().Select(second, second, second);
    form->Action(Command::Squaring)->trigger();
    QCOMPARE(form->Module<ToolsModule>().Squaring()->findChild<QLineEdit*>("pivotDate")->text(), QString("2024,0103"));
    form->Module<ToolsModule>().Squaring()->SetPivot("100", "2024,0103");
    form->Module<ToolsModule>().Squaring()->Compute();
    QVERIFY(!form->Module<ToolsModule>().Squaring()->Rows().empty());
    const velmora::SquaringRow& first = form->Module<ToolsModule>().Squaring()->Rows().front();
    // The row's date must be the pivot plus its count in calendar days. DayOfDateText is given the
    // form with a point here, so the expected day does not depend on how the field was read.
    QCOMPARE(first.date, velmora::DayOfDateText("2024.0103") + std::chrono::days{first.count});
    form->Action(Command::SkyEvents)->trigger();
    QCOMPARE(form->Module<ToolsModule>().SkyEvents()->findChild<QLineEdit*>("from")->text(), QString("2024,0103"));
    form->Module<ToolsModule>().SkyEvents()->SetSpan("2020,1201", "2021,0101");
    // The spy is connected before Find, and wait runs the event loop until Found arrives, for at
    // most 20 seconds.
    QSignalSpy found(form->Module<ToolsModule>().SkyEvents(), &SkyEventsDialog::Found);
    form->Module<ToolsModule>().SkyEvents()->Find();
    QVERIFY(found.wait(20000));
    QVERIFY(!form->Module<ToolsModule>().SkyEvents()->Events().empty());
    form->Action(Command::Wheel)->trigger();
    auto* day = form->Module<WheelModule>().Panel()->findChild<QLineEdit*>("planetDay");
    QVERIFY(day->text().contains(','));
    day->setText("2020,1221");
    QTest::keyClick(day, Qt::Key_Return);
    // Return commits the field. The text staying as typed, with no report below, shows that the
    // comma form was read.
    QCOMPARE(day->text(), QString("2020,1221"));
    QCOMPARE(TakeReports(), QStringList());
  }

  void aSquaringThatCannotBeComputedGivesOneBoxAndKeepsTheTable() {
    SquaringDialog* dialog = Squaring("100", "2024.0102", 20, "us-equities", "9", {45, 90});
    const QString table = dialog->TableText();
    // Compute rather than Squaring, to work on the window as it stands with its table. Each call
    // below spoils one input: an orb over 180, a pivot one day before 1971, no aspect ticked.
    Compute("100", "2024.0102", 20, "us-equities", "181", {45, 90});
    QCOMPARE(TakeReports(), QStringList{"'181' is not an orb: it runs from 0 to 180 degrees, with at most 9 decimals."});
    Compute("100", "1970.1231", 20, "us-equities", "9", {45, 90});
    QCOMPARE(TakeReports(), QStringList{"The us-equities calendar begins in 1971: 1970.1231 is earlier."});
    Compute("100", "2024.0102", 20, "us-equities", "9", {});
    QCOMPARE(TakeReports(), QStringList{"Choose at least one aspect."});
    QCOMPARE(dialog->TableText(), table);
  }
};

VELMORA_WINDOW_TEST_MAIN(TestTimeSquaring)
#include "tst_time_squaring.moc"
