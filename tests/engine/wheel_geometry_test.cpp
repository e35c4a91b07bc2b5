#include "engine/wheel_geometry.h"

#include <gtest/gtest.h>

#include "error_matchers.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"
#include "engine/wheel_arms.h"

namespace velmora {
namespace {

// Every cell of the first rings is the one found at its own angle, and at angles just
// inside either edge of its sector.
TEST(WheelGeometry, EachCellCoversItsOwnSector) {
  for (std::uint64_t n = 2; n <= 625; ++n) {
    const std::int64_t ring = SpiralRing(n);
    const double angle = static_cast<double>(CellAngle(n));
    const double half = 22.5 / static_cast<double>(ring);
    EXPECT_EQ(NumberAtAngle(ring, angle), n);
    EXPECT_EQ(NumberAtAngle(ring, angle - half * 0.999), n);
    EXPECT_EQ(NumberAtAngle(ring, angle + half * 0.999), n);
  }
}

TEST(WheelGeometry, ScreenDirectionsRoundTripForEveryOrientation) {
  for (const WheelZero zero : {WheelZero::Left, WheelZero::Top, WheelZero::Right, WheelZero::Bottom}) {
    for (const bool clockwise : {true, false}) {
      for (double angle = 0; angle < 360; angle += 7.5) {
        EXPECT_NEAR(SquareAngleAt(ScreenDegrees(angle, {zero, clockwise}), {zero, clockwise}), angle, 1e-9);
      }
    }
  }
  EXPECT_EQ(ScreenDegrees(90, {}), 90);     // the grid's own: 4 straight up
  EXPECT_EQ(ScreenDegrees(45, {}), 135);    // 3 up-left
  EXPECT_EQ(ScreenDegrees(90, {WheelZero::Top, false}), 180);
  EXPECT_ERROR(WheelZeroNamed("up"), "'up' is not a place for zero: left, top, right or bottom");
}

TEST(WheelArms, FiguresTurnAndFindTheCellsUnderThem) {
  EXPECT_EQ(ArmAngles(ArmFigure::Ordinal, 10), (std::vector<double>{55, 145, 235, 325}));
  EXPECT_EQ(ArmAngles(ArmFigure::Triangle, -30), (std::vector<double>{330, 90, 210}));
  EXPECT_EQ(SnapToRing(50, 3), 45);
  EXPECT_EQ(SnapToRing(359, 4), 0);
  // The cardinal cross unturned passes through the centre row and column: 2, 11, 28 ...
  // to the left, 4, 15, 34 ... up.
  const std::vector<ArmCell> cells = CellsUnderArms({{ArmFigure::Cardinal, 0}}, 3);
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells[0].number, 2u);
  EXPECT_EQ(cells[2].number, 28u);
  EXPECT_EQ(cells[3].number, 4u);
  EXPECT_EQ(cells[5].number, 34u);
  for (const ArmCell& cell : cells) EXPECT_EQ(LineOf(cell.number), Line::Cardinal);
}

}  // namespace
}  // namespace velmora
