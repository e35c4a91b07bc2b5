#pragma once
// The lines of Gann's tools, read from their text, at a bar place (one of the history's,
// or one to come): a fan's price lines, a squaring of price's time lines, a natural
// square's first square (its price lines up and down, its time lines on) and a square of
// a range's (its eighths and thirds in price and in time, the ends of its repeats, and its
// diagonals at the bar where the squares reach it), a measure's facts, and a pivot's
// levels (the price's own, each with its angle) and days (the squaring's within
// kToolDaysOrb, in calendar days, and the counts of 30 to 360 days). `velmora-cli
// lines` prints them, and the scanner weighs them against a market's last close.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/block_extremes.h"
#include "engine/measure.h"
#include "engine/planet_lines.h"
#include "engine/price_history.h"
#include "engine/price_unit.h"
#include "engine/range_squares.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"
#include "engine/tool_anchor.h"

namespace velmora {

// A tool as typed: fan:DATE,low, squaring:DATE,high, square:DATE,low,144,
// box:DATE,low,DATE,high,time, measure:DATE,low,DATE,high, levels:DATE,high,
// planet:Jupiter,helio,0.1.
struct ToolSpec {
  enum class Kind { Fan, Squaring, Square, Box, Measure, Levels, Planet } kind = Kind::Fan;
  AnchorDay anchor;
  int size = 0;      // a natural square's
  RangeSquare box;   // a square of a range's
  Measure measure;
  PlanetLine planet;
};
// Raises an Error naming the text and the tools' forms where it is none.
ToolSpec ReadToolSpec(std::string_view text);

// The calendar and the orb of a pivot's days as a tool draws and prints them.
inline const TradingCalendar kToolDaysCalendar{TradingCalendarKind::EveryDay};
inline constexpr ExactDegrees kToolDaysOrb{5'000'000'000};
std::string ToolSpecText(const ToolSpec& tool);

// A line: a price line's price at the bar (exact, rounded once to the grain, halves up),
// a time line's bar place, or a measure's fact as it is written.
struct ToolLine {
  std::string tool;
  std::string line;  // "1x1", "+18", "1/2", "18 bars", "bars"
  std::optional<std::int64_t> grains;
  std::int64_t place = 0;
  std::string fact;
};
// A planet's lines are those whose prices lie within the history's lowest low to highest
// high at the bar's moment (`prices`, where the caller keeps them, saves reading them off
// every bar). Raises the anchor's Error where the history has no bar on its
// day, one naming the tool where it needs a price unit and has none, and, for a fan, one
// naming `barName` where the bar comes before its anchor.
std::vector<ToolLine> ToolLinesAt(const PriceHistory& history, const ToolSpec& tool, const std::optional<PriceUnit>& unit,
                                  std::int64_t bar, std::string_view barName, const std::optional<LowHigh>& prices = {});

// The bars after a fan's anchor whose range (low to high) holds one of its lines there:
// each bar and the line, in bar order. Other tools have no sloped lines to touch.
struct LineTouch {
  std::int64_t bar;
  ToolLine line;
};
std::vector<LineTouch> ToolTouches(const PriceHistory& history, const ToolSpec& tool, const PriceUnit& unit);

}  // namespace velmora
