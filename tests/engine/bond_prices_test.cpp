/*
 * Checks how a count of 1/32 points becomes a price quote and how a press relabels a square of
 * cells with such quotes. The early tests fix the text rules alone; later ones fill a square with
 * spiral numbers and press it, so upward cell n shows the quote of start + n - 1 and downward that
 * of start - n + 1. The quotes stay in the cells, and the next press reads them as its numbers, so
 * tests with several presses depend on what the last one left. Two tests compare a shortcut and a
 * forecast with presses made one by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/bond_prices.h"
#include "error_matchers.h"
#include "engine/numeric_text.h"
#include "engine/spiral.h"
#include "two_way_cells.h"

namespace velmora {
namespace {

// Points are the count divided by 32 and cut toward zero, then the rest follows, padded with a
// zero when below 10: 3363 = 105 * 32 + 3 gives 10503. A negative rest keeps its own sign, so -33
// gives -1, 0, -1. The count is rounded to a single first: 44921683 becomes 44921684, whose rest
// is 20, not 19.
TEST(ThirtySecondsToQuote, WorkedQuotes) {
  struct Case {
    const char* count;
    const char* quote;
  };
  const Case cases[] = {
      {"3363", "10503"}, {"3360", "10500"},     {"3369", "10509"},       {"3370", "10510"},
      {"3391", "10531"}, {"3392", "10600"},     {"3459", "10803"},       {"1995", "6211"},
      {"4623", "14415"}, {"31730", "99118"},    {"16777217", "52428800"}, {"0", "000"},
      {"5", "005"},      {"31", "031"},         {"32", "100"},           {"-1", "00-1"},
      {"-31", "00-31"},  {"-32", "-100"},       {"-33", "-10-1"},        {"-1600", "-5000"},
      {"-1599", "-490-31"}, {"44921683", "140380220"},
  };
  for (const Case& c : cases) EXPECT_EQ(ThirtySecondsToQuote(c.count), c.quote) << c.count;
  EXPECT_ERROR(ThirtySecondsToQuote("1e39"), "Floating point overflow");
}

// Past 2^24 a single no longer holds every count: the integer path must round where the
// real path rounds, at every power of two up to 10^15, on both signs, and where the points
// pass the 32-bit range (2^36).
TEST(WriteQuoteOfWholeCount, MatchesTheRealPathWhereSinglesRound) {
  const auto expectSame = [](std::int64_t count) {
    char quote[kLongestQuote];
    const std::string integerPath(quote, WriteQuoteOfWholeCount(quote, count));
    ASSERT_EQ(integerPath, ThirtySecondsToQuote(IntegerToText(count))) << count;
  };
  for (int power = 24; power < 50; ++power) {
    const std::int64_t edge = std::int64_t{1} << power;
    for (std::int64_t count = edge - 2048; count <= edge + 2048; ++count) {
      expectSame(count);
      expectSame(-count);
    }
  }
  // The largest counts of 15 digits lie between 2^49 and 2^50, outside the windows above.
  for (std::int64_t count = 999'999'999'999'999 - 4096; count <= 999'999'999'999'999; ++count) {
    expectSame(count);
    expectSame(-count);
  }
  for (std::int64_t count = -70'000; count <= 70'000; ++count) expectSame(count);
}

// A start shorter than five characters gets two zeros. The count then takes the first three
// characters as points and the next two as 32nds, whatever the length: 990500 splits into 990 and
// 50, and 990 * 32 + 50 = 31730, while -500 splits into -50 and 0, giving -1600.
TEST(StartQuote, ShortQuotesGetTwoZerosAndSplitByPosition) {
  struct Case {
    const char* field;
    const char* quote;
    std::int32_t count;
  };
  const Case cases[] = {
      {"10503", "10503", 3363}, {"105", "10500", 3360},   {"9905", "990500", 31730},
      {"10599", "10599", 3459}, {"-5", "-500", -1600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartQuoteText(c.field), c.quote) << c.field;
    EXPECT_EQ(StartCount(c.quote), c.count) << c.field;
  }
  for (const char* bad : {"", "105.03", "10503 "}) {
    EXPECT_ERROR(StartQuoteText(bad), "'" + std::string(bad) + "' is not a valid integer value");
  }
  EXPECT_EQ(StartQuoteText("7"), "700");
  // All three characters go to the points, which leaves an empty text for the 32nds.
  EXPECT_ERROR(StartCount("700"), "'' is not a valid integer value");
}

class BondsOnTheDefaultSpiral : public ::testing::Test {
 protected:
  BondsOnTheDefaultSpiral() { BuildSpiral(cells); }
  CellMatrix cells{37, 37};
};

TEST(ApplyBondPrices, UpwardAndDownwardOnTheDefaultSpiral) {
  CellMatrix up(37, 37);
  CellMatrix down(37, 37);
  BuildSpiral(up);
  BuildSpiral(down);
  ApplyBondPrices(up, 3363, false);
  ApplyBondPrices(down, 3363, true);
  ExpectTwoWayCells(up, down, {
      // cell (spiral number)   up       down
      {18, 18, "10503", "10503"},  // 1
      {17, 18, "10504", "10502"},  // 2
      {18, 17, "10506", "10500"},  // 4
      {19, 17, "10507", "10431"},  // 5
      {15, 17, "10531", "10407"},  // 29
      {0, 0, "14415", "6523"},     // 1261
      {0, 36, "14727", "6211"},    // 1369
  });
}

// Each press reads the shown quote as the cell's number: 10503 + 3362 = 13865 = 433 * 32 + 9 gives
// 43309. At the ninth press the count is 44921683, which a single rounds up by one, so the quote
// ends in 20.
TEST_F(BondsOnTheDefaultSpiral, RepeatedUpwardPressesCompound) {
  const char* const centre[] = {"10503",  "43309",    "145815",   "466125",  "1467115",
                                "4595213", "14370515", "44918321", "140380220"};
  const char* const second[] = {"10504", "43310"};
  for (int press = 0; press < 9; ++press) {
    ApplyBondPrices(cells, 3363, false);
    EXPECT_EQ(cells.CellText(18, 18), centre[press]) << "press " << press + 1;
    if (press < 2) {
      EXPECT_EQ(cells.CellText(17, 18), second[press]) << "press " << press + 1;
    }
  }
}

// After one press the smallest quote is 6211, at number 1369. That is already above 3364, so the
// second press gives every cell a negative count, shown as 0.
TEST_F(BondsOnTheDefaultSpiral, ASecondDownwardPressShowsZeroEverywhere) {
  ApplyBondPrices(cells, 3363, true);
  ApplyBondPrices(cells, 3363, true);
  for (std::int32_t row = 0; row < 37; ++row) {
    for (std::int32_t col = 0; col < 37; ++col) ASSERT_EQ(cells.CellText(col, row), "0");
  }
}

TEST(ApplyBondPrices, EachCellShowsTheQuoteOfItsCountsRealText) {
  const char* const values[] = {"1", "2000000000000001", "123456789012345678", "-7", "1e20"};
  CellMatrix cells(1, 5);
  for (std::int32_t row = 0; row < 5; ++row) cells.SetCellText(0, row, values[row]);
  ApplyBondPrices(cells, 3363, false);
  for (std::int32_t row = 0; row < 5; ++row) {
    const Real count = TextToReal(values[row]) + 3363 - 1;
    EXPECT_EQ(cells.CellText(0, row), ThirtySecondsToQuote(RealToText(count))) << values[row];
  }
}

// 59 is the smallest odd size whose square, 3481, goes past 3364. At 3364 the count is exactly
// zero and prints as the quote 000; beyond it the count is negative and the cell shows a plain 0.
TEST(ApplyBondPrices, DownwardZeroAndNegativeCounts) {
  CellMatrix cells(59, 59);
  BuildSpiral(cells);
  CellMatrix spiral(59, 59);
  BuildSpiral(spiral);
  ApplyBondPrices(cells, 3363, true);
  for (std::int32_t row = 0; row < 59; ++row) {
    for (std::int32_t col = 0; col < 59; ++col) {
      const int n = std::stoi(std::string(spiral.CellText(col, row)));
      if (n == 3364) {
        EXPECT_EQ(cells.CellText(col, row), "000");
      }
      if (n > 3364) {
        EXPECT_EQ(cells.CellText(col, row), "0");
      }
    }
  }
}

// Cell 3 gets -1600 + 2 = -1598 = -49 * 32 - 30, so its quote has a minus sign in the middle and
// cannot be read back as a number. The second press stops there before changing a cell.
TEST(ApplyBondPrices, ANegativeStartQuoteBreaksTheSecondUpwardPress) {
  CellMatrix cells(3, 3);
  BuildSpiral(cells);
  ApplyBondPrices(cells, -1600, false);
  EXPECT_EQ(cells.CellText(1, 1), "-5000");
  EXPECT_EQ(cells.CellText(0, 1), "-490-31");
  EXPECT_EQ(cells.CellText(0, 0), "-490-30");  // 3, the first cell the next press reads
  EXPECT_ERROR(ApplyBondPrices(cells, -1600, false), "'-490-30' is not a valid floating point value");
  EXPECT_EQ(cells.CellText(0, 0), "-490-30");
  EXPECT_EQ(cells.CellText(1, 1), "-5000");
}

// Carried as numbers between presses, the quotes come out as press after press on texts,
// failures included: across 2^24 and 2^31 points, negative and lengthening starts.
TEST(BondPress, AfterPressesIsEveryPressInTurn) {
  // The text after the presses, or the error that ends them.
  const auto outcome = [](auto pressAll) {
    try {
      return pressAll();
    } catch (const Error& error) {
      return std::string("error: ") + error.what();
    }
  };
  for (std::int32_t start : {3363, 1, 0, -1600, 31730, 2147483647}) {
    for (bool downward : {false, true}) {
      const BondPress press(start, downward);
      for (std::int64_t number : {1LL, 2LL, 31LL, 3364LL, 16777216LL, 100020001LL, 687194767LL}) {
        for (std::int32_t presses = 0; presses <= 9; ++presses) {
          const std::string inTurn = outcome([&] {
            std::string text = std::to_string(number);
            char quote[kLongestQuote];
            for (std::int32_t p = 0; p < presses; ++p) text.assign(quote, press(text, quote));
            return text;
          });
          // Errors are compared as texts too, so the shortcut must fail with the same message as
          // the presses in turn.
          const std::string carried = outcome([&] {
            char quote[kLongestQuote];
            return std::string(quote, press.AfterPresses(number, presses, quote));
          });
          ASSERT_EQ(carried, inTurn) << number << " from " << start << (downward ? " down, " : " up, ") << presses << " presses";
        }
      }
    }
  }
}

// Where BondPressesMayFail says no press can fail, none does; the known failures are
// foreseen.
TEST(BondPressesMayFail, NeverMissesAFailingPress) {
  for (std::int32_t size : {3, 37, 101}) {
    for (std::int32_t start : {-1600, -1, 0, 1, 3363, 31730}) {
      for (bool downward : {false, true}) {
        CellMatrix cells(size, size);
        BuildSpiral(cells);
        for (std::int32_t presses = 1; presses <= 12; ++presses) {
          // The cells keep every earlier press, so the forecast is asked for the whole run up to
          // this one. It may warn without a failure, but a failure without a warning is an error.
          const bool mayFail = BondPressesMayFail(std::int64_t{size} * size, start, downward, presses);
          try {
            ApplyBondPrices(cells, start, downward);
          } catch (const Error&) {
            ASSERT_TRUE(mayFail) << size << " start " << start << (downward ? " down" : " up") << ", press " << presses;
            // A failed press leaves the square partly relabelled, so further presses would no
            // longer match the forecast's question.
            break;
          }
        }
      }
    }
  }
  EXPECT_TRUE(BondPressesMayFail(9, -1600, false, 2));
  EXPECT_FALSE(BondPressesMayFail(10001LL * 10001, 3363, false, 7));
  EXPECT_TRUE(BondPressesMayFail(10001LL * 10001, 3363, false, 8));  // press 7's points pass 32 bits
  // Downward from -1600 every count is negative and shows 0; the next press reads that 0 and gets
  // -1600 + 1 = -1599, again 0, so no unreadable quote ever appears.
  EXPECT_FALSE(BondPressesMayFail(10001LL * 10001, -1600, true, 1000));
}

// Cells are relabelled down each column before the next column starts, so column 0 is finished
// when the text in column 1 stops the press.
TEST(ApplyBondPrices, FailureLeavesEarlierCellsRelabelledAndLaterOnesUntouched) {
  CellMatrix cells(3, 3);
  BuildSpiral(cells);
  cells.SetCellText(1, 0, "00-1");  // column 1, row 0
  EXPECT_ERROR(ApplyBondPrices(cells, 3363, false), "'00-1' is not a valid floating point value");
  EXPECT_EQ(cells.CellText(0, 0), "10505");  // was 3
  EXPECT_EQ(cells.CellText(0, 2), "10511");  // was 9
  EXPECT_EQ(cells.CellText(1, 0), "00-1");
  EXPECT_EQ(cells.CellText(1, 1), "1");
  EXPECT_EQ(cells.CellText(2, 2), "7");
}

}  // namespace
}  // namespace velmora
