#pragma once
// The lines of Gann's tools, read from their text, at a bar place (one of the history's,
// or one to come): a fan's price lines, a squaring of price's time lines, a natural
// square's first square (its price lines up and down, its time lines on) and a square of
// a range's (its eighths and thirds in price and in time, the ends of its repeats, and its
// diagonals at the bar where the squares reach it). `velmora-cli
// lines` prints them, and the scanner weighs them against a market's last close.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/price_history.h"
#include "engine/price_unit.h"
#include "engine/range_squares.h"
#include "engine/tool_anchor.h"

namespace velmora {

// A tool as typed: fan:DATE,low, squaring:DATE,high, square:DATE,low,144,
// box:DATE,low,DATE,high,time.
struct ToolSpec {
  enum class Kind { Fan, Squaring, Square, Box } kind = Kind::Fan;
  AnchorDay anchor;
  int size = 0;      // a natural square's
  RangeSquare box;   // a square of a range's
};
// Raises an Error naming the text and the tools' forms where it is none.
ToolSpec ReadToolSpec(std::string_view text);
std::string ToolSpecText(const ToolSpec& tool);

// A line: a price line's price at the bar (exact, rounded once to the grain, halves up),
// or a time line's bar place.
struct ToolLine {
  std::string tool;
  std::string line;  // "1x1", "+18", "1/2", "18 bars"
  std::optional<std::int64_t> grains;
  std::int64_t place = 0;
};
// Raises the anchor's Error where the history has no bar on its day, and, for a fan, one
// naming `barName` where the bar comes before its anchor.
std::vector<ToolLine> ToolLinesAt(const PriceHistory& history, const ToolSpec& tool, const PriceUnit& unit,
                                  std::int64_t bar, std::string_view barName);

}  // namespace velmora
