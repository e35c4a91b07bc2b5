#pragma once
// Gann's natural squares from a pivot: a grid S price units high and S bars wide from the
// anchor, S one of 144 (the Square of 144), 52, 90 or 360, divided at its eighths and
// thirds (for 144: 18, 36, 48, 54, 72, 90, 96, 108, 126 and 144), tiled forward in time
// and up and down in price. Written "square:2024.1118,low,144".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/price_map.h"
#include "engine/price_unit.h"
#include "engine/tool_anchor.h"

namespace velmora {

struct NaturalSquare {
  AnchorDay anchor;
  int size = 144;
};
NaturalSquare ReadNaturalSquare(std::string_view text);
std::string NaturalSquareText(const NaturalSquare& square);

// The lines of the grid, in 24ths of a side counted from the anchor (m = 3 is 18 units of
// 144): those whose place within their square is an eighth or a third of it.
bool IsSquareLine(std::int64_t m);
// A line's count of units (m S / 24), exactly; its price, m S / 24 price units from the
// anchor's (below it where m < 0), in grains; its bar place, m S / 24 bars on (m >= 0), the
// nearest bar (halves up).
ExactRatio SquareUnits(int size, std::int64_t m);
ExactRatio SquarePrice(const ToolAnchor& anchor, const PriceUnit& unit, int size, std::int64_t m);
std::int64_t SquareBar(const ToolAnchor& anchor, int size, std::int64_t m);

}  // namespace velmora
