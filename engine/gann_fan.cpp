#include "engine/gann_fan.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/trading_calendar.h"

namespace velmora {

std::string FanRatioText(FanRatio ratio) { return std::to_string(ratio.price) + "x" + std::to_string(ratio.time); }

FanSpec ReadFanSpec(std::string_view text) {
  const auto refuse = [&] {
    throw Error("'" + std::string(text) + "' is not a fan: fan:DATE,high or fan:DATE,low (fan:2024.1118,low)");
  };
  constexpr std::string_view kPrefix = "fan:";
  if (!text.starts_with(kPrefix)) refuse();
  const std::string_view rest = text.substr(kPrefix.size());
  const auto comma = rest.find(',');
  if (comma == std::string_view::npos) refuse();
  const std::string_view side = rest.substr(comma + 1);
  if (side != "high" && side != "low") refuse();
  FanSpec spec;
  try {
    spec.day = DayOfDateText(std::string(rest.substr(0, comma)));
  } catch (const Error&) {
    refuse();
  }
  spec.high = side == "high";
  return spec;
}

std::string FanSpecText(const FanSpec& spec) { return "fan:" + DateTextOfDay(spec.day) + (spec.high ? ",high" : ",low"); }

FanAnchor AnchorOfFan(const PriceHistory& history, const FanSpec& spec) {
  const std::vector<Bar>& bars = history.bars;
  const auto day = static_cast<std::int32_t>(spec.day.time_since_epoch().count());
  const auto found = std::lower_bound(bars.begin(), bars.end(), day, [](const Bar& bar, std::int32_t d) { return bar.day < d; });
  if (found == bars.end() || found->day != day)
    throw Error("The chart has no bar on " + DateTextOfDay(spec.day) + " for " + FanSpecText(spec));
  return {found - bars.begin(), spec.high ? found->High() : found->Low(), spec.high};
}

ExactRatio FanPrice(const FanAnchor& anchor, FanRatio ratio, const PriceUnit& unit, std::int64_t bar) {
  // P0 + s N PU (b - b0) / M, over the unit's denominator times M.
  const ExactRatio& pu = unit.grainsPerBar;
  const __int128 move = pu.numerator * ratio.price * (__int128{bar} - anchor.bar);
  const __int128 denominator = pu.denominator * ratio.time;
  return Reduced({__int128{anchor.grains} * denominator + (anchor.high ? -move : move), denominator});
}

}  // namespace velmora
