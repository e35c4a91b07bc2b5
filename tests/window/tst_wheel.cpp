// The wheel: sectors at their cells' exact angles for every zero and direction, on
// rendered pixels; the wheel beside the grid showing the grid's colours, texts and frames;
// a click on the wheel choosing the grid's cell.

#include <QDockWidget>
#include <QPlainTextEdit>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "colours.h"
#include "main_window.h"
#include "spiral_angle.h"
#include "spiral_position.h"
#include "theme.h"
#include "wheel_painter.h"
#include "window_fixture.h"

class TestWheel : public WindowFixture {
  Q_OBJECT

 private:
  // A colour of its own for each number, so a pixel names the cell painted there.
  static QColor ColourOf(std::uint64_t number) {
    return QColor(static_cast<int>(number % 251), static_cast<int>(number / 251 % 251), 200);
  }
  static std::uint64_t NumberOf(QColor colour) {
    return static_cast<std::uint64_t>(colour.red()) + 251 * static_cast<std::uint64_t>(colour.green());
  }

 private slots:
  void init() {
    OpenWindow(false);
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    TakeReports();
  }
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  // The pixel at each cell's exact angle, half way out its ring, is the cell's: the screen
  // direction worked out here from where zero lies and which way the angles run.
  void sectorsSitAtTheirExactAnglesForEveryOrientation() {
    const std::pair<velmora::WheelZero, double> zeros[] = {{velmora::WheelZero::Left, 180},
                                                           {velmora::WheelZero::Top, 90},
                                                           {velmora::WheelZero::Right, 0},
                                                           {velmora::WheelZero::Bottom, 270}};
    for (const auto& [zero, zeroOnScreen] : zeros) {
      for (const bool clockwise : {true, false}) {
        WheelPicture picture;
        picture.rings = 6;
        picture.orientation = {zero, clockwise};
        picture.lookOf = [](std::uint64_t number) -> std::optional<WheelCellLook> {
          return WheelCellLook{{}, ColourOf(number), Qt::black, std::nullopt};
        };
        QImage image(600, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintWheel(painter, QRectF(image.rect()), picture);
        painter.end();
        const double ringWidth = 300.0 / (6 + 0.5 + 1.5);
        for (std::uint64_t number = 2; number <= 169; number += 7) {
          const double ring = static_cast<double>(velmora::SpiralRing(number));
          const double angle = static_cast<double>(velmora::CellAngle(number));
          const double screen = (clockwise ? zeroOnScreen - angle : zeroOnScreen + angle) * std::numbers::pi / 180;
          const int x = static_cast<int>(std::lround(300 + ring * ringWidth * std::cos(screen)));
          const int y = static_cast<int>(std::lround(300 - ring * ringWidth * std::sin(screen)));
          QCOMPARE(NumberOf(image.pixelColor(x, y)), number);
        }
        // Number 2 sits at the chosen zero.
        const double zeroRadians = zeroOnScreen * std::numbers::pi / 180;
        QCOMPARE(NumberOf(image.pixelColor(static_cast<int>(std::lround(300 + ringWidth * std::cos(zeroRadians))),
                                           static_cast<int>(std::lround(300 - ringWidth * std::sin(zeroRadians))))),
                 std::uint64_t{2});
      }
    }
  }

  void theWheelShowsTheGridsCellsAndAClickChoosesOne() {
    form->Actions().wheel->trigger();
    WheelView* wheel = form->Wheel();
    QVERIFY(QTest::qWaitForWindowExposed(wheel));
    const GridCell of25 = *form->CellOfSpiralNumber(25);
    Grid()->Select(of25, of25, of25);
    form->Actions().set90->trigger();  // 25, 13, 17 and 21 framed
    Edit(Control::FirstDateEdit)->setText("2000.0324");
    Click(Control::DatesButton);
    for (const std::uint64_t number : {1, 2, 13, 25, 40, 81}) {
      const GridCell cell = *form->CellOfSpiralNumber(number);
      const std::optional<WheelCellLook> look = form->WheelLookOf(number);
      QVERIFY(look);
      QCOMPARE(look->text, Cell(cell.col, cell.row));
      const velmora::CellStyle style = RuleStyle(cell.col, cell.row);
      if (style.DrawAnew && style.Background != velmora::Colour::None) {
        QCOMPARE(look->background, ToQColor(style.Background, CellPalette()));
      }
      QCOMPARE(look->frame.has_value(), form->CurrentOverlay().Frames(number) || cell == Grid()->CurrentCell());
    }
    QVERIFY(!form->WheelLookOf(82));  // past the square: not drawn

    // A click on number 40's sector makes its cell current, and marks it, as a grid click does.
    const WheelLayout layout = WheelLayout::In(QRectF(wheel->rect()), wheel->Picture());
    const QPointF at = layout.PointAt(static_cast<double>(velmora::SpiralRing(40)),
                                      static_cast<double>(velmora::CellAngle(40)), wheel->Orientation());
    QCOMPARE(wheel->NumberAt(at), std::optional<std::uint64_t>(40));
    QTest::mouseClick(wheel, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(Grid()->CurrentCell(), *form->CellOfSpiralNumber(40));
    QCOMPARE(form->Marks().marks[0].col, form->CellOfSpiralNumber(40)->col);
  }

  // Dragging an arm of the cardinal cross turns it, snapped to a cell of the outermost
  // ring; the cells under its arms are framed in both views and listed with their texts.
  void aDraggedArmTurnsItsFigureAndFramesTheCellsUnderIt() {
    form->Actions().wheel->trigger();
    WheelView* wheel = form->Wheel();
    QVERIFY(QTest::qWaitForWindowExposed(wheel));
    Edit(Control::SquareSizeEdit)->setText("37");
    Start();
    wheel->SetRings(12);
    wheel->SetTurn(velmora::ArmFigure::Cardinal, 0.0);
    QCOMPARE(form->WheelLookOf(2)->frame->colour, QColor(0, 90, 255));
    QVERIFY(!form->WheelLookOf(3)->frame || form->WheelLookOf(3)->frame->colour != QColor(0, 90, 255));

    const WheelLayout layout = WheelLayout::In(QRectF(wheel->rect()), wheel->Picture());
    const auto at = [&](double angle) { return layout.PointAt(6, angle, wheel->Orientation()).toPoint(); };
    QTest::mousePress(wheel, Qt::LeftButton, {}, at(0));
    QTest::mouseMove(wheel, at(31));  // 31 degrees snaps to 30, a cell of ring 12 (8 x 3.75)
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, at(31));
    QCOMPARE(wheel->TurnOf(velmora::ArmFigure::Cardinal), std::optional<double>(30));
    const QStringList lines = form->findChild<QPlainTextEdit*>()->toPlainText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 4 * 12);
    QCOMPARE(lines[0], "arm\tangle\tring\tnumber\ttext");
    for (const QString& line : lines.mid(1)) {
      const QStringList cells = line.split('\t');
      const std::uint64_t number = cells[3].toULongLong();
      QCOMPARE(velmora::NumberAtAngle(cells[2].toLongLong(), cells[1].toDouble()), number);
      const GridCell cell = *form->CellOfSpiralNumber(number);
      QCOMPARE(cells[4], Cell(cell.col, cell.row));
      QCOMPARE(form->WheelLookOf(number)->frame->colour, QColor(0, 90, 255));
    }
    QCOMPARE(lines[1].section('\t', 0, 3), "cardinal\t30\t1\t" + QString::number(velmora::NumberAtAngle(1, 30)));
    // With the wheel closed its arms frame no cell of the grid.
    const std::uint64_t underArm = velmora::NumberAtAngle(1, 30);
    form->Actions().wheel->trigger();
    QVERIFY(!form->WheelLookOf(underArm)->frame || form->WheelLookOf(underArm)->frame->colour != QColor(0, 90, 255));
    form->Actions().wheel->trigger();
    QCOMPARE(form->WheelLookOf(underArm)->frame->colour, QColor(0, 90, 255));
    // Hidden, the figure frames and lists nothing.
    wheel->SetTurn(velmora::ArmFigure::Cardinal, std::nullopt);
    QCOMPARE(form->findChild<QPlainTextEdit*>()->toPlainText(), QString());
  }

  void theWheelsChoicesComeBackWithTheWorkspace() {
    WheelChoices choices{20, {velmora::WheelZero::Top, false}, 2025, 15, {}};
    choices.turns[static_cast<std::size_t>(velmora::ArmFigure::Triangle)] = 37.5;
    form->ApplyWheelChoices(choices);
    QCOMPARE(form->CurrentWheelChoices(), choices);
    QCOMPARE(form->Wheel()->Picture().dateRing.has_value(), true);
    QTemporaryDir dir;
    const QString path = dir.filePath("wheel.velmora");
    form->SaveWorkspace(path);
    OpenWindow(false);
    QVERIFY(form->CurrentWheelChoices() != choices);  // no date ring, no arms
    form->OpenWorkspace(path);
    QCOMPARE(form->CurrentWheelChoices(), choices);
    QCOMPARE(form->Wheel()->TurnOf(velmora::ArmFigure::Triangle), std::optional<double>(37.5));
  }
};

VELMORA_WINDOW_TEST_MAIN(TestWheel)
#include "tst_wheel.moc"
