#include "engine/tool_anchor.h"

#include <optional>

#include "engine/bar_places.h"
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

namespace {

// The first bar on or after the day, where it is of that day.
std::optional<std::int64_t> AnchorBar(const PriceHistory& history, const AnchorDay& anchor) {
  const std::int64_t place = BarPlaceOfDay(history, LastDayBars(history), anchor.day);
  if (place >= static_cast<std::int64_t>(history.bars.size()) || history.bars[static_cast<std::size_t>(place)].Day() != anchor.day)
    return std::nullopt;
  return place;
}

}  // namespace

bool HasAnchorBar(const PriceHistory& history, const AnchorDay& anchor) { return AnchorBar(history, anchor).has_value(); }

ToolAnchor AnchorOn(const PriceHistory& history, const AnchorDay& anchor, std::string_view toolText) {
  const std::optional<std::int64_t> found = AnchorBar(history, anchor);
  if (!found)
    throw Error("The chart has no bar on " + DateTextOfDay(anchor.day) + " for " + std::string(toolText));
  const std::int64_t place = *found;
  const Bar& bar = history.bars[static_cast<std::size_t>(place)];
  return {place, anchor.high ? bar.High() : bar.Low(), anchor.high};
}

}  // namespace velmora
