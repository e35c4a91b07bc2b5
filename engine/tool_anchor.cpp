#include "engine/tool_anchor.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/trading_calendar.h"

namespace velmora {

AnchorDay ReadAnchorDay(std::string_view text, std::string_view kind, std::string_view what) {
  const std::string k(kind);
  const auto refuse = [&] {
    throw Error("'" + std::string(text) + "' is not " + std::string(what) + ": " + k + ":DATE,high or " + k +
                ":DATE,low (" + k + ":2024.1118,low)");
  };
  const std::string prefix = k + ":";
  if (!text.starts_with(prefix)) refuse();
  const std::string_view rest = text.substr(prefix.size());
  const auto comma = rest.find(',');
  if (comma == std::string_view::npos) refuse();
  const std::string_view side = rest.substr(comma + 1);
  if (side != "high" && side != "low") refuse();
  AnchorDay anchor;
  try {
    anchor.day = DayOfDateText(std::string(rest.substr(0, comma)));
  } catch (const Error&) {
    refuse();
  }
  anchor.high = side == "high";
  return anchor;
}

std::string AnchorDayText(std::string_view kind, const AnchorDay& anchor) {
  return std::string(kind) + ":" + DateTextOfDay(anchor.day) + (anchor.high ? ",high" : ",low");
}

ToolAnchor AnchorOn(const PriceHistory& history, const AnchorDay& anchor, std::string_view toolText) {
  const std::vector<Bar>& bars = history.bars;
  const auto day = static_cast<std::int32_t>(anchor.day.time_since_epoch().count());
  const auto found = std::lower_bound(bars.begin(), bars.end(), day, [](const Bar& bar, std::int32_t d) { return bar.day < d; });
  if (found == bars.end() || found->day != day)
    throw Error("The chart has no bar on " + DateTextOfDay(anchor.day) + " for " + std::string(toolText));
  return {found - bars.begin(), anchor.high ? found->High() : found->Low(), anchor.high};
}

}  // namespace velmora
