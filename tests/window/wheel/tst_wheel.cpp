// The wheel: sectors at their cells' exact angles for every zero and direction, on
// rendered pixels; the wheel beside the grid showing the grid's colours, texts and frames;
// a click on the wheel choosing the grid's cell.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QUndoStack>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "paint/square_colours.h"
#include "main/main_window.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"
#include "support/theme.h"
#include "wheel/wheel_painter.h"
#include "wheel/wheel_pictures.h"
#include "engine/degrees.h"
#include "engine/sun.h"
#include "engine/trading_calendar.h"
#include "wheel/body_looks.h"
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
  // The layout of a saved picture's wheel: the square under its caption.
  static WheelLayout SavedLayout(const QImage& image, const WheelPicture& picture) {
    return WheelLayout::In(QRectF(0, image.height() - image.width(), image.width(), image.width()), picture);
  }
  // View > Wheel; false when its dock never showed.
  bool ShowWheel() {
    form->Action(Command::Wheel)->trigger();
    return QTest::qWaitForWindowExposed(form->Module<WheelModule>().View());
  }
  // The wheel's choices changed as the user changes them.
  void SetRings(std::int64_t rings) {
    WheelChoices choices = form->Module<WheelModule>().Part().Choices();
    choices.rings = static_cast<int>(rings);
    form->Module<WheelModule>().Part().SetChoices(choices);
  }
  void SetTurn(velmora::ArmFigure figure, std::optional<double> turn) {
    WheelChoices choices = form->Module<WheelModule>().Part().Choices();
    choices.turns[static_cast<std::size_t>(figure)] = turn;
    form->Module<WheelModule>().Part().SetChoices(choices);
  }
  // The wheel shown beside a freshly started square of a size, with some rings.
  bool ShowWheelOf(const char* size, std::int64_t rings) {
    if (!ShowWheel()) return false;
    Edit(Control::SquareSizeEdit)->setText(size);
    Start();
    SetRings(rings);
    return true;
  }

 private slots:
  void init() { OpenWindowOnNineSquare(); }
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
        picture.lookOf = [](std::uint64_t number, bool) -> std::optional<WheelCellLook> {
          return WheelCellLook{{}, ColourOf(number), Qt::black, std::nullopt};
        };
        QImage image(600, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintWheel(painter, QRectF(image.rect()), picture, QRectF(image.rect()));
        painter.end();
        const double ringWidth = WheelLayout::In(QRectF(image.rect()), picture).ringWidth;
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

  // A paint of part of the wheel asks only for the cells in that part, and draws them as a
  // paint of the whole wheel does.
  void aPartOfTheWheelAsksOnlyForTheCellsInIt() {
    std::int64_t asked = 0;
    WheelPicture picture;
    picture.rings = 40;
    picture.lookOf = [&asked](std::uint64_t number, bool) -> std::optional<WheelCellLook> {
      ++asked;
      return WheelCellLook{{}, ColourOf(number), Qt::black, std::nullopt};
    };
    const QRectF area(0, 0, 1000, 1000);
    const QRectF corner(600, 100, 200, 200);
    QImage whole(1000, 1000, QImage::Format_RGB32);
    QImage part(1000, 1000, QImage::Format_RGB32);
    for (QImage* image : {&whole, &part}) {
      image->fill(Qt::white);
      QPainter painter(image);
      PaintWheel(painter, area, picture, image == &whole ? area : corner);
    }
    const std::int64_t cellsInSight = asked - 4 * 40 * 41 - 1;  // the part's, after the whole's
    QVERIFY2(cellsInSight > 0 && cellsInSight < 4 * 40 * 41 / 10, qPrintable(QString::number(cellsInSight)));
    const WheelLayout layout = WheelLayout::In(area, picture);
    int compared = 0;
    for (std::uint64_t number = 2; number <= 81 * 81; ++number) {
      const QPointF at = layout.PointAt(static_cast<double>(velmora::SpiralRing(number)),
                                        static_cast<double>(velmora::CellAngle(number)), picture.orientation);
      if (!corner.contains(at)) continue;
      QCOMPARE(NumberOf(part.pixelColor(at.toPoint())), number);
      ++compared;
    }
    QVERIFY(compared > 100);
  }

  // The mouse wheel zooms at the pointer, the keys at the middle of the view (without
  // changing the grid's cells), the middle button pans, and rings never get thinner than
  // the thinnest drawn: the outer ones then run past the view's edges.
  void theWheelZoomsAndPans() {
    QVERIFY(ShowWheelOf("201", 20));
    WheelView* wheel = form->Module<WheelModule>().View();
    const QPointF pointer = wheel->Layout().PointAt(7, 100, wheel->Orientation());
    const std::optional<std::uint64_t> under = wheel->NumberAt(pointer);
    const double ringWidth = wheel->Layout().ringWidth;
    const double side = wheel->WheelArea().width();
    QWheelEvent notch(pointer, wheel->mapToGlobal(pointer), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &notch);
    QCOMPARE(wheel->Zoom(), 1.25 * 1.25);
    QCOMPARE(wheel->WheelArea().width(), side * 1.25 * 1.25);
    QCOMPARE(wheel->NumberAt(pointer), under);  // the cell under the pointer stays under it

    const QString cellSize = Edit(Control::CellSizeEdit)->text();
    wheel->setFocus();
    QTest::keyClick(wheel, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(wheel->Zoom(), 1.25);
    QTest::keyClick(wheel, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);  // + as typed on most layouts
    QCOMPARE(wheel->Zoom(), 1.25 * 1.25);
    QCOMPARE(Edit(Control::CellSizeEdit)->text(), cellSize);  // the grid's zoom keys left alone

    const QPointF centre = wheel->Layout().centre;
    QTest::mousePress(wheel, Qt::MiddleButton, {}, QPoint(50, 60));
    QMouseEvent drag(QEvent::MouseMove, QPointF(80, 100), wheel->mapToGlobal(QPointF(80, 100)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(wheel, &drag);
    QTest::mouseRelease(wheel, Qt::MiddleButton, {}, QPoint(80, 100));
    QCOMPARE(wheel->Layout().centre, centre + QPointF(30, 40));

    QTest::keyClick(wheel, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(wheel->Zoom(), 1.0);
    QCOMPARE(wheel->Layout().centre, QRectF(wheel->rect()).center());
    QCOMPARE(wheel->Layout().ringWidth, ringWidth);
    SetRings(100);  // too many to fit the view
    QVERIFY(qAbs(wheel->Layout().ringWidth - WheelView::kThinnestRing) < 1e-9);
  }

  void theWheelShowsTheGridsCellsAndAClickChoosesOne() {
    QVERIFY(ShowWheel());
    WheelView* wheel = form->Module<WheelModule>().View();
    const GridCell of25 = *form->Document().CellOfSpiralNumber(25);
    Grid().Select(of25, of25, of25);
    form->Action(Command::Set90)->trigger();  // 25, 13, 17 and 21 framed
    Edit(Control::FirstDateEdit)->setText("2000.0324");
    Click(Control::DatesButton);
    for (const std::uint64_t number : {1, 2, 13, 25, 40, 81}) {
      const GridCell cell = *form->Document().CellOfSpiralNumber(number);
      const std::optional<WheelCellLook> look = form->Module<WheelModule>().WheelCellLooks()(number, true);
      QVERIFY(look);
      QCOMPARE(QString::fromStdString(look->text), Cell(cell.col, cell.row));
      const velmora::CellStyle style = RuleStyle(cell.col, cell.row);
      if (style.DrawAnew && style.Background != velmora::Colour::None) {
        QCOMPARE(look->background, ToQColor(style.Background, CellPalette()));
      }
      QCOMPARE(look->frame.has_value(), form->Document().CurrentOverlay().Frames(number) || cell == Grid().CurrentCell());
    }
    QVERIFY(!form->Module<WheelModule>().WheelCellLooks()(82, false));  // past the square: not drawn

    // A click on number 40's sector makes its cell current, and marks it, as a grid click does.
    const WheelLayout layout = wheel->Layout();
    const QPointF at = layout.PointAt(static_cast<double>(velmora::SpiralRing(40)),
                                      static_cast<double>(velmora::CellAngle(40)), wheel->Orientation());
    QCOMPARE(wheel->NumberAt(at), std::optional<std::uint64_t>(40));
    QTest::mouseClick(wheel, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(Grid().CurrentCell(), *form->Document().CellOfSpiralNumber(40));
    QCOMPARE(form->Document().Marks().marks[0].col, form->Document().CellOfSpiralNumber(40)->col);
  }

  // Dragging an arm of the cardinal cross turns it, snapped to a cell of the outermost
  // ring; the cells under its arms are framed in both views and listed with their texts.
  void aDraggedArmTurnsItsFigureAndFramesTheCellsUnderIt() {
    QVERIFY(ShowWheelOf("37", 12));
    WheelView* wheel = form->Module<WheelModule>().View();
    SetTurn(velmora::ArmFigure::Cardinal, 0.0);
    QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(2, false)->frame->colour, QColor(0, 90, 255));
    QVERIFY(!form->Module<WheelModule>().WheelCellLooks()(3, false)->frame || form->Module<WheelModule>().WheelCellLooks()(3, false)->frame->colour != QColor(0, 90, 255));

    const WheelLayout layout = wheel->Layout();
    const auto at = [&](double angle) { return layout.PointAt(6, angle, wheel->Orientation()).toPoint(); };
    QTest::mousePress(wheel, Qt::LeftButton, {}, at(0));
    QTest::mouseMove(wheel, at(31));  // 31 degrees snaps to 30, a cell of ring 12 (8 x 3.75)
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, at(31));
    QCOMPARE(wheel->TurnOf(velmora::ArmFigure::Cardinal), std::optional<double>(30));
    const QStringList lines = form->Module<WheelModule>().Panel()->ArmCells().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 4 * 12);
    QCOMPARE(lines[0], "arm\tangle\tring\tnumber\ttext");
    for (const QString& line : lines.mid(1)) {
      const QStringList cells = line.split('\t');
      const std::uint64_t number = cells[3].toULongLong();
      QCOMPARE(velmora::NumberAtAngle(cells[2].toLongLong(), cells[1].toDouble()), number);
      const GridCell cell = *form->Document().CellOfSpiralNumber(number);
      QCOMPARE(cells[4], Cell(cell.col, cell.row));
      QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(number, false)->frame->colour, QColor(0, 90, 255));
    }
    QCOMPARE(lines[1].section('\t', 0, 3), "cardinal\t30\t1\t" + QString::number(velmora::NumberAtAngle(1, 30)));
    // With the wheel closed its arms frame no cell of the grid.
    const std::uint64_t underArm = velmora::NumberAtAngle(1, 30);
    form->Action(Command::Wheel)->trigger();
    QVERIFY(!form->Module<WheelModule>().WheelCellLooks()(underArm, false)->frame || form->Module<WheelModule>().WheelCellLooks()(underArm, false)->frame->colour != QColor(0, 90, 255));
    form->Action(Command::Wheel)->trigger();
    QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(underArm, false)->frame->colour, QColor(0, 90, 255));
    // Hidden, the figure frames and lists nothing.
    SetTurn(velmora::ArmFigure::Cardinal, std::nullopt);
    QCOMPARE(form->Module<WheelModule>().Panel()->ArmCells(), QString());
  }

  // File > Save wheel: a PNG of the whole wheel in the grid's colours, or a PDF page headed
  // by what the square shows (read by pdftotext, from poppler-utils, as a reader would).
  // An angle typed into a figure's box keeps its decimals, as the box shows them.
  void aTypedArmAngleKeepsItsDecimals() {
    QVERIFY(ShowWheel());
    QList<QDoubleSpinBox*> boxes = form->Module<WheelModule>().Panel()->findChildren<QDoubleSpinBox*>();
    QVERIFY(!boxes.isEmpty());
    QDoubleSpinBox* turn = boxes.front();
    for (QCheckBox* box : form->Module<WheelModule>().Panel()->findChildren<QCheckBox*>())
      if (box->text() == "C&ardinal") box->setChecked(true);
    turn->setFocus();
    turn->selectAll();
    QTest::keyClicks(turn, "22.5");
    QTest::keyClick(turn, Qt::Key_Return);
    QCOMPARE(form->Module<WheelModule>().Part().Choices().turns[static_cast<std::size_t>(velmora::ArmFigure::Cardinal)], std::optional(22.5));
    QCOMPARE(turn->value(), 22.5);
  }

  // The rings follow the square: a smaller square caps them (and the panel says so), a
  // larger one brings the choice back, and the arms end at the outermost ring drawn.
  void theRingsFollowTheSquare() {
    QVERIFY(ShowWheelOf("201", 100));
    SetTurn(velmora::ArmFigure::Cardinal, 0.0);
    QCOMPARE(form->Module<WheelModule>().View()->Rings(), 100);
    Edit(Control::SquareSizeEdit)->setText("25");
    Start();
    QCOMPARE(form->Module<WheelModule>().View()->Rings(), 12);
    QCOMPARE(form->Module<WheelModule>().View()->Picture().rings, 12);
    auto* rings = form->Module<WheelModule>().Panel()->findChild<QSpinBox*>("rings");
    QCOMPARE(rings->maximum(), 12);
    QCOMPARE(rings->value(), 12);
    const QList<QLabel*> labels = form->Module<WheelModule>().Panel()->findChildren<QLabel*>();
    QVERIFY(std::ranges::any_of(labels, [](QLabel* label) { return label->text() == "of 12"; }));
    // Four arms, one cell a ring out to the twelfth: the heading and 48 rows.
    QCOMPARE(form->Module<WheelModule>().Panel()->ArmCells().split('\n', Qt::SkipEmptyParts).size(), 1 + 4 * 12);
    QCOMPARE(form->Module<WheelModule>().Part().Choices().rings, 100);  // the choice stays for a larger square
    Edit(Control::SquareSizeEdit)->setText("201");
    Start();
    QCOMPARE(form->Module<WheelModule>().View()->Rings(), 100);
    QCOMPARE(rings->value(), 100);
  }

  // A picture of a square of dates or prices has its texts: the outer ring's longest
  // fits at a legible size; on screen the default panel shows the inner rings' numbers.
  void theWheelsTextsAreDrawnWhereTheyFit_data() {
    QTest::addColumn<Control>("button");
    QTest::newRow("dates") << Control::DatesButton;
    QTest::newRow("numbers") << Control::StartButton;
  }
  void theWheelsTextsAreDrawnWhereTheyFit() {
    QFETCH(Control, button);
    QVERIFY(ShowWheelOf("37", 18));
    Click(button);
    QTemporaryDir dir;
    const QString png = dir.filePath("wheel.png");
    form->Module<WheelModule>().SaveWheel(png);
    const QImage image(png);
    const WheelPicture picture = form->Module<WheelModule>().View()->Picture();
    const WheelLayout layout = SavedLayout(image, picture);
    // Text pixels (of the text's colour, not the sector's) in the middle of cells of the
    // outer ring and the first.
    const auto textPixels = [&](const WheelLayout& at, const QImage& shown, std::uint64_t number) {
      const WheelCellLook look = *form->Module<WheelModule>().WheelCellLooks()(number, false);
      const QPointF middle = at.PointAt(static_cast<double>(velmora::SpiralRing(number)),
                                        static_cast<double>(velmora::CellAngle(number)), {});
      const double half = at.ringWidth * 0.3;
      int count = 0;
      for (double y = middle.y() - half / 2; y <= middle.y() + half / 2; ++y) {
        for (double x = middle.x() - half; x <= middle.x() + half; ++x) {
          const QColor pixel = shown.pixelColor(QPoint(static_cast<int>(x), static_cast<int>(y)));
          if (Contrast(pixel, look.background) > 2.5) ++count;
        }
      }
      return count;
    };
    const std::uint64_t outer = velmora::NumberAtRingStep({18, 5});
    QVERIFY(textPixels(layout, image, outer) > 10);
    QVERIFY(textPixels(layout, image, 3) > 5);
    // The default wheel of 12 rings in the window's panel as it first opens: room for the
    // numbers of the first ring (a date's six characters need a wider ring).
    if (button != Control::StartButton) return;
    SetRings(12);
    const QImage screen = form->Module<WheelModule>().View()->grab().toImage();
    QVERIFY(textPixels(form->Module<WheelModule>().View()->Layout(), screen, 3) > 5);
  }

  // A frame lies under its cell's text: a wide one leaves every dark pixel of the text.
  void aFrameNeverHidesItsCellsText() {
    const auto pictureOf = [](bool framed) {
      WheelPicture picture;
      picture.rings = 2;
      picture.lookOf = [framed](std::uint64_t number, bool) -> std::optional<WheelCellLook> {
        WheelCellLook look{"8888", Qt::white, Qt::black, std::nullopt};
        if (framed && number == 3) look.frame = CellFrame{QColor(0, 170, 170), 14};
        return look;
      };
      return picture;
    };
    const auto paint = [](const WheelPicture& picture) {
      QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      PaintWheel(painter, QRectF(image.rect()), picture, QRectF(image.rect()));
      return image;
    };
    const QImage without = paint(pictureOf(false)), with = paint(pictureOf(true));
    const auto dark = [](QColor pixel) { return pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100; };
    const WheelLayout layout = WheelLayout::In(QRectF(without.rect()), pictureOf(false));
    const QPointF middle = layout.PointAt(1, velmora::CellAngle(3), {});
    int ink = 0;
    for (int y = static_cast<int>(middle.y()) - 20; y <= static_cast<int>(middle.y()) + 20; ++y) {
      for (int x = static_cast<int>(middle.x()) - 30; x <= static_cast<int>(middle.x()) + 30; ++x) {
        if (!dark(without.pixelColor(x, y))) continue;
        ++ink;
        QVERIFY2(dark(with.pixelColor(x, y)), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
      }
    }
    QVERIFY(ink > 20);
  }

  // The scale's and the date ring's labels stand clear of each other and inside the area,
  // in a narrow panel as in a large picture.
  void theLabelsStandClearOfEachOther_data() {
    QTest::addColumn<int>("side");
    QTest::newRow("a narrow panel") << 343;
    QTest::newRow("a picture") << 1200;
  }
  void theLabelsStandClearOfEachOther() {
    QFETCH(int, side);
    WheelPicture picture;
    picture.rings = 12;
    picture.dateRing = velmora::SunDegreeDays(2024);
    const QRectF area(0, 0, side, side);
    const WheelLayout layout = WheelLayout::In(area, picture);
    QFont font;
    font.setPixelSize(static_cast<int>(layout.labelPixels));
    const QFontMetricsF metrics(font);
    const auto box = [&](double radius, double angle, const QString& text) {
      const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
      const QPointF at = layout.LabelAt(radius, angle, picture.orientation, size);
      return QRectF(at - QPointF(size.width() / 2, size.height() / 2), size);
    };
    const double scale = layout.ScaleLabelsRadius(picture);
    const double dates = layout.DateLabelsRadius(picture);
    for (int degrees = 0; degrees < 360; degrees += 45) {
      const QRectF label = box(scale, degrees, QString::number(degrees));
      QVERIFY(area.contains(label));
      QVERIFY(QLineF(layout.centre, label.center()).length() - label.width() / 2 > (12 + 0.5) * layout.ringWidth);
      for (int degree = 0; degree < 360; degree += 15) {
        const QRectF date = box(dates, degree, "May 30");  // the widest of the date labels
        QVERIFY2(!label.intersects(date), qPrintable(QString("%1 and %2").arg(degrees).arg(degree)));
        QVERIFY(area.contains(date));
      }
    }
  }

  // The date ring names its days as every date of the window does: in the Julian
  // calendar before 1582 (the March equinox of 1500 fell on the Julian 11 March).
  void theDateRingNamesDaysInTheirCalendar() {
    QCOMPARE(DateRingLabel(velmora::SunDegreeDays(2024)[0]), QString("Mar 20"));
    QCOMPARE(DateRingLabel(velmora::SunDegreeDays(1500)[0]), QString("Mar 11"));
    QCOMPARE(DateRingLabel(velmora::SunDegreeDays(1500)[270]), QString("Dec 12"));
  }

  // The planet ring of 21 December 2020, the day of Jupiter's conjunction with Saturn:
  // every body at its longitude, the cells there framed in its colour on the square and
  // named in the inspector; seen from the Sun, the planets alone and none retrograde.
  void thePlanetRingShowsEachBodyAtItsLongitude() {
    QVERIFY(ShowWheelOf("37", 12));
    WheelChoices choices = form->Module<WheelModule>().Part().Choices();
    choices.dateRingOffset = 90;
    choices.planets = PlanetRingChoices{velmora::DayOfDateText("2020.1221"), false, false};
    form->Module<WheelModule>().Part().SetChoices(choices);
    WheelView* wheel = form->Module<WheelModule>().View();
    QCOMPARE(wheel->PlanetDay(), std::optional(velmora::DayOfDateText("2020.1221")));
    const std::vector<velmora::PlacedBody> planets = wheel->Planets();
    QCOMPARE(planets.size(), velmora::kBodies.size());
    const auto placeOf = [&](velmora::Body body) {
      return std::ranges::find(planets, body, &velmora::PlacedBody::body)->place;
    };
    const double jupiter = placeOf(velmora::Body::Jupiter).longitude;
    QVERIFY(std::abs(jupiter - placeOf(velmora::Body::Saturn).longitude) < 0.2);
    QVERIFY(std::abs(jupiter - 300.3) < 0.2);
    const WheelPicture picture = wheel->Picture();
    QCOMPARE(picture.bodies.size(), planets.size());
    for (std::size_t i = 0; i < planets.size(); ++i) {
      QCOMPARE(picture.bodies[i].retrograde, planets[i].place.Retrograde());
      QVERIFY(std::abs(picture.bodies[i].squareAngle - velmora::NormalisedDegrees(planets[i].place.longitude + 90)) < 1e-9);
    }
    QVERIFY(placeOf(velmora::Body::Node).Retrograde());
    // Jupiter, listed before Saturn, frames their cells; the inspector names both.
    const std::uint64_t conjunction = velmora::NumberAtAngle(12, jupiter + 90);
    QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(conjunction, false)->frame->colour, BodyColour(velmora::Body::Jupiter));
    const QString tip = form->CellToolTip(*form->Document().CellOfSpiralNumber(conjunction));
    QVERIFY2(tip.contains("Planets of 2020.1221: Jupiter 300.") && tip.contains(", Saturn 300."), qPrintable(tip));
    // The Sun's cells are the Sun's, on every ring.
    for (std::int64_t ring = 1; ring <= 12; ring += 11) {
      const std::uint64_t sun = velmora::NumberAtAngle(ring, placeOf(velmora::Body::Sun).longitude + 90);
      QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(sun, false)->frame->colour, BodyColour(velmora::Body::Sun));
    }
    // Red is drawn for the retrograde bodies (the node, Uranus) and for none from the Sun.
    const auto redPixels = [&] {
      QImage image(600, 600, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      PaintWheel(painter, QRectF(image.rect()), wheel->Picture(), QRectF(image.rect()));
      painter.end();
      int red = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == kRetrogradeColour;
      }
      return red;
    };
    QVERIFY(redPixels() > 0);
    choices.planets->heliocentric = true;
    form->Module<WheelModule>().Part().SetChoices(choices);
    QCOMPARE(wheel->Planets().size(), velmora::kPlanets.size());
    QCOMPARE(redPixels(), 0);
    // Undo takes the ring back to the Earth's view, and then away.
    form->Document().UndoStack()->undo();
    QCOMPARE(wheel->Planets().size(), velmora::kBodies.size());
    form->Document().UndoStack()->undo();
    QVERIFY(wheel->Planets().empty());
    QVERIFY(wheel->Picture().bodies.empty());
  }

  // A day typed for the planet ring counts once it is whole; one that is no date is
  // reported once and the field shows the day it had.
  void aTypedPlanetDayIsReadWhenWhole() {
    QVERIFY(ShowWheel());
    QCheckBox* planets = nullptr;
    for (QCheckBox* box : form->Module<WheelModule>().Panel()->findChildren<QCheckBox*>()) {
      if (box->text() == "&Planets") planets = box;
    }
    QVERIFY(planets);
    planets->click();
    QVERIFY(form->Module<WheelModule>().Part().Choices().planets.has_value());
    auto* day = form->Module<WheelModule>().Panel()->findChild<QLineEdit*>("planetDay");
    day->setText("1500.0229");  // a Julian leap day
    QTest::keyClick(day, Qt::Key_Return);
    QCOMPARE(form->Module<WheelModule>().Part().Choices().planets->day, velmora::DayOfDateText("1500.0229"));
    QCOMPARE(form->Module<WheelModule>().View()->PlanetDay(), form->Module<WheelModule>().Part().Choices().planets->day);
    QCOMPARE(form->Module<WheelModule>().View()->Planets().size(), velmora::kBodies.size() - 1);  // Pluto's series starts in 1885
    day->setText("1582.1010");
    QTest::keyClick(day, Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList({"'1582.1010' is not a valid date."}));
    QCOMPARE(day->text(), QString("1500.0229"));
    // A day outside the years the planets are worked out for is refused as well.
    for (const char* outside : {"0000.0101", "10000.0101"}) {
      day->setText(outside);
      QTest::keyClick(day, Qt::Key_Return);
      QCOMPARE(TakeReports(), QStringList({"The planets' places are worked out for the years 1 to 9999."}));
      QCOMPARE(day->text(), QString("1500.0229"));
    }
    QCOMPARE(form->Module<WheelModule>().Part().Choices().planets->day, velmora::DayOfDateText("1500.0229"));
  }

  void theWheelIsSavedAsAPictureOrAPdfPage() {
    form->Module<WheelModule>().View()->ZoomAt(4, {0, 0});  // the file has the whole wheel whatever the view shows
    QTemporaryDir dir;
    const QString png = dir.filePath("wheel.png");
    form->Module<WheelModule>().SaveWheel(png);
    const QImage image(png);
    // A square wheel under its caption, whose text darkens the band above it.
    QCOMPARE(image.width(), kSmallestWheelPicture);
    const int caption = image.height() - image.width();
    QVERIFY(caption > 10);
    int captionInk = 0;
    for (int y = 0; y < caption; ++y)
      for (int x = 0; x < image.width(); ++x) captionInk += qGray(image.pixel(x, y)) < 128;
    QVERIFY(captionInk > 50);
    const WheelLayout layout = SavedLayout(image, form->Module<WheelModule>().View()->Picture());
    // Each cell's colour, read off its text towards the outer edge of its sector.
    for (const std::uint64_t number : {1, 2, 40, 81}) {
      const QPointF at = layout.PointAt(static_cast<double>(velmora::SpiralRing(number)) + 0.4,
                                        static_cast<double>(velmora::CellAngle(number)), {});
      QCOMPARE(image.pixelColor(at.toPoint()), form->Module<WheelModule>().WheelCellLooks()(number, false)->background);
    }
    QCOMPARE(form->Module<WheelModule>().View()->Picture().rings, 4);  // the 9 square's rings, however many were chosen

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) QSKIP("poppler-utils is not installed");
    const QString pdf = dir.filePath("wheel.pdf");
    form->Module<WheelModule>().SaveWheel(pdf);
    QProcess reader;
    reader.start(pdftotext, {pdf, "-"});
    reader.waitForFinished();
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains("Velmora square 9 x 9, the spiral's numbers, as a wheel of 4 rings"), qPrintable(text.left(300)));
    QCOMPARE(text.count(QChar('\f')), 1);  // one page
    QVERIFY(text.contains("81") && text.contains("135"));  // cells' texts and the scale, as text
    // With a planet ring the title names its day and its side.
    WheelChoices choices = form->Module<WheelModule>().Part().Choices();
    choices.planets = PlanetRingChoices{velmora::DayOfDateText("2020.1221"), false, true};
    form->Module<WheelModule>().Part().SetChoices(choices);
    QCOMPARE(form->Module<WheelModule>().Title(),
             QString("Velmora square 9 x 9, the spiral's numbers, as a wheel of 4 rings, planets of 2020.1221, heliocentric"));
  }

  void theWheelsChoicesComeBackWithTheWorkspace() {
    WheelChoices choices{20, {velmora::WheelZero::Top, false}, 2025, 15, {}};
    choices.turns[static_cast<std::size_t>(velmora::ArmFigure::Triangle)] = 37.5;
    choices.planets = PlanetRingChoices{velmora::DayOfDateText("1999.0811"), true, true};
    form->Module<WheelModule>().Part().SetChoices(choices);
    QCOMPARE(form->Module<WheelModule>().Part().Choices(), choices);
    QCOMPARE(form->Module<WheelModule>().View()->Picture().dateRing.has_value(), true);
    QTemporaryDir dir;
    const QString path = dir.filePath("wheel.velmora");
    form->SaveWorkspace(path);
    OpenWindow(false);
    QVERIFY(form->Module<WheelModule>().Part().Choices() != choices);  // no date ring, no planets, no arms
    form->OpenWorkspace(path);
    QCOMPARE(form->Module<WheelModule>().Part().Choices(), choices);
    QCOMPARE(form->Module<WheelModule>().View()->TurnOf(velmora::ArmFigure::Triangle), std::optional<double>(37.5));
  }
};

VELMORA_WINDOW_TEST_MAIN(TestWheel)
#include "tst_wheel.moc"
