// The menu bar and the grid's menu share one set of commands, reachable by keyboard; the
// View menu's cell sizes; the light and dark themes keep every text legible (measured on
// rendered pixels) and leave the square's own colours alone.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>
#include <functional>
#include <QTimer>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include "engine/cell_style.h"
#include "paint/square_colours.h"
#include "support/theme.h"
#include "find/find_dialog.h"

#include "support/settings.h"
#include "window_fixture.h"

namespace {

// Every action of a menu and its submenus.
QList<QAction*> ActionsUnder(const QList<QAction*>& actions) {
  QList<QAction*> all;
  for (QAction* action : actions) {
    all << action;
    if (action->menu()) all << ActionsUnder(action->menu()->actions());
  }
  return all;
}

}  // namespace

class TestMenusAndThemes : public WindowFixture {
  Q_OBJECT

 private:
  // Whether each text of the 9 x 9 square shows whole in its cell.
  bool EveryTextFits() const {
    const QFontMetrics metrics(Grid().font());
    for (std::int32_t row = 0; row < 9; ++row) {
      for (std::int32_t col = 0; col < 9; ++col) {
        if (metrics.horizontalAdvance(Cell(col, row)) + 2 > Grid().DefaultColWidth()) return false;
      }
    }
    return true;
  }

  // View > Fit cells after a relabel, as a test wants it until its end.
  static auto FitsCellsAfterRelabel(bool fits) {
    Settings::SetFitsCellsAfterRelabel(fits);
    return qScopeGuard([] { Settings::SetFitsCellsAfterRelabel(true); });
  }

 private slots:
  void init() { OpenWindow(); }
  void cleanup() {
    form->SetTheme(Theme::System);
    QCoreApplication::processEvents();  // the palette reaches the widgets
    form->setWindowModified(false);
    QVERIFY(TakeReports().isEmpty());
  }

