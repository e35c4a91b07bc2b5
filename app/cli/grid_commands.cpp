// The commands that run the window's buttons on a square and print its grid: spiral,
// center, dates, bonds, prices, and the colours the colouring rules give each cell.

#include <algorithm>
#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/command_support.h"
#include "app/terminal_text.h"
#include "engine/bond_prices.h"
#include "engine/calendar.h"
#include "engine/cell_style.h"
#include "engine/centre_offset.h"
#include "engine/date_projection.h"
#include "engine/numeric_text.h"
#include "engine/press_bounds.h"

namespace cli {

using velmora::Box;
using velmora::Field;
using velmora::HeadlessForm;

namespace {

std::optional<double> ReadableDate(std::string_view text) {
  try {
    return velmora::DateTextToJulianDay(text);
  } catch (const velmora::Error&) {
    return std::nullopt;
  }
}

// The most presses of a square of this size text (a size the square does not take fails
// at Start, before any press).
std::int64_t MostPresses(std::string_view sizeText) {
  if (!IsSquareSize(sizeText)) return velmora::kMostPresses;
  return velmora::MostPresses(*velmora::ParseInteger(sizeText));
}

// Bonds pressed on Start's spiral, worked out cell by cell as the rows stream, with the
// start quote reported as the field shows it after the presses. Returns false, having
// printed nothing, where a press may fail on a cell: the store then walks the cells in the
// window's order, so that the failure leaves them as the window does.
bool StreamBonds(std::int32_t size, std::string_view quote, bool down, std::int32_t presses) {
  // Each press reads the quote field again, and may lengthen it ("-500" becomes "-50000").
  std::string shownQuote(quote);
  const auto reportQuote = [&] { std::cerr << "start quote: " << EscapeControls(shownQuote) << '\n'; };
  std::optional<std::int32_t> startCount;
  for (std::int32_t p = 0; p < presses; ++p) {
    try {
      shownQuote = velmora::StartQuoteText(shownQuote);
      const std::int32_t count = velmora::StartCount(shownQuote);
      if (startCount && count != *startCount) return false;
      startCount = count;
    } catch (const velmora::Error&) {
      if (p > 0) return false;
      StreamLabelledSpiral(size, SpiralNumberText);  // the first press fails, leaving Start's spiral
      reportQuote();
      throw;
    }
  }
  if (!startCount) {  // no press: Start's spiral
    StreamLabelledSpiral(size, SpiralNumberText);
    reportQuote();
    return true;
  }
  if (velmora::BondPressesMayFail(std::int64_t{size} * size, *startCount, down, presses)) return false;
  const velmora::BondPress press(*startCount, down);
  StreamLabelledSpiral(size, [&](std::uint32_t n, char* out) { return press.AfterPresses(n, presses, out); });
  reportQuote();
  return true;
}

velmora::Mark ParseMark(std::string_view text) {
  const auto comma = text.find(',');
  const auto col = velmora::ParseInteger(text.substr(0, comma));
  const auto row = comma == std::string_view::npos
                       ? std::nullopt
                       : velmora::ParseInteger(text.substr(comma + 1));
  if (!col || !row) throw UsageError{"--mark takes COL,ROW"};
  return {*col, *row};
}

}  // namespace

int Spiral(const Arguments& args) {
  const std::string_view sizeText = args.Positional(0);
  // Every other size text takes Start itself, with its error.
  if (const auto size = StreamableSize(sizeText)) {
    StreamLabelledSpiral(*size, SpiralNumberText);
    return 0;
  }
  HeadlessForm form = StartedForm(sizeText);
  return RunGridCommand(form, [&] { form.PerformStart(); });
}

int Center(const Arguments& args) {
  const std::string_view number = args.Positional(1);
  const bool down = args.Flag("--down");
  if (const auto size = StreamableSize(args.Positional(0))) {
    // An unreadable number leaves Start's spiral, as in the window.
    std::int32_t offset = 0;
    try {
      offset = velmora::CentreOffset(number, down);
    } catch (const velmora::Error&) {
      StreamLabelledSpiral(*size, SpiralNumberText);
      throw;
    }
    StreamLabelledSpiral(*size, [offset](std::uint32_t n, char* out) { return velmora::WriteCentredNumber(out, n, offset); });
    return 0;
  }
  HeadlessForm form = StartedForm(args.Positional(0));
  form.SetChecked(Box::CentreDown, down);
  return RunGridCommand(form, [&] {
    form.PerformStart();
    form.SetText(Field::CentreNumber, number);
    velmora::RunCentre(form);
  });
}

int Dates(const Arguments& args) {
  HeadlessForm form = StartedForm(args.Positional(0));
  const bool weeks = args.Flag("--weeks");
  form.SetText(Field::FirstDate, args.Positional(1));
  form.SetChecked(Box::Days, args.Flag("--days") || !weeks);
  form.SetChecked(Box::Weeks, weeks);
  const std::optional<velmora::TradingCalendar> calendar =
      args.Flag("--trading") ? std::optional(CalendarOf(args)) : std::nullopt;
  // Dates in trading days refuses its inputs before anything is printed.
  if (calendar) velmora::CheckTradingDates(form, *calendar);
  // Calendar days from a readable date label the square without fail. (Trading days need
  // the list of days the square spans, as long as the square.)
  const auto size = StreamableSize(args.Positional(0));
  const std::optional<double> firstDay = size && !calendar ? ReadableDate(args.Positional(1)) : std::nullopt;
  if (firstDay) {
    StreamLabelledSpiral(*size, velmora::SpiralDates(*firstDay, velmora::DateStepDays(weeks)));
    return 0;
  }
  return RunGridCommand(form, [&] {
    if (calendar) {
      velmora::RunTradingDates(form, *calendar);
    } else {
      velmora::RunDates(form);
    }
  });
}

int Bonds(const Arguments& args) {
  HeadlessForm form = StartedForm(args.Positional(0));
  const std::string_view quote = args.Positional(1);
  form.SetChecked(Box::BondsDown, args.Flag("--down"));
  const auto presses = velmora::ParseInteger(args.Value("--presses").value_or("1"));
  if (!presses || *presses < 0) throw UsageError{"--presses takes a whole number from 0"};
  if (const std::int64_t most = MostPresses(args.Positional(0)); *presses > most) {
    std::string why = std::to_string(*presses) + " presses are too many";
    if (most < velmora::kMostPresses) why += " for a square of " + std::string(args.Positional(0)) + " cells a side";
    throw velmora::Error(why + ": the most is " + std::to_string(most));
  }
  if (const auto size = StreamableSize(args.Positional(0))) {
    if (StreamBonds(*size, quote, args.Flag("--down"), *presses)) return 0;
  }
  const auto reportQuote = [&] { std::cerr << "start quote: " << EscapeControls(form.Text(Field::BondQuote)) << '\n'; };
  try {
    RunGridCommand(form, [&] {
      form.PerformStart();
      form.SetText(Field::BondQuote, quote);
      for (std::int32_t press = 0; press < *presses; ++press) velmora::RunBonds(form);
    });
  } catch (const velmora::Error&) {
    reportQuote();
    throw;
  }
  reportQuote();
  return 0;
}

int Prices(const Arguments& args) {
  const std::string_view sizeText = args.Positional(0);
  const velmora::PriceMap map = RequiredPriceMap(args);
  if (!IsSquareSize(sizeText)) throw SquareSizeError("'" + std::string(sizeText) + "' is not a square size");
  const auto size = static_cast<std::int32_t>(*velmora::ParseInteger(sizeText));
  // The prices run straight from number 1 to the last: when both ends can be written,
  // every cell can, and nothing is printed of a map that fails.
  map.PriceOfNumber(1);
  map.PriceOfNumber(static_cast<std::uint64_t>(size) * static_cast<std::uint64_t>(size));
  std::string line;
  char price[velmora::kLongestPriceText];
  for (std::int32_t row = 0; row < size; ++row) {
    line.clear();
    for (std::int32_t col = 0; col < size; ++col) {
      line.append(price, map.WritePriceOfNumber(price, velmora::SpiralNumberAt(size, col, row)));
      line += col + 1 < size ? '\t' : '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  std::fflush(stdout);
  return 0;
}

int Colours(const Arguments& args) {
  const std::string_view size = args.Positional(0);
  HeadlessForm form = StartedForm(size);
  velmora::SelectionMarks marks;
  for (std::string_view text : args.Values("--mark")) {
    const velmora::Mark mark = ParseMark(text);
    marks.Record(mark.col, mark.row);
  }
  std::optional<velmora::Error> failure;
  try {
    form.PerformStart();
  } catch (const velmora::Error& error) {
    failure = error;
  }
  const std::string field(args.Value("--field").value_or(size));
  const std::string find(args.Value("--find").value_or("1"));
  const std::string dayCount(args.Value("--day-count").value_or("930"));
  const velmora::CellMatrix& cells = form.Cells();
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    std::string line;
    for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
      const auto result = velmora::ComputeCellStyle(
          {col, row, cells.CellText(col, row), cells.ColCount(), field, find, marks.marks,
           dayCount});
      if (result.invalidInteger && !failure) {
        failure = velmora::Error(velmora::InvalidIntegerMessage(*result.invalidInteger));
      }
      if (col > 0) line += '\t';
      const velmora::CellStyle& style = result.style;
      if (style.DrawAnew) {
        line += velmora::ColourName(style.Background);
        line += '/';
        line += velmora::ColourName(style.TextColour);
      } else {
        line += "keep";
      }
    }
    std::cout << line << '\n';
  }
  std::cout.flush();
  if (failure) throw *failure;
  return 0;
}

}  // namespace cli
