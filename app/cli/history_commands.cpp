// The commands about a price history: bars and pivots.

#include <iostream>

#include "app/cli/command_support.h"
#include "app/cli/commands.h"
#include "engine/numeric_text.h"
#include "engine/pivots.h"
#include "engine/price_file.h"
#include "engine/spiral_angle.h"

namespace cli {

namespace {

velmora::PriceHistory HistoryOf(const Arguments& args) {
  const std::optional<std::string_view> order = args.Value("--dates");
  const velmora::SlashedDates slashed =
      order ? velmora::SlashedDatesNamed(*order) : velmora::SlashedDates::Unknown;
  try {
    velmora::PriceHistory history = velmora::ReadPriceHistory(std::string(args.Positional(0)), slashed);
    if (history.skippedRows > 0)
      std::cerr << "velmora-cli: " << history.skippedRows << (history.skippedRows == 1 ? " row" : " rows")
                << " without prices (null or empty) skipped\n";
    return history;
  } catch (const velmora::AmbiguousDates& error) {
    throw velmora::Error(std::string(error.what()) + ": add --dates mdy or --dates dmy");
  }
}

std::string BarLine(const velmora::PriceHistory& history, const velmora::Bar& bar) {
  std::string line = velmora::BarDateText(bar) + '\t' + velmora::BarTimeText(bar);
  for (const auto column : {velmora::Bar::kOpen, velmora::Bar::kHigh, velmora::Bar::kLow, velmora::Bar::kClose})
    line += '\t' + history.PriceText(bar, column);
  return line + '\t' + history.VolumeText(bar) + '\n';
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

}  // namespace cli
