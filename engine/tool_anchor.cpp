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

std::optional<AnchorPair> ReadAnchorPair(std::string_view text) {
  // DATE,side,DATE,side[,rest]: the second anchor ends at the fourth comma.
  std::size_t end = 0;
  for (int commas = 0; commas < 4 && end != std::string_view::npos; ++commas) end = text.find(',', end == 0 ? 0 : end + 1);
  const std::string_view anchors = text.substr(0, end);
  const std::size_t middle = anchors.find(',', anchors.find(',') + 1);
  if (middle == std::string_view::npos) return std::nullopt;
  try {
    AnchorPair pair{ReadAnchorDay("a:" + std::string(anchors.substr(0, middle)), "a", "an anchor"),
                    ReadAnchorDay("a:" + std::string(anchors.substr(middle + 1)), "a", "an anchor"),
                    end == std::string_view::npos ? std::string_view{} : text.substr(end + 1)};
    return pair;
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string AnchorPairText(const AnchorDay& from, const AnchorDay& to) {
  return AnchorDayText("a", from).substr(2) + "," + AnchorDayText("a", to).substr(2);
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
