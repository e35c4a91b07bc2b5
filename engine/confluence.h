#pragma once
// Confluence: where the price lines of several tools meet at one bar. The lines are taken
// in price order and merged while each lies within the tolerance (in price units, PU) of
// the one before it; a zone is every run of two or more, from its lowest line to its
// highest, with how many lines and which tools' it holds. Three lines at 10.00, 10.20 and
// 10.90 with PU 0.25 a bar and a tolerance of 1 make one zone of 10.00 to 10.20 (two lines)
// and leave 10.90 alone.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/price_unit.h"
#include "engine/tool_lines.h"

namespace velmora {

struct ConfluenceZone {
  std::int64_t low = 0, high = 0;  // in grains
  std::vector<std::string> lines;  // "fan:2024.0102,low 1x1", in price order
};

// The zones of the lines with a price, the tolerance in billionths of a price unit.
std::vector<ConfluenceZone> ConfluenceZones(const std::vector<ToolLine>& lines, const PriceUnit& unit,
                                            std::int64_t toleranceBillionths);

}  // namespace velmora
