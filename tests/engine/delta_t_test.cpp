#include "engine/delta_t.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The published values at their own points: the knots of Stephenson, Morrison and
// Hohenkerk's reconstruction (Table S15.2020) from -720 to 1950, and the observed values
// (IERS) from 1955 to 2026.
TEST(DeltaT, FollowsThePublishedReconstructionAndObservedValues) {
  struct Case {
    double year;
    double seconds;
  };
  for (const Case c : {Case{-720, 20371.848}, Case{-100, 11557.668}, Case{400, 6535.116}, Case{1000, 1650.393},
                       Case{1150, 1056.647}, Case{1300, 681.149}, Case{1500, 292.343}, Case{1600, 109.127},
                       Case{1720, 12.068}, Case{1800, 18.367}, Case{1870, 2.371}, Case{1900, -1.977},
                       Case{1925, 23.789}, Case{1950, 28.932}, Case{1955, 31.07}, Case{1980, 50.54},
                       Case{2000, 63.83}, Case{2024, 69.18}, Case{2026, 69.10}}) {
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 0.0005) << c.year;
  }
  // Between knots, the reconstruction's cubic: at 1385, 511 s (the 2006 fits gave 358).
  EXPECT_NEAR(DeltaTSeconds(1385), 511.0, 0.5);
}

// After the observed values the addendum's long-term trend, joined to 2026: near today's
// predictions (about 69 s in 2030, 75 in 2050, 93 in 2100), where the 2006 extrapolation
// gave 72, 89 and 201.
TEST(DeltaT, PredictsFromTheLongTermTrend) {
  EXPECT_NEAR(DeltaTSeconds(2030), 69, 1);
  EXPECT_NEAR(DeltaTSeconds(2050), 75, 5);
  EXPECT_NEAR(DeltaTSeconds(2100), 93, 8);
}

// Where the tables meet each other or the trend, and at every knot of the splines, ΔT moves
// by no more than a day's worth of its drift.
TEST(DeltaT, HasNoJumpWhereTablesMeet) {
  for (const double edge : {-720.0, -100.0, 400.0, 1000.0, 1600.0, 1720.0, 1800.0, 1900.0, 1950.0, 1953.0, 1955.0,
                            1960.0, 2026.0}) {
    EXPECT_NEAR(DeltaTSeconds(edge - 0.003), DeltaTSeconds(edge + 0.003), 0.5) << edge;
  }
}

}  // namespace
}  // namespace velmora
