#pragma once
// Pivots of a price history found by stated rules, on exact prices:
// - bars:L,R    bar i is a pivot high when its high is above the high of each of the L
//               bars before it and not below the high of any of the R bars after it (of
//               equal highs the first counts); a pivot low mirrors this with lows. The
//               first L and the last R bars give none; a bar that is both gives its high
//               first.
// - zigzag:P%   swings that reverse by at least P percent of the swing's extreme
//   zigzag:X    (or by X in price units); the last swing's running extreme is unconfirmed.
// - swing:N     a Gann swing chart of N bars: the swing turns up at the Nth bar in a row
//   swing:N,next  each with a higher high than the bar before, and down at the Nth bar in
//               a row each with a lower low. A swing runs from the bar that turned it to
//               the bar that turns it the other way, both included (the first from the
//               first bar), and its pivot is its highest high (lowest low), the first bar
//               on a tie; so an outside bar at a turn may give both. A bar with neither a
//               higher high nor a lower low (an inside bar, equal highs and lows included)
//               is skipped, and the next bar is compared with the bar before it. An
//               outside bar (higher high and lower low) counts in the direction of its
//               close against its open; one that closes at its open counts in neither
//               direction and breaks both runs. With ",next" it counts as the next bar that
//               is not inside it counts (that bar's own rule when it is outside too), and
//               in neither when every later bar is inside it. The last swing's running
//               extreme is unconfirmed; a file that never turns has no pivot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/price_history.h"

namespace velmora {

struct PivotRule {
  enum class Kind { Bars, ZigZag, Swing };
  Kind kind = Kind::Bars;
  int left = 2, right = 2;          // bars:L,R
  bool percent = true;              // zigzag: a percent of the extreme, or price units
  std::int64_t numerator = 5;       // zigzag: the reversal, numerator / denominator
  std::int64_t denominator = 1;     //   (percent, or points: ticks as 128ths)
  std::string amount = "5";         // zigzag: the reversal as typed
  int bars = 3;                     // swing:N
  bool outsideNext = false;         // swing: outside bars follow the next bar
};

// The largest L, R or N a rule takes: a bar is checked against up to L + R others, which
// bounds the time a rule takes (about 1.5 s for bars:1000,1000 on a million bars).
inline constexpr int kLongestPivotWindow = 1000;

// "bars:2,2", "zigzag:5%", "zigzag:0.0050", "zigzag:0-16", "swing:3", "swing:3,next";
// anything else raises an Error naming the text and the forms a rule takes.
PivotRule ReadPivotRule(std::string_view text);
// The rule as ReadPivotRule reads it back.
std::string PivotRuleText(const PivotRule& rule);

struct Pivot {
  std::size_t bar = 0;
  bool high = true;
  bool confirmed = true;
  std::int64_t grains = 0;  // the bar's high or low, kept here for drawing many pivots
};

// The pivots in bar order; of a bar that is both, bars:L,R gives the high first and the
// swings give them in the order the swings reached them.
std::vector<Pivot> FindPivots(const PriceHistory& history, const PivotRule& rule);

// "high", "low", or "high?" / "low?" for the unconfirmed extreme.
std::string PivotKindText(const Pivot& pivot);
// The bar's price a pivot stands at (its high or its low), and that price as the file
// wrote it.
inline Bar::Column PivotColumn(const Pivot& pivot) { return pivot.high ? Bar::kHigh : Bar::kLow; }
std::string PivotPriceText(const PriceHistory& history, const Pivot& pivot);

}  // namespace velmora
