// The relabellings take integer paths where the real arithmetic gives the same texts: Bonds
// for whole number texts, beside the general real path for every other text ("n" and "+n"
// read as the same number, one down each path), and Center and Dates for spiral numbers.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/bond_prices.h"
#include "engine/calendar.h"
#include "engine/cell_matrix.h"
#include "engine/centre_offset.h"
#include "engine/date_projection.h"
#include "engine/numeric_text.h"
#include "engine/error.h"

namespace velmora {
namespace {

// What a relabelling makes of one cell's text: the new text, or the error it raises.
template <typename Relabel>
std::string Relabelled(const std::string& text, Relabel relabel) {
  CellMatrix cells(1, 1);
  cells.SetCellText(0, 0, text);
  try {
    relabel(cells);
  } catch (const Error& error) {
    return std::string("error: ") + error.what();
  }
  return std::string(cells.CellText(0, 0));
}

// Numbers that matter to the paths' limits, then random ones of every length to 18 digits.
std::vector<std::int64_t> Numbers() {
  std::vector<std::int64_t> numbers{0, 1, 2, 9, 10, 31, 32, 33, 1553, 16777215, 16777216, 16777217,
                                    2147483647, 2147483648LL, 4294967296LL, 999999999999999LL,
                                    1000000000000000LL, 999999999999999999LL};
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 3000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 18);
    std::int64_t limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    numbers.push_back(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(limit)));
  }
  return numbers;
}

template <typename Relabel>
void ExpectBothPathsAgree(Relabel relabel, const std::string& what) {
  for (std::int64_t n : Numbers()) {
    const std::string digits = std::to_string(n);
    ASSERT_EQ(Relabelled(digits, relabel), Relabelled("+" + digits, relabel)) << what << ", cell " << digits;
  }
}

// Center and Dates label spiral numbers in integers: the same texts as the real
// arithmetic of the numbers gives.
std::string Label(std::uint32_t n, auto label) {
  char out[16];
  return std::string(out, label(n, out));
}

std::vector<std::uint32_t> SpiralNumbers() {
  std::vector<std::uint32_t> numbers;
  for (std::int64_t n : Numbers()) {
    if (n <= std::numeric_limits<std::uint32_t>::max()) numbers.push_back(static_cast<std::uint32_t>(n));
  }
  numbers.push_back(std::numeric_limits<std::uint32_t>::max());
  return numbers;
}

TEST(SpiralLabels, CentredNumbersAreTheRealShift) {
  for (std::int32_t offset : {0, 1, 1552, -1, -2, -1553, std::numeric_limits<std::int32_t>::max(),
                              std::numeric_limits<std::int32_t>::min()}) {
    for (std::uint32_t n : SpiralNumbers()) {
      const Real shifted = offset >= 0 ? Real(n) + offset : (2 - Real(offset)) - n;
      ASSERT_EQ(Label(n, [offset](std::uint32_t number, char* out) { return WriteCentredNumber(out, number, offset); }),
                shifted < 0 ? "0" : RealToText(shifted))
          << "offset " << offset << ", number " << n;
    }
  }
}

TEST(SpiralLabels, DatesAreTheShortDatesOfTheRealDays) {
  std::vector<double> startDays;
  for (const char* date : {"2000.0324", "1582.1004", "1582.1015", "-4712.0101", "9999.1231", "1.0101"}) {
    startDays.push_back(DateTextToJulianDay(date));
  }
  // Fractions at and beside a half, far days, a negative one.
  for (double day : {2451628.5, 2451628.4999999, 2451628.5000001, 2451628.49999, 2451628.50001,
                     2451628.9999999, 1048576.3,
                     4294967294.7, 4294967296.2, 1e12 + 0.25, -5.5, 0.0}) {
    startDays.push_back(day);
  }
  for (double startDay : startDays) {
    for (int step : {1, 7}) {
      const SpiralDates dates(startDay, step);
      for (std::uint32_t n : SpiralNumbers()) {
        ASSERT_EQ(Label(n, dates), JulianDayToShortDate(NarrowToDouble((Real(n) - 1) * step + startDay)))
            << "start day " << startDay << ", step " << step << ", number " << n;
      }
    }
  }
}

// Bonds reads negative whole texts (the quotes of an earlier press) in integers too: " -n"
// takes the real path.
TEST(RelabelPaths, BondsAgreeUpAndDown) {
  for (std::int32_t start : {3363, 0, 1, 31, 32, 3459, std::numeric_limits<std::int32_t>::max(),
                             std::numeric_limits<std::int32_t>::min()}) {
    for (bool downward : {false, true}) {
      const auto relabel = [=](CellMatrix& cells) { ApplyBondPrices(cells, start, downward); };
      const std::string what = "start " + std::to_string(start) + (downward ? " down" : " up");
      ExpectBothPathsAgree(relabel, what);
      for (std::int64_t n : Numbers()) {
        const std::string digits = std::to_string(n);
        ASSERT_EQ(Relabelled("-" + digits, relabel), Relabelled(" -" + digits, relabel)) << what << ", cell -" << digits;
      }
    }
  }
}

// A text that fails ends the walk there, however large the grid: the cells before it (in
// column order) are relabelled, those after it are not.
TEST(RelabelPaths, AFailingCellStopsALargeGridInColumnOrder) {
  const std::int32_t size = 300;
  CellMatrix cells(size, size);
  for (std::int32_t col = 0; col < size; ++col) {
    for (std::int32_t row = 0; row < size; ++row) cells.SetCellText(col, row, "5");
  }
  cells.SetCellText(200, 10, "abc");
  EXPECT_THROW(ApplyBondPrices(cells, 3363, false), Error);
  EXPECT_EQ(cells.CellText(199, 299), "10507");
  EXPECT_EQ(cells.CellText(200, 9), "10507");
  EXPECT_EQ(cells.CellText(200, 10), "abc");
  EXPECT_EQ(cells.CellText(200, 11), "5");
  EXPECT_EQ(cells.CellText(299, 0), "5");
}

}  // namespace
}  // namespace velmora
