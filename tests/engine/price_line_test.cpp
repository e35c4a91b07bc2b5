#include "engine/price_line.h"

#include <gtest/gtest.h>

#include "engine/price_file.h"
#include "error_matchers.h"

namespace velmora {
namespace {

const PriceHistory kCents = ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,4320.25,4330.5,4310,4321.75\n", "es.csv");
const PriceHistory kCommas = ParsePriceHistory("Date;Open;High;Low;Close\n2024-01-02;1,0850;1,0900;1,0800;1,0875\n", "eu.csv");
const PriceHistory kTicks = ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,110-16,111-03+,109-31,110-08\n", "ty.csv");
const PriceHistory kWhole = ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,100,110,90,105\n", "w.csv");

struct TypedCase {
  const PriceHistory* history;
  const char* typed;
  std::int64_t grains;
  const char* written;
};

TEST(PriceLine, ATypedPriceIsHeldInGrainsAndWrittenInTheFilesNotation) {
  const TypedCase cases[] = {
      // history, typed, grains, written back
      {&kCents, "4321.5", 432150, "4321.50"},
      {&kCents, "4321", 432100, "4321.00"},
      {&kCents, "-0.25", -25, "-0.25"},
      {&kCommas, "1,0850", 10850, "1,0850"},
      {&kCommas, "1.085", 10850, "1,0850"},
      {&kTicks, "110-08", 110 * 128 + 8 * 4, "110-08"},
      {&kTicks, "111-03+", 111 * 128 + 3 * 4 + 2, "111-03+"},
      {&kWhole, "360", 360, "360"},
  };
  for (const TypedCase& c : cases) {
    const std::int64_t grains = PriceLineGrains(*c.history, c.typed);
    EXPECT_EQ(grains, c.grains) << c.typed;
    EXPECT_EQ(PriceLineText(*c.history, grains), c.written) << c.typed;
  }
}

TEST(PriceLine, APriceBetweenTwoGrainsOrNoPriceIsRefused) {
  EXPECT_ERROR(PriceLineGrains(kCents, "4321.555"),
                   "'4321.555' lies between two prices of the chart: its prices go in steps of 0.01");
  EXPECT_ERROR(PriceLineGrains(kWhole, "360.5"), "'360.5' lies between two prices of the chart: its prices go in steps of 1");
  EXPECT_THROW(PriceLineGrains(kCents, "abc"), Error);
  EXPECT_THROW(PriceLineGrains(kCents, ""), Error);
}

TEST(PriceLine, AClickedPlaceTakesTheNearestGrain) {
  EXPECT_EQ(NearestPriceGrains(kCents, 4321.4987), 432150);
  EXPECT_EQ(NearestPriceGrains(kTicks, 110.25), 110 * 128 + 32);
  EXPECT_EQ(NearestPriceGrains(kWhole, 1e300), 4000000000000000000);
}

}  // namespace
}  // namespace velmora
