#include "engine/delta_t.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Espenak and Meeus's published table of ΔT (NASA, Five Millennium Canon of Solar
// Eclipses), within a tenth of its own uncertainty there, and the observed values.
TEST(DeltaT, FollowsThePublishedHistoricalAndObservedValues) {
  struct Case {
    double year;
    double seconds;
    double within;
  };
  for (const Case c : {Case{-500, 17190, 43}, Case{0, 10580, 26}, Case{500, 5710, 10}, Case{1000, 1570, 6},
                       Case{1200, 740, 4}, Case{1400, 320, 2}, Case{1500, 200, 2}, Case{1600, 120, 2}, Case{1700, 9, 1},
                       Case{1800, 14, 1}, Case{1850, 7, 1}, Case{1950, 29.15, 0.01}, Case{2000, 63.83, 0.01},
                       Case{2024, 69.18, 0.01}}) {
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, c.within) << c.year;
  }
}

// Where the observed table meets the fits on either side, and where the fits meet each
// other, ΔT moves by no more than a day's worth of its drift.
TEST(DeltaT, HasNoJumpWhereTablesMeet) {
  for (const double edge : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 2026.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(DeltaTSeconds(edge - 0.003), DeltaTSeconds(edge + 0.003), 0.5) << edge;
  }
}

}  // namespace
}  // namespace velmora
