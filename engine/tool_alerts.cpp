#include "engine/tool_alerts.h"

#include <algorithm>

#include "engine/squaring.h"
#include "engine/bar_places.h"
#include "engine/gann_fan.h"
#include "engine/planet_lines.h"
#include "engine/sky_marks.h"

namespace velmora {

std::vector<ToolLine> ToolLinesReached(const PriceHistory& history, const ToolSpec& tool, const std::optional<PriceUnit>& unit,
                                       std::int64_t bar, const std::optional<LowHigh>& prices) {
  if (tool.kind == ToolSpec::Kind::Fan && bar < AnchorOfFan(history, tool.anchor).bar) return {};
  const Bar& at = history.bars.at(static_cast<std::size_t>(bar));
  std::vector<ToolLine> reached;
  for (ToolLine& line : ToolLinesAt(history, tool, unit, bar, "the bar", prices))
    if (line.grains && at.Low() <= *line.grains && *line.grains <= at.High()) reached.push_back(std::move(line));
  return reached;
}

std::vector<ToolMoment> ToolMomentsBetween(const PriceHistory& history, const ToolSpec& tool,
                                           const std::optional<PriceUnit>& unit, double after, double until) {
  // Time lines stand where they stand whatever the bar asked for: the last bar serves.
  if (history.bars.empty() || tool.kind == ToolSpec::Kind::Fan || tool.kind == ToolSpec::Kind::Planet ||
      tool.kind == ToolSpec::Kind::Measure)
    return {};
  const std::int64_t lastDayBars = LastDayBars(history);
  std::vector<ToolMoment> moments;
  for (ToolLine& line : ToolLinesAt(history, tool, unit, static_cast<std::int64_t>(history.bars.size()) - 1, "the last bar")) {
    if (line.grains || !line.fact.empty()) continue;
    const double moment = PlaceJulianDay(history, lastDayBars, line.place);
    if (moment > after && moment <= until) moments.push_back({std::move(line), moment});
  }
  std::ranges::stable_sort(moments, {}, &ToolMoment::julianDay);
  return moments;
}

std::vector<SkyEvent> SkyEventsBetween(const std::vector<Body>& bodies, double after, double until) {
  std::vector<double> aspects;
  for (const ExactDegrees aspect : ReadAspects(kMarkedAspects)) aspects.push_back(static_cast<double>(aspect.billionths) / 1e9);
  // A day's margin either side: a search finds what its span holds whole.
  SkyMoments found = EventsAndIngresses(after - 1, until + 1, bodies, aspects);
  std::vector<SkyEvent> events;
  for (auto* list : {&found.events, &found.ingresses})
    for (const SkyEvent& event : *list)
      if (event.julianDay > after && event.julianDay <= until) events.push_back(event);
  std::ranges::stable_sort(events, {}, &SkyEvent::julianDay);
  return events;
}

}  // namespace velmora
