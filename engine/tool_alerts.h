#pragma once
// What an alert on a tool watches. A bar reaches a tool's price line where its low to high
// holds the line's price at that bar (as ToolLinesAt gives it, rounded once to the grain);
// a clock passes a time line at the moment of its bar place (its day at 0h, at the last
// day's time for intraday bars: the bars' own clock, which the file's stamps keep), and
// passes the sky's events at their moments in UT.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/block_extremes.h"
#include "engine/sky_events.h"
#include "engine/tool_lines.h"

namespace velmora {

// The tool's price lines a bar of the history reaches; none for a bar before a fan's
// anchor. Raises the Errors of ToolLinesAt.
std::vector<ToolLine> ToolLinesReached(const PriceHistory& history, const ToolSpec& tool, const std::optional<PriceUnit>& unit,
                                       std::int64_t bar, const std::optional<LowHigh>& prices = {});

// A time line and its moment (a Julian Day on the bars' clock).
struct ToolMoment {
  ToolLine line;
  double julianDay;
};
// The tool's time lines whose moments lie after `after`, up to and including `until`.
std::vector<ToolMoment> ToolMomentsBetween(const PriceHistory& history, const ToolSpec& tool,
                                           const std::optional<PriceUnit>& unit, double after, double until);

// The stations, ingresses and exact aspects (of kMarkedAspects) of the bodies after
// `after`, up to and including `until` (Julian Days, UT), in time order.
std::vector<SkyEvent> SkyEventsBetween(const std::vector<Body>& bodies, double after, double until);

}  // namespace velmora
