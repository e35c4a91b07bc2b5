#include "app/cli/command_support.h"

#include <charconv>
#include <iostream>
#include <vector>

#include "engine/bar_periods.h"
#include "engine/cell_export.h"
#include "engine/price_file.h"
#include "engine/numeric_text.h"

namespace cli {

void PrintGrid(const velmora::CellMatrix& cells) {
  const velmora::CellBlock whole = velmora::WholeMatrix(cells);
  std::string line;
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    line.clear();
    velmora::AppendTsvRow(cells, whole, row, line);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
}

bool IsSquareSize(std::string_view text) {
  const auto size = velmora::ParseInteger(text);
  return size && *size >= 2 && *size <= velmora::kLargestSquareSize;
}

velmora::HeadlessForm StartedForm(std::string_view size) {
  velmora::HeadlessForm form;
  form.SetText(velmora::Field::SquareSize, size);
  return form;
}

std::size_t SpiralNumberText(std::uint32_t n, char* out) {
  return static_cast<std::size_t>(std::to_chars(out, out + 10, n).ptr - out);
}

std::optional<std::int32_t> StreamableSize(std::string_view sizeText) {
  if (!IsSquareSize(sizeText)) return std::nullopt;
  return *velmora::ParseInteger(sizeText);
}

velmora::TradingCalendar CalendarOf(const Arguments& args, std::string_view defaultName) {
  const velmora::TradingCalendarKind kind = velmora::TradingCalendarNamed(args.Value("--calendar").value_or(defaultName));
  std::vector<std::chrono::sys_days> closures;
  if (const std::optional<std::string_view> path = args.Value("--holidays")) {
    closures = velmora::ReadHolidayFileAt(std::string(*path), *path);
  }
  return velmora::TradingCalendar(kind, closures);
}

std::optional<velmora::PriceMap> PriceMapOf(const Arguments& args) {
  const std::optional<std::string_view> start = args.Value("--start");
  const std::optional<std::string_view> increment = args.Value("--increment");
  const std::optional<std::string_view> ticks = args.Value("--ticks");
  if (!start && !increment && !ticks) return std::nullopt;
  if (!start || !increment) throw UsageError{"a price map needs both --start and --increment"};
  return velmora::PriceMap(*start, *increment, ticks ? velmora::TickNotation(*ticks) : velmora::PriceNotation::Decimal);
}

velmora::PriceMap RequiredPriceMap(const Arguments& args) {
  std::optional<velmora::PriceMap> map = PriceMapOf(args);
  if (!map) throw UsageError{"a price map needs both --start and --increment"};
  return *map;
}

velmora::PriceHistory HistoryOf(const Arguments& args) {
  const std::optional<std::string_view> order = args.Value("--dates");
  const velmora::SlashedDates slashed =
      order ? velmora::SlashedDatesNamed(*order) : velmora::SlashedDates::Unknown;
  try {
    velmora::PriceHistory history = velmora::ReadPriceHistory(std::string(args.Positional(0)), slashed);
    if (history.skippedRows > 0)
      std::cerr << "velmora-cli: " << history.skippedRows << (history.skippedRows == 1 ? " row" : " rows")
                << " without prices (null or empty) skipped\n";
    if (const std::optional<std::string_view> period = args.Value("--period"))
      return velmora::BarsOfPeriod(history, velmora::ReadBarPeriod(*period));
    return history;
  } catch (const velmora::AmbiguousDates& error) {
    throw velmora::Error(std::string(error.what()) + ": add --dates mdy or --dates dmy");
  }
}

}  // namespace cli
