#include "engine/confluence.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

ToolLine Line(const char* tool, const char* name, std::int64_t cents) { return {tool, name, cents, 0, {}}; }

// At 0.25 a bar: lines are merged while each lies within the tolerance of the one before.
TEST(Confluence, RunsOfLinesWithinTheToleranceOfTheOneBefore) {
  const PriceUnit quarter{{25, 1}};
  struct Row {
    std::vector<std::int64_t> cents;
    std::int64_t toleranceBillionths;
    std::vector<std::pair<std::int64_t, std::int64_t>> zones;  // low, high
  };
  const Row rows[] = {
      // lines                tolerance      zones
      {{1000, 1020, 1090}, 1'000'000'000, {{1000, 1020}}},        // 0.20 apart meet, 0.70 do not
      {{1000, 1025, 1050}, 1'000'000'000, {{1000, 1050}}},        // a chain, each 0.25 from the last
      {{1000, 1025, 1050}, 999'999'999, {}},                      // just short of a unit apart
      {{1050, 1000, 1050}, 0, {{1050, 1050}}},                    // equal prices, in any order
      {{1000}, 1'000'000'000, {}},                                // one line is no confluence
  };
  for (const Row& row : rows) {
    std::vector<ToolLine> lines;
    for (const std::int64_t cents : row.cents) lines.push_back(Line("fan:2024.0102,low", "1x1", cents));
    lines.push_back({"squaring:2024.0102,low", "1/2", std::nullopt, 5, {}});  // a time line has no price
    std::vector<std::pair<std::int64_t, std::int64_t>> zones;
    for (const ConfluenceZone& zone : ConfluenceZones(lines, quarter, row.toleranceBillionths))
      zones.push_back({zone.low, zone.high});
    EXPECT_EQ(zones, row.zones) << row.cents.front() << " " << row.toleranceBillionths;
  }
  const std::vector<ConfluenceZone> named =
      ConfluenceZones({Line("levels:2024.0103,high", "+90°", 1020), Line("fan:2024.0102,low", "1x1", 1000)}, quarter,
                      1'000'000'000);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].lines, (std::vector<std::string>{"fan:2024.0102,low 1x1", "levels:2024.0103,high +90°"}));
}

}  // namespace
}  // namespace velmora
