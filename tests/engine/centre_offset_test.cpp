/*
 * Checks how a typed centre number becomes an offset and how that offset changes the numbers of a
 * spiral. An offset of zero or more is added to each spiral number n; a negative one makes the
 * cell show 2 - offset - n, never below 0. Centred builds such a grid, and the tests compare its
 * cells with fixed texts or with a plain spiral.
 */
#include <gtest/gtest.h>

#include "engine/centre_offset.h"
#include "error_matchers.h"
#include "engine/spiral.h"
#include "two_way_cells.h"

namespace velmora {
namespace {

CellMatrix Centred(std::int32_t size, const char* centreText, bool down) {
  CellMatrix cells(size, size);
  const std::int32_t offset = CentreOffset(centreText, down);
  BuildLabelledSpiral(cells, [offset](std::uint32_t n, char* out) { return WriteCentredNumber(out, n, offset); });
  return cells;
}

TEST(CentreOffset, RoundsTheTypedNumberMinusOneHalvesToEven) {
  struct Case {
    const char* text;
    bool down;
    std::int32_t offset;
  };
  // 1553.5 - 1 = 1552.5 goes to the even 1552, and 1554.5 - 1 = 1553.5 to 1554. For 4294967298 the
  // difference 4294967297 is 2^32 + 1, which leaves 1.
  const Case cases[] = {
      {"1553", false, 1552}, {"1553", true, -1552}, {"1553.5", false, 1552},
      {"1554.5", false, 1554}, {"1553.4", false, 1552}, {"0", false, -1},
      {"0", true, 1},         {"1", false, 0},        {"0.5", false, 0},
      {"1.5", false, 0},      {"4294967298", false, 1},  // the low 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(CentreOffset(c.text, c.down), c.offset) << c.text;
  EXPECT_ERROR(CentreOffset("abc", false), "'abc' is not a valid floating point value");
}

TEST(CentredSpiral, CountsUpOrDownFromTheCentre) {
  const CellMatrix up = Centred(37, "1553", false);
  const CellMatrix down = Centred(37, "1553", true);
  ExpectTwoWayCells(up, down, {
      // cell (spiral number)  up      down
      {18, 18, "1553", "1553"},  // 1
      {17, 18, "1554", "1552"},  // 2
      {0, 0, "2813", "293"},     // 1261
      {36, 0, "2849", "257"},    // 1297
      {36, 36, "2885", "221"},   // 1333
      {0, 36, "2921", "185"},    // 1369
  });
}

TEST(CentredSpiral, CountingDownShowsZeroPastTheBottom) {
  const CellMatrix larger = Centred(41, "1553", true);  // holds spiral numbers up to 1681
  CellMatrix spiral(41, 41);
  BuildSpiral(spiral);
  for (std::int32_t row = 0; row < 41; ++row) {
    for (std::int32_t col = 0; col < 41; ++col) {
      const int n = std::stoi(std::string(spiral.CellText(col, row)));
      // Number 1553 shows 1; from 1554 on the count would reach 0 or less and stays at 0.
      EXPECT_EQ(larger.CellText(col, row), n >= 1554 ? "0" : std::to_string(1554 - n));
    }
  }
}

TEST(CentredSpiral, ZeroTypedRunsTheOtherWay) {
  // Offset 0 - 1 = -1 shows 3 - n, so number 3 at (1, 1) is the first 0. Counting down, offset 1
  // shows n + 1 and the corner's 25 becomes 26.
  const CellMatrix up = Centred(5, "0", false);
  EXPECT_EQ(up.CellText(2, 2), "2");
  EXPECT_EQ(up.CellText(1, 2), "1");
  EXPECT_EQ(up.CellText(1, 1), "0");
  EXPECT_EQ(up.CellText(4, 4), "0");
  const CellMatrix down = Centred(5, "0", true);
  EXPECT_EQ(down.CellText(2, 2), "2");
  EXPECT_EQ(down.CellText(0, 4), "26");
}

TEST(CentredSpiral, OffsetZeroKeepsThePlainSpiral) {
  CellMatrix spiral(7, 7);
  BuildSpiral(spiral);
  // 1.4 - 1 = 0.4 rounds to offset 0.
  const CellMatrix cells = Centred(7, "1.4", false);
  for (std::int32_t row = 0; row < 7; ++row) {
    for (std::int32_t col = 0; col < 7; ++col) EXPECT_EQ(cells.CellText(col, row), spiral.CellText(col, row));
  }
}

}  // namespace
}  // namespace velmora
