// Where numbers sit, their angles and lines, the numbers that share an angle, and price
// rotations: the conventions' examples, then every cell of real spirals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/angle_sets.h"
#include "engine/calendar.h"
#include "engine/cell_matrix.h"
#include "engine/cell_style.h"
#include "engine/cell_tool_tip.h"
#include "error_matchers.h"
#include "engine/numeric_text.h"
#include "engine/sun.h"
#include "engine/price_rotation.h"
#include "engine/spiral.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"

namespace velmora {
namespace {

TEST(SpiralGeometry, TheConventionsExamples) {
  struct Case {
    std::uint64_t n;
    std::int64_t ring;
    SpiralOffset place;
    const char* angle;
    Line line;
  };
  const Case cases[] = {
      // n    ring  place       angle    line
      {1, 0, {0, 0}, "0", Line::Centre},
      {2, 1, {-1, 0}, "0", Line::Cardinal},
      {9, 1, {-1, 1}, "315", Line::Ordinal},
      {10, 2, {-2, 1}, "337.5", Line::None},
      {11, 2, {-2, 0}, "0", Line::Cardinal},
      {28, 3, {-3, 0}, "0", Line::Cardinal},
      {4, 1, {0, -1}, "90", Line::Cardinal},
      {15, 2, {0, -2}, "90", Line::Cardinal},
      {34, 3, {0, -3}, "90", Line::Cardinal},
      {6, 1, {1, 0}, "180", Line::Cardinal},
      {19, 2, {2, 0}, "180", Line::Cardinal},
      {40, 3, {3, 0}, "180", Line::Cardinal},
      {8, 1, {0, 1}, "270", Line::Cardinal},
      {23, 2, {0, 2}, "270", Line::Cardinal},
      {46, 3, {0, 3}, "270", Line::Cardinal},
      {25, 2, {-2, 2}, "315", Line::Ordinal},
      {49, 3, {-3, 3}, "315", Line::Ordinal},
      {50, 4, {-4, 3}, "326.25", Line::None},
      {390, 10, {-1, -10}, "85.5", Line::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpiralRing(c.n), c.ring) << c.n;
    EXPECT_EQ(PositionOfNumber(c.n), c.place) << c.n;
    EXPECT_EQ(NumberAtPosition(c.place), c.n) << c.n;
    EXPECT_EQ(RealToText(CellAngle(c.n)), c.angle) << c.n;
    EXPECT_EQ(LineOf(c.n), c.line) << c.n;
  }
  EXPECT_EQ(LineName(Line::Ordinal), "ordinal");
}

TEST(SpiralGeometry, RootAnglesAgreeOnOddSquaresAndDriftAtMostACellElsewhere) {
  EXPECT_EQ(RealToText(RootAngle(10)), "344.209978830308");
  for (std::uint64_t n = 2; n <= 2000; ++n) {
    const std::int64_t k = SpiralRing(n);
    Real drift = std::fabs(RootAngle(Real(n)) - CellAngle(n));
    drift = std::min(drift, 360 - drift);
    const std::uint64_t side = 2 * static_cast<std::uint64_t>(k) + 1;
    if (n == side * side) {
      EXPECT_LT(drift, 1e-12L) << n;
    } else {
      // At most one cell of the ring: exactly one on the even squares (4 at 90 against 45).
      EXPECT_LE(drift, Real(45) / Real(k) + 1e-12L) << n;
    }
  }
  EXPECT_ERROR(RootAngle(-1), "Invalid floating point operation");
}

// Every number of spirals of size 11 (rings 1 to 5) and 12: its place, the number at that
// place, and its line as the colouring rules paint the cell.
TEST(SpiralGeometry, AgreesWithTheCellsOfTheSpiral) {
  for (std::int32_t size : {11, 12}) {
    CellMatrix cells(size, size);
    BuildSpiral(cells);
    const std::int32_t centre = size / 2;
    const MarkCells marks{Mark{-1, -1}, Mark{-1, -1}, Mark{-1, -1}, Mark{-1, -1}};
    for (std::int32_t col = 0; col < size; ++col) {
      for (std::int32_t row = 0; row < size; ++row) {
        const auto n = static_cast<std::uint64_t>(TextToInteger(cells.CellText(col, row)));
        const SpiralOffset place{col - centre, row - centre};
        ASSERT_EQ(PositionOfNumber(n), place) << n;
        ASSERT_EQ(NumberAtPosition(place), n) << n;
        ASSERT_EQ(SpiralRing(n), std::max(std::abs(place.column), std::abs(place.row))) << n;
        if (size % 2 == 0 || (col == 0 && row == 0) || n == 1) continue;
        // On an odd square built with its own size, the lines are exactly the clInfoBk cells.
        const CellStyle style = ComputeCellStyle({col, row, cells.CellText(col, row), size, std::to_string(size),
                                                  "find nothing", marks, "-1"})
                                    .style;
        ASSERT_EQ(style.Background == Colour::clInfoBk, LineOf(n) != Line::None) << n;
      }
    }
  }
}

TEST(SpiralGeometry, PlacesAndRingsAtThe32BitExtremes) {
  EXPECT_EQ(SpiralRing(4294967295u), 32768);  // 65535^2 < 2^32 - 1 <= 65537^2
  EXPECT_EQ(SpiralRing(4294836225u), 32767);  // 65535^2 closes ring 32767
  // Where a double's root of n is no longer exact: each ring closes on its odd square and
  // the next opens one after, up to the last ring of 64 bits.
  for (const std::uint64_t k : {94906265ull, 1518500249ull, 2147483646ull, 2147483647ull}) {
    const std::uint64_t closing = (2 * k + 1) * (2 * k + 1);
    EXPECT_EQ(SpiralRing(closing), static_cast<std::int64_t>(k)) << k;
    EXPECT_EQ(SpiralRing(closing - 1), static_cast<std::int64_t>(k)) << k;
    EXPECT_EQ(SpiralRing(closing + 1), static_cast<std::int64_t>(k + 1)) << k;
  }
  EXPECT_EQ(SpiralRing(18446744073709551615ull), 2147483648);
  EXPECT_EQ(PositionOfNumber(4294836225u), (SpiralOffset{-32767, 32767}));
  for (std::uint64_t n : {4294967295ull, 4294967296ull, 2147483647ull, 18446744073709551615ull}) {
    EXPECT_EQ(NumberAtPosition(PositionOfNumber(n)), n) << n;
  }
  EXPECT_EQ(NumberAtPosition({-2147483647, 2147483647}), 18446744065119617025ull);  // (2^32 - 1)^2
  EXPECT_EQ(NumberAtPosition({-2147483648LL, 0}), 18446744067267100673ull);
  EXPECT_EQ(NumberAtPosition({-2147483648LL, 2147483648LL}), std::nullopt);  // (2^32 + 1)^2 > 2^64 - 1
  EXPECT_EQ(NumberAtPosition({0, -4294967296LL}), std::nullopt);
}

TEST(AngleSets, SameAngleAndRingSets) {
  EXPECT_EQ(SameAngleNumbers(11, 3), (std::vector<std::uint64_t>{2, 11, 28}));
  EXPECT_EQ(SameAngleNumbers(10, 4), (std::vector<std::uint64_t>{10, 51}));
  EXPECT_EQ(SameAngleNumbers(9, 3), (std::vector<std::uint64_t>{9, 25, 49}));
  EXPECT_EQ(SameAngleNumbers(1, 3), (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(RingSetNumbers(19, 90), (std::vector<std::uint64_t>{11, 15, 19, 23}));
  EXPECT_EQ(RingSetNumbers(40, 120), (std::vector<std::uint64_t>{32, 40, 48}));
  EXPECT_EQ(RingSetNumbers(19, 180), (std::vector<std::uint64_t>{11, 19}));
  EXPECT_EQ(RingSetNumbers(19, 120), (std::vector<std::uint64_t>{19}));  // ring 2 has no cell at 120
  for (std::uint64_t n : SameAngleNumbers(390, 40)) EXPECT_EQ(CellAngle(n), CellAngle(390)) << n;
}

TEST(PriceRotation, TurnsTheRoot) {
  EXPECT_EQ(RotatePrice(16, 360), 36);
  EXPECT_EQ(RotatePrice(100, 180), 121);
  EXPECT_EQ(RealToText(*RotatePrice(40, 225)), "57.3738883008419");
  EXPECT_EQ(RotatePrice(4, -360), 0);
  EXPECT_EQ(RotatePrice(4, -361), std::nullopt);
  const std::vector<Level> levels = PriceLevels(4, 180, 3);  // -540 would need a negative root
  ASSERT_EQ(levels.size(), 6u);
  EXPECT_EQ(levels.front().angle, -360);
  EXPECT_EQ(levels.front().price, 0);
  EXPECT_EQ(levels[2].angle, 0);
  EXPECT_EQ(levels[2].price, 4);
  EXPECT_EQ(levels.back().price, 25);
  EXPECT_ERROR(RotatePrice(-1, 45), "Invalid floating point operation");
  // A level past the largest real is an error, never an infinite level.
  EXPECT_ERROR(RotatePrice(1, 1e4932L), "Floating point overflow");
  EXPECT_ERROR(PriceLevels(1, 1e4932L, 3), "Floating point overflow");
}

TEST(PriceRotation, LevelCountIsAWholeNumberFrom1To1000) {
  EXPECT_EQ(LevelCount("1"), 1);
  EXPECT_EQ(LevelCount("1000"), 1000);
  EXPECT_ERROR(LevelCount("0"), "'0' is not a count from 1 to 1000");
  EXPECT_ERROR(LevelCount("1001"), "'1001' is not a count from 1 to 1000");
  EXPECT_ERROR(LevelCount("-3"), "'-3' is not a count from 1 to 1000");
  EXPECT_ERROR(LevelCount("2.5"), "'2.5' is not a valid integer value");
}

// The tool tip speaks of the cell's text as what the square shows and of its spiral
// number; a number cell's root angle is that of its own value, when it is 0 or more.
TEST(CellToolTip, TextNumberPlaceAndTheRootOfANumber) {
  struct Case {
    std::string_view text;
    std::uint64_t number;
    std::string_view expected;
  };
  const Case cases[] = {
      {"10", 10, "Text: 10\nSpiral number: 10\nRing: 2\nAngle: 337.5\nRoot angle: 344.21 (of 10)\nLine: none"},
      {"1", 1, "Text: 1\nSpiral number: 1\nRing: 0\nAngle: 0\nRoot angle: 315 (of 1)\nLine: centre"},
      // After Center: the text 100 on the cell of spiral number 2.
      {"100", 2, "Text: 100\nSpiral number: 2\nRing: 1\nAngle: 0\nRoot angle: 135 (of 100)\nLine: cardinal"},
      // Ring 7 steps by 45/7 degrees: the angle (360 - 3 x 45/7) shows 4 decimals.
      {"172", 172, "Text: 172\nSpiral number: 172\nRing: 7\nAngle: 334.2857\nRoot angle: 335.6779 (of 172)\nLine: none"},
      // No root for a text that is no number of 0 or more.
      {"-4", 9, "Text: -4\nSpiral number: 9\nRing: 1\nAngle: 315\nLine: ordinal"},
  };
  for (const Case& c : cases) EXPECT_EQ(CellToolTipText(c.text, c.number), c.expected) << c.text;
  EXPECT_EQ(CellToolTipText("2,25", 3, {}, ','), "Text: 2,25\nSpiral number: 3\nRing: 1\nAngle: 45\nRoot angle: 45 (of 2,25)\nLine: ordinal");
  EXPECT_EQ(CellPrice("032400", 7), 32400);  // a date reads as a number
  EXPECT_EQ(CellPrice("abc", 7), 7);
}

TEST(CellToolTip, ADateCellShowsItsFullDateAndNoRoot) {
  const CellReading weeks{.kind = CellReading::Kind::Dates, .datesStartDay = DateTextToJulianDay("2000.0324"), .dateStepDays = 7};
  // Number 10 is 9 weeks on: 26 May 2000.
  const std::string sun = SunLongitudeText(std::chrono::sys_days{std::chrono::year{2000} / 5 / 26});
  EXPECT_EQ(CellToolTipText("052600", 10, weeks),
            "Text: 052600\nDate: 2000.0526\nSun's longitude: " + sun + "\nSpiral number: 10\nRing: 2\nAngle: 337.5\nLine: none");
  // A cell that a failed relabelling left as it was has no date.
  EXPECT_EQ(CellToolTipText("10", 10, weeks), "Text: 10\nSpiral number: 10\nRing: 2\nAngle: 337.5\nLine: none");
}

// The Sun's line is the cell's own day: 0.865 degrees at 0h UT of 21 March 2024, the day
// after the equinox (the command line's test checks it against the published instant).
TEST(CellToolTip, ADateCellInTradingDaysShowsItsOwnDayAndTheSun) {
  const CellReading trading{.kind = CellReading::Kind::Dates,
                            .datesStartDay = DateTextToJulianDay("2024.0315"),
                            .tradingDays = std::make_shared<TradingCalendar>(TradingCalendarKind::UsEquities)};
  // 18 March to 21 March: number 5 is the 4th trading day after Friday 15 March.
  EXPECT_EQ(CellToolTipText("032124", 5, trading),
            "Text: 032124\nDate: 2024.0321\nSun's longitude: 0.865\nSpiral number: 5\nRing: 1\nAngle: 135\nLine: ordinal");
  EXPECT_EQ(CellToolTipText("032124", 4, trading), "Text: 032124\nSpiral number: 4\nRing: 1\nAngle: 90\nLine: cardinal");
}

TEST(CellToolTip, ABondCellShowsItsQuoteIn32nds) {
  const CellReading bonds{.kind = CellReading::Kind::Bonds};
  EXPECT_EQ(CellToolTipText("10503", 2, bonds),
            "Text: 10503\nQuote: 105-03, 105.09375 points\nSpiral number: 2\nRing: 1\nAngle: 0\nLine: cardinal");
  struct Case {
    std::string_view quote;
    std::string_view expected;
  };
  const Case cases[] = {{"10500", "105-00, 105 points"}, {"10516", "105-16, 105.5 points"},
                        {"10531", "105-31, 105.96875 points"}, {"304", "3-04, 3.125 points"},
                        {"140380220", "1403802-20, 1403802.625 points"}, {"10532", ""}, {"10599", ""},
                        {"00-1", ""}, {"-10-1", ""}, {"31", ""}, {"0", ""}};
  for (const Case& c : cases) EXPECT_EQ(QuoteInThirtySeconds(c.quote), c.expected) << c.quote;
  EXPECT_EQ(QuoteInThirtySeconds("10508", ','), "105-08, 105,25 points");
}

TEST(CellToolTip, APriceCellShowsItsPriceOnTheMapAndNoRoot) {
  const CellReading prices{.kind = CellReading::Kind::Prices};
  EXPECT_EQ(CellToolTipText("1.0851", 2, prices, '.', "1.0851"),
            "Text: 1.0851\nPrice on the map: 1.0851\nSpiral number: 2\nRing: 1\nAngle: 0\nLine: cardinal");
  // A number square with a map: the number's root, and its price beside it.
  EXPECT_EQ(CellToolTipText("2", 2, {}, '.', "1.0851"),
            "Text: 2\nPrice on the map: 1.0851\nSpiral number: 2\nRing: 1\nAngle: 0\nRoot angle: 29.5584 (of 2)\nLine: cardinal");
}

TEST(CellToolTip, AnglesShowAtMostFourDecimals) {
  EXPECT_EQ(ShortAngleText(45.0L / 7), "6.4286");
  EXPECT_EQ(ShortAngleText(337.5), "337.5");
  EXPECT_EQ(ShortAngleText(359.99996L), "0");
  EXPECT_EQ(ShortAngleText(12.00004L, ','), "12");
  EXPECT_EQ(ShortAngleText(0.00005L, ','), "0,0001");
}

}  // namespace
}  // namespace velmora