  // Every row of the command table is in a menu, with an accelerator of its own there;
  // no two commands share a shortcut.
  void theMenuBarHasEveryCommandWithItsAccelerator() {
    QStringList titles;
    for (QAction* menu : form->menuBar()->actions()) titles << menu->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}));
    const QList<QAction*> inMenus = ActionsUnder(form->menuBar()->actions());
    QSet<QKeySequence> shortcuts;
    for (const CommandRow& row : form->CommandTable()) {
      QAction* action = form->Action(row.id);
      QVERIFY2(inMenus.contains(action), qPrintable(row.text));
      QVERIFY2(action->text().contains('&'), qPrintable(row.text + " has no accelerator"));
      for (const QKeySequence& key : action->shortcuts()) {
        QVERIFY2(!shortcuts.contains(key), qPrintable(key.toString() + " twice"));
        shortcuts.insert(key);
      }
    }
    // Within a menu no two commands share an accelerator (Alt+F then one key picks one).
    std::function<void(QMenu*)> distinctKeys = [&](QMenu* menu) {
      QSet<QChar> keys;
      for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf('&');
        if (amp < 0 || amp + 1 >= text.size()) continue;
        const QChar key = text[amp + 1].toLower();
        QVERIFY2(!keys.contains(key), qPrintable(menu->title() + ": " + text));
        keys.insert(key);
        if (action->menu()) distinctKeys(action->menu());
      }
    };
    for (QAction* menu : form->menuBar()->actions()) distinctKeys(menu->menu());
    QCOMPARE(form->Action(Command::SaveWorkspace)->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(form->Action(Command::Print)->shortcut(), QKeySequence("Ctrl+P"));
    QCOMPARE(form->Action(Command::Undo)->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(form->Action(Command::Redo)->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  }

  // Every Alt letter the window answers to with the wheel shown, the menu bar's and the
  // panels', belongs to one control: Alt+T opens Tools, never a check box of the wheel.
  void noTwoVisibleControlsShareAnAltLetter() {
    form->Action(Command::Wheel)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(form->Module<WheelModule>().View()));
    QMap<QKeySequence, QString> owners;
    const auto claim = [&](const QKeySequence& key, const QString& owner) {
      if (key.isEmpty()) return;
      QVERIFY2(!owners.contains(key), qPrintable(key.toString() + ": " + owners.value(key) + " and " + owner));
      owners.insert(key, owner);
    };
    for (QAction* menu : form->menuBar()->actions()) claim(QKeySequence::mnemonic(menu->text()), menu->text());
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
      if (button->isVisible()) claim(button->shortcut(), button->text());
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {  // a label's letter goes to its buddy
      if (label->isVisible() && label->buddy()) claim(QKeySequence::mnemonic(label->text()), label->text());
    }
    QVERIFY(owners.contains(QKeySequence("Alt+T")));
    form->Action(Command::Wheel)->trigger();
  }

  void altFOpensTheFileMenu() {
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), "&File");
    menu->close();
  }

  // The grid's menu holds the menu bar's own action objects, with their shortcuts.
  void theContextMenuSharesTheActions() {
    QList<QAction*> shown;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) shown << action;  // the separators go with the menu
      }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, CellCentre(3, 3), Grid().viewport()->mapToGlobal(CellCentre(3, 3)));
    QApplication::sendEvent(Grid().viewport(), &event);
    const QList<QAction*> inMenus = ActionsUnder(form->menuBar()->actions());
    int commands = 0;
    for (QAction* action : shown) {
      ++commands;
      QVERIFY2(inMenus.contains(action), qPrintable(action->text()));
    }
    QVERIFY(commands >= 10);
    QVERIFY(shown.contains(form->Action(Command::Copy)));
  }

  // A relabel whose texts would be cut at the default 25 pixels widens the cells in the
  // same undo step; the next Start keeps the fitted size the field now holds.
  void aRelabelFitsCellsWhoseTextsWouldBeCut_data() {
    QTest::addColumn<Control>("button");
    QTest::newRow("Dates") << Control::DatesButton;
    QTest::newRow("Center") << Control::CentreButton;
  }
  void aRelabelFitsCellsWhoseTextsWouldBeCut() {
    QFETCH(Control, button);
    QVERIFY(form->Action(Command::FitCellsAfterRelabel)->isChecked());
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    Edit(Control::CentreNumberEdit)->setText("100000");  // Start wrote 0 there
    QCOMPARE(Grid().DefaultColWidth(), 25);
    Click(button);
    QVERIFY(EveryTextFits());
    QVERIFY(Grid().DefaultColWidth() > 25);
    QCOMPARE(Edit(Control::CellSizeEdit)->text(), QString::number(Grid().DefaultColWidth()));
    form->Action(Command::Undo)->trigger();
    QCOMPARE(Grid().DefaultColWidth(), 25);
    QCOMPARE(Cell(4, 4), "1");
  }

  // View's cell sizes change the cells without a Start, so a relabelled square stays.
  void cellSizesKeepTheRelabelling() {
    const auto fitting = FitsCellsAfterRelabel(false);
    Edit(Control::CentreNumberEdit)->setText("100");
    Click(Control::CentreButton);
    const QString centre = Cell(18, 18);
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(Grid().DefaultColWidth(), 25 + MainWindow::kCellStep);
    QCOMPARE(Edit(Control::CellSizeEdit)->text(), QString::number(25 + MainWindow::kCellStep));
    QTest::keyClick(&Grid(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(Grid().DefaultRowHeight(), 25 - MainWindow::kCellStep);
    QTest::keyClick(&Grid(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(Grid().DefaultColWidth(), 25);
    QCOMPARE(Cell(18, 18), centre);
    Edit(Control::CellSizeEdit)->setText("x");
    form->Action(Command::BiggerCells)->trigger();
    QCOMPARE(TakeReports(), QStringList{"'x' is not a valid integer value."});
    QCOMPARE(Grid().DefaultColWidth(), 25);
  }

  // Fit cells to text: a date square's six characters whole at the default 25 pixels
  // would be cut; fitted, every text fits its cell.
  void fitCellsToTextShowsEveryTextWhole() {
    const auto fitting = FitsCellsAfterRelabel(false);
    Edit(Control::SquareSizeEdit)->setText("9");
    Click(Control::DatesButton);
    QVERIFY(!EveryTextFits());
    QCOMPARE(form->statusBar()->currentMessage(),
             "The texts are wider than the cells: View > Fit cells to text (Ctrl+Shift+F) shows them whole");
    form->Action(Command::FitCells)->trigger();
    QVERIFY(EveryTextFits());
    QCOMPARE(Edit(Control::CellSizeEdit)->text(), QString::number(Grid().DefaultColWidth()));
    QCOMPARE(Cell(4, 4), "032400");  // the relabelling stays
    Click(Control::StartButton);  // an untouched spiral: its largest number, 81
    form->Action(Command::FitCells)->trigger();
    QVERIFY(EveryTextFits());
    QVERIFY(Grid().DefaultColWidth() < QFontMetrics(Grid().font()).horizontalAdvance("032400"));
  }

  // From the keyboard: Ctrl+F, the text, Enter finds; F3 and Shift+F3 step from the grid.
  void findAndEscape() {
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = form->findChild<FindDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClicks(dialog->focusWidget(), "40");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    QCOMPARE(form->statusBar()->currentMessage(), "1 of 1");
    dialog->hide();
    form->statusBar()->clearMessage();
    QTest::keyClick(&Grid(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(form->statusBar()->currentMessage(), "1 of 1");
    ClickCell(2, 2);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(5, 5));
    QVERIFY(Grid().IsSelected({4, 4}));
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    QVERIFY(!Grid().IsSelected({4, 4}));
    QVERIFY(Grid().IsSelected({2, 2}));
  }

  // In the dark theme the window turns dark and every text stays legible; the square keeps
  // its own colours, so its picture is the light theme's.
  // The square's system colours are Fusion's light ones, written out so that the wheel's
  // pictures need no widget style.
  void theSquaresPaletteIsFusionsLightPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const QPalette light = fusion->standardPalette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      const auto colourRole = static_cast<QPalette::ColorRole>(role);
      QCOMPARE(CellPalette().color(QPalette::Active, colourRole).rgba(), light.color(QPalette::Active, colourRole).rgba());
    }
  }

  void bothThemesKeepEveryTextLegible() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Edit(Control::CellSizeEdit)->setText("40");
    Start();
    form->SetTheme(Theme::Light);
    QCoreApplication::processEvents();  // the palette reaches the widgets
    const QImage lightGrid = Grid().viewport()->grab().toImage();
    form->SetTheme(Theme::Dark);
    QCoreApplication::processEvents();  // the palette reaches the widgets
    QCOMPARE(Settings::ChosenTheme(), Theme::Dark);
    QVERIFY(form->palette().color(QPalette::Window).lightness() < 80);
    const QImage darkGrid = Grid().viewport()->grab().toImage();
    QCOMPARE(darkGrid, lightGrid);

    // Every cell whose text colour the theme could reach: the rules' own red on lime (the
    // searched number and the marks) is the square's, alike in every theme.
    for (std::int32_t row = 0; row < 9; ++row) {
      for (std::int32_t col = 0; col < 9; ++col) {
        const velmora::CellStyle style = RuleStyle(col, row);
        if (style.TextColour == velmora::Colour::clRed) continue;
        const QRect cell = Grid().Geometry().CellRect({col, row}).adjusted(0, 0, -1, -1);
        QVERIFY2(TextContrast(darkGrid, cell) >= 4.5, qPrintable(QString("cell %1, %2").arg(col).arg(row)));
      }
    }
    // The strip's texts, in the dark theme and then the light.
    for (Theme theme : {Theme::Dark, Theme::Light}) {
      form->SetTheme(theme);
      QCoreApplication::processEvents();  // the palette reaches the widgets
      const QImage strip = form->centralWidget()->grab().toImage();
      for (Control role : {Control::CumDaysLabel, Control::FindNumberLabel, Control::FirstDateLabel,
                           Control::DayCountLabel, Control::FirstDateEdit, Control::SecondDateEdit,
                           Control::SquareSizeEdit, Control::CentreUpBox, Control::CentreDownBox, Control::DaysBox,
                           Control::StartButton}) {
        QWidget* widget = form->ControlAs<QWidget>(role);
        const QRect rect(widget->mapTo(form->centralWidget(), QPoint(0, 0)), widget->size());
        QVERIFY2(TextContrast(strip, rect.adjusted(1, 1, -1, -1)) >= 4.5,
                 qPrintable(ThemeKey(theme) + " " + RowOf(role).objectName));
      }
      const QPalette tip = QToolTip::palette();
      QVERIFY(Contrast(tip.color(QPalette::ToolTipText), tip.color(QPalette::ToolTipBase)) >= 4.5);
    }

    form->SetTheme(Theme::System);
    QCoreApplication::processEvents();  // the palette reaches the widgets
    QVERIFY(form->palette().color(QPalette::Window).lightness() > 128);  // the desktop's, here light
    QVERIFY(form->Action(Command::ThemeSystem)->isChecked());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestMenusAndThemes)
#include "tst_menus_and_themes.moc"
