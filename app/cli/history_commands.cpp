// The commands about a price history: bars, pivots and the lines of Gann's tools.

#include <iostream>

#include "app/cli/command_support.h"
#include "app/cli/commands.h"
#include "engine/bar_places.h"
#include "engine/confluence.h"
#include "engine/numeric_text.h"
#include "engine/price_file.h"
#include "engine/price_line.h"
#include "engine/trading_calendar.h"
#include "engine/pivots.h"
#include "engine/spiral_angle.h"
#include "engine/tool_lines.h"

namespace cli {

namespace {

std::string BarLine(const velmora::PriceHistory& history, const velmora::Bar& bar) {
  std::string line = velmora::BarDateText(bar) + '\t' + velmora::BarTimeText(bar);
  for (const auto column : {velmora::Bar::kOpen, velmora::Bar::kHigh, velmora::Bar::kLow, velmora::Bar::kClose})
    line += '\t' + history.PriceText(bar, column);
  return line + '\t' + history.VolumeText(bar) + '\n';
}

// The bar place of "2024.0115" (the day's first bar) or "2024.0115 09:30" (the first bar at
// or after that time, on bars of times).
std::int64_t BarAt(const velmora::PriceHistory& history, std::int64_t lastDayBars, std::string_view at) {
  const std::size_t space = at.find(' ');
  const std::chrono::sys_days day = velmora::DayOfDateText(std::string(at.substr(0, space)));
  if (space == std::string_view::npos) return velmora::BarPlaceOfDay(history, lastDayBars, day);
  const std::string_view clock = at.substr(space + 1);
  const std::optional<std::int32_t> second = velmora::ReadClockTime(clock);
  if (!second) throw velmora::Error("'" + std::string(clock) + "' is not a time of day: HH:MM or HH:MM:SS");
  if (history.bars.front().IsDaily())
    throw velmora::Error("The price history holds daily bars: --at takes a date alone");
  return velmora::BarPlaceOfMoment(history, lastDayBars, day, *second);
}

}  // namespace

int Bars(const Arguments& args) {
  const velmora::PriceHistory history = HistoryOf(args);
  std::string out;
  for (const velmora::Bar& bar : history.bars) out += BarLine(history, bar);
  std::cout << out;
  return 0;
}

int Pivots(const Arguments& args) {
  const std::optional<std::string_view> ruleText = args.Value("--rule");
  if (!ruleText) throw UsageError{"pivots needs --rule"};
  velmora::PivotRule rule = velmora::ReadPivotRule(*ruleText);
  if (const std::optional<std::string_view> outside = args.Value("--outside")) {
    if (*outside != "next" && *outside != "close")
      throw velmora::Error("'" + std::string(*outside) + "' is not a way to count outside bars: close or next");
    rule.outsideNext = *outside == "next";
  }
  const std::optional<velmora::PriceMap> map = PriceMapOf(args);
  const velmora::PriceHistory history = HistoryOf(args);
  // Worked out whole before anything is printed, so that an error prints nothing.
  std::string out;
  for (const velmora::Pivot& pivot : velmora::FindPivots(history, rule)) {
    const velmora::Bar& bar = history.bars[pivot.bar];
    out += velmora::BarDateText(bar) + '\t' + velmora::BarTimeText(bar) + '\t' + velmora::PivotKindText(pivot) + '\t' +
           velmora::PivotPriceText(history, pivot);
    if (map) {
      const velmora::Bar::Column column = velmora::PivotColumn(pivot);
      const velmora::ExactRatio number = map->NumberOnSquare(history.PriceForMap(bar.price[column], bar.form[column]));
      const auto cell = static_cast<std::uint64_t>(velmora::NearestWhole(number));
      out += '\t' + velmora::RatioText(number) + '\t' + std::to_string(cell) + '\t' +
             velmora::RealToText(velmora::CellAngle(cell));
    }
    out += '\n';
  }
  std::cout << out;
  return 0;
}

int Lines(const Arguments& args) {
  const std::vector<std::string_view> texts = args.Values("--tool");
  if (texts.empty()) throw UsageError{"lines needs at least one --tool"};
  const std::optional<std::string_view> unitText = args.Value("--unit");
  std::vector<velmora::ToolSpec> tools;
  for (const std::string_view text : texts) tools.push_back(velmora::ReadToolSpec(text));
  const velmora::PriceHistory history = HistoryOf(args);
  if (history.bars.empty()) throw velmora::Error("The price history has no bars");
  const std::optional<velmora::PriceUnit> unit =
      unitText ? std::optional(velmora::ReadPriceUnit(history, *unitText)) : std::nullopt;
  // The bar of the date (and time) asked for, one to come where it lies past the last bar.
  const std::optional<std::string_view> at = args.Value("--at");
  const std::int64_t lastDayBars = velmora::LastDayBars(history);
  const std::int64_t bar = at ? BarAt(history, lastDayBars, *at) : static_cast<std::int64_t>(history.bars.size()) - 1;
  std::string out;
  if (args.Flag("--touches")) {
    if (!unit) throw UsageError{"lines --touches needs --unit, the price unit a bar"};
    // Every bar after a fan's anchor that one of its lines runs through.
    for (const velmora::ToolSpec& tool : tools)
      for (const velmora::LineTouch& touch : velmora::ToolTouches(history, tool, *unit)) {
        const velmora::Bar& touched = history.bars[static_cast<std::size_t>(touch.bar)];
        out += velmora::BarDateText(touched) + '\t' + velmora::BarTimeText(touched) + '\t' + touch.line.tool + '\t' +
               touch.line.line + '\t' + velmora::PriceLineText(history, *touch.line.grains) + '\n';
      }
    std::cout << out;
    return 0;
  }
  if (const std::optional<std::string_view> within = args.Value("--confluence")) {
    // Where the tools' price lines meet at the bar, within so many price units.
    if (!unit) throw UsageError{"lines --confluence needs --unit, the price unit its tolerance is counted in"};
    const std::int64_t tolerance = velmora::ReadPriceUnits(*within);
    std::vector<velmora::ToolLine> lines;
    for (const velmora::ToolSpec& tool : tools)
      for (velmora::ToolLine& line : velmora::ToolLinesAt(history, tool, unit, bar, at ? *at : "The last bar"))
        lines.push_back(std::move(line));
    for (const velmora::ConfluenceZone& zone : velmora::ConfluenceZones(lines, *unit, tolerance)) {
      out += velmora::PriceLineText(history, zone.low) + '\t' + velmora::PriceLineText(history, zone.high) + '\t' +
             std::to_string(zone.lines.size());
      for (const std::string& line : zone.lines) out += '\t' + line;
      out += '\n';
    }
    std::cout << out;
    return 0;
  }
  for (const velmora::ToolSpec& tool : tools)
    for (const velmora::ToolLine& line : velmora::ToolLinesAt(history, tool, unit, bar, at ? *at : "The last bar"))
      out += line.tool + '\t' + line.line + '\t' +
             (!line.fact.empty() ? line.fact
              : line.grains      ? velmora::PriceLineText(history, *line.grains)
                                 : velmora::BarPlaceText(history, lastDayBars, line.place)) +
             '\n';
  std::cout << out;
  return 0;
}

}  // namespace cli
