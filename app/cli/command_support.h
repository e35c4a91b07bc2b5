#pragma once
// What the commands share: printing the grid as tab-separated rows, or streaming the
// rows of a square labelled from each cell's spiral number; the square sizes the grid
// takes; and the inputs several commands read (a trading calendar, a price map, a date).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/arguments.h"
#include "engine/cell_matrix.h"
#include "engine/error.h"
#include "engine/form_actions.h"
#include "engine/headless_form.h"
#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/spiral.h"
#include "engine/trading_calendar.h"

namespace cli {

void PrintGrid(const velmora::CellMatrix& cells);

// An error of a grid command whose square size is not one the square takes: the report
// is the window's, and a second line names the sizes there are.
struct SquareSizeError : velmora::Error {
  using velmora::Error::Error;
  static constexpr std::string_view kSizes = "velmora-cli: square sizes run from 2 to 10001";
};

bool IsSquareSize(std::string_view text);

// Runs an action that changes the grid; the grid is printed whether or not it fails.
template <typename Action>
int RunGridCommand(velmora::HeadlessForm& form, Action action) {
  std::optional<velmora::Error> failure;
  try {
    action();
  } catch (const velmora::Error& error) {
    failure = error;
  }
  PrintGrid(form.Cells());
  std::fflush(stdout);
  if (!failure) return 0;
  if (!IsSquareSize(form.Text(velmora::Field::SquareSize))) throw SquareSizeError(failure->what());
  throw *failure;
}

// A form with the window's defaults and this square size, not yet started.
velmora::HeadlessForm StartedForm(std::string_view size);

// The rows of a size x size square as they are worked out, so that memory does not grow
// with the square: each cell shows label(n, bytes) of its spiral number n, which writes at
// most 15 bytes and returns their count. The bytes PrintGrid would print after the action
// that labels the spiral so, where it cannot fail.
template <typename Label>
void StreamLabelledSpiral(std::int32_t size, Label label) {
  std::string line;
  for (std::int32_t row = 0; row < size; ++row) {
    line.clear();
    for (std::int32_t col = 0; col < size; ++col) {
      char text[16];
      line.append(text, label(velmora::SpiralNumberAt(size, col, row), text));
      line += col + 1 < size ? '\t' : '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  std::fflush(stdout);
}

std::size_t SpiralNumberText(std::uint32_t n, char* out);

// The square size when the text is one Start takes with the default fields, which then
// numbers the square without fail.
std::optional<std::int32_t> StreamableSize(std::string_view sizeText);

// The calendar of --calendar (or the default named) with the closures of --holidays.
velmora::TradingCalendar CalendarOf(const Arguments& args, std::string_view defaultName = "weekdays");

// The price map of --start, --increment and --ticks, or none without --start and --increment.
std::optional<velmora::PriceMap> PriceMapOf(const Arguments& args);
velmora::PriceMap RequiredPriceMap(const Arguments& args);

// The price history of the first positional, by --dates and --period; the rows it
// skipped are said on stderr.
velmora::PriceHistory HistoryOf(const Arguments& args);

}  // namespace cli
