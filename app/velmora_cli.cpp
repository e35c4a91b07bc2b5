// velmora-cli: the window's actions for scripts and spreadsheets. Each command runs the
// same sequence as the window's button, starting from the window's default fields, and
// prints the grid as one line per row, cells separated by a tab. On an error it prints
// what the grid holds at that point, reports the error on stderr and exits with 1.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "engine/bond_prices.h"
#include "engine/calendar.h"
#include "engine/cell_export.h"
#include "paint/square_colours.h"
#include "engine/cell_style.h"
#include "engine/centre_offset.h"
#include "engine/date_projection.h"
#include "engine/error.h"
#include "engine/headless_form.h"
#include "engine/numeric_text.h"
#include "engine/price_map.h"
#include "engine/price_rotation.h"
#include "engine/spiral.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"
#include "engine/square_cells.h"
#include "engine/squaring.h"
#include "engine/sun.h"
#include "app/terminal_text.h"
#include "engine/trading_calendar.h"
#include "wheel/wheel_painter.h"
#include "wheel/wheel_pictures.h"

namespace {

using velmora::Box;
using velmora::Field;
using velmora::HeadlessForm;

constexpr std::string_view kUsage = R"(Usage: velmora-cli COMMAND ARGUMENTS

Commands (the grid is printed one line per row, cells separated by a tab):
  spiral SIZE                       Start with that square size.
  center SIZE NUMBER [--down]       Start, then Center with NUMBER in "Center #";
                                    --down counts down from the centre.
  dates SIZE DATE [--days] [--weeks] [--trading [--calendar NAME] [--holidays FILE]]
                                    Start, then Dates from DATE (as 2000.0324), one
                                    day (default) or one week per spiral step; with
                                    --trading one trading day of the calendar NAME
                                    (as tradingdays reads it): DATE in the centre, then
                                    number n the (n - 1)-th trading day after it.
  bonds SIZE QUOTE [--down] [--presses N]
                                    Start, then N presses (default 1) of Bonds from the
                                    start quote QUOTE (as 10503); the start quote as the
                                    field shows it afterwards goes to stderr. N runs from
                                    0 to 1000, and to 10^9 / SIZE^2 on large squares (9
                                    presses of 10001), which bounds the time a run takes.
  days DATE1 DATE2                  The day count from DATE1 to DATE2.
  tradingdays DATE1 DATE2 [--calendar NAME] [--holidays FILE]
                                    The trading days t with DATE1 < t <= DATE2 (negative
                                    when DATE2 comes first), in the calendar NAME:
                                    calendar, weekdays (the default) or us-equities (the
                                    US equity market from 1971: weekdays less its
                                    holidays and closures). FILE adds closures of your
                                    own, one date a line (2024-03-04 or 2024.0304), with
                                    blank lines and # comments.
  squaring PRICE DATE [PRICE MAP] [--calendar NAME] [--holidays FILE] [--horizon N]
           [--aspects A,B,...] [--orb DEG]
                                    The counts d = 1 .. N (default 365, at most 100000)
                                    of days after DATE (calendar days by default, or the
                                    trading days of NAME) whose cell, read as the number
                                    d, stands within DEG degrees (default 0: exactly) of
                                    an aspect (default 0,90,180,270) to the cell of
                                    PRICE (on the map, default start 1, increment 1).
                                    Prints "date<TAB>count<TAB>ring<TAB>angle<TAB>aspect"
                                    and a row per count, with its nearest aspect.
  sun DATE                          The Sun's apparent longitude at 0h UT of DATE:
                                    degrees from the March equinox, on the true equinox
                                    and ecliptic of date, to 0.001 degree.
  season DEGREES YEAR               The first minute (UT) from 1 January of YEAR at
                                    which the Sun's longitude reaches DEGREES, as
                                    "DATE<TAB>HH:MM" (0 is the March equinox).
  wheel SIZE --png FILE [--pixels N] [--rings R] [--zero left|top|right|bottom]
        [--counter-clockwise] [--date-ring YEAR]
                                    The SIZE square as a wheel, as View > Wheel draws
                                    it after Start: rings 1 to R (default 12) around the
                                    centre, each cell the sector at its exact angle, a
                                    degree scale outside; zero where named (default
                                    left) and the angles clockwise unless asked; with
                                    --date-ring the day the Sun reaches each degree of
                                    YEAR around the scale. N x N pixels, N from 100 to
                                    16384 (default 1200).
  julian DATE                       Julian day, date text and short date, tab-separated.
  quote COUNT                       The bond quote of a count of 32nds.
  cell N                            Where N sits: number, ring, column, row, angle,
                                    root angle and line, one "key<TAB>value" a line.
  levels PRICE [--step DEGREES] [--count K] [PRICE MAP]
                                    "angle<TAB>level" from -K*step to K*step degrees
                                    (default step 45, K 8, K from 1 to 1000): PRICE
                                    turned around the square; undefined ones left out.
                                    With a price map, the price's number is turned and
                                    each line is "angle<TAB>price<TAB>nearest cell".
  prices SIZE PRICE MAP             The SIZE square with each cell's price on the map.
  price PRICE PRICE MAP             Where PRICE stands: price, number (exact, 15
                                    significant digits), cell (the nearest, halves up),
                                    ring, column, row, angle, line, and the root angle
                                    of the exact number, one "key<TAB>value" a line.

A PRICE MAP is --start S --increment I [--ticks 32|64|128]: number n stands for the
price S + I x (n - 1), written with as many decimals as S or I was typed with, or in
ticks: 99-03 is 99 3/32, 99-03+ adds 1/64, and 128ths end in 0, 2, + or 6 (99-032 is
99 3.25/32). S and I may be typed either way ("0-01" is 1/32, "0-00+" 1/64).
  colours SIZE [--field TEXT] [--find TEXT] [--mark COL,ROW]... [--day-count TEXT]
                                    Start, then each cell's colours as BACKGROUND/TEXT,
                                    or "keep" where the cell is not drawn anew. --field
                                    is the square-size text (default SIZE), --find the
                                    searched number (default 1), --mark a selected cell
                                    (up to four kept, default all 0,0), --day-count the
                                    day count (default 930).
  --help                            This text.

The square's conventions: 1 sits in the centre, 2 to its left, then the spiral turns
clockwise (3 up-left, 4 up, 5 up-right, 6 right, 7 down-right, 8 down, 9 down-left),
so the odd squares 9, 25, 49 ... run down the lower-left diagonal.
  ring        k with (2k-1)^2 < N <= (2k+1)^2, exactly; ring k holds 8k numbers, 1 is 0.
  column, row cells right of and below the centre (negative: left of, above).
  angle       degrees clockwise from the line running left from the centre, exactly
              from the cell's place: ((N - (2k-1)^2 - k) * 45 / k) mod 360.
  root angle  (180 * sqrt(N) - 225) mod 360: equal on the odd squares, at most one
              cell away elsewhere.
  line        centre (1), cardinal (0, 90, 180, 270), ordinal (45, 135, 225, 315), none.
  level       PRICE turned by an angle a: (sqrt(PRICE) + a/180)^2, so 360 adds 2 to
              the root (16 turned by 360 is 36).

Errors are reported on stderr as the window reports them, with control characters of
an echoed argument escaped (\n, \x1b); the exit status is then 1.
)";

struct UsageError {
  std::string what;
};

// The command's words after its name: positional arguments and --options.
class Arguments {
 public:
  Arguments(std::vector<std::string_view> words) : words_(std::move(words)) {}

  std::string_view Positional(std::size_t index) const {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (IsOption(words_[i])) {
        i += TakesValue(words_[i]) ? 1 : 0;
      } else if (seen++ == index) {
        return words_[i];
      }
    }
    throw UsageError{"missing argument"};
  }
  bool Flag(std::string_view name) const {
    for (std::string_view word : words_) {
      if (word == name) return true;
    }
    return false;
  }
  std::vector<std::string_view> Values(std::string_view name) const {
    std::vector<std::string_view> values;
    for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
      if (words_[i] == name) values.push_back(words_[++i]);
    }
    return values;
  }
  std::optional<std::string_view> Value(std::string_view name) const {
    const auto values = Values(name);
    if (values.empty()) return std::nullopt;
    return values.back();
  }

 private:
  static bool IsOption(std::string_view word) { return word.starts_with("--"); }
  static bool TakesValue(std::string_view word) {
    return word == "--presses" || word == "--field" || word == "--find" || word == "--mark" ||
           word == "--day-count" || word == "--step" || word == "--count" || word == "--start" ||
           word == "--increment" || word == "--ticks" || word == "--calendar" || word == "--holidays" ||
           word == "--horizon" || word == "--aspects" || word == "--orb" || word == "--png" || word == "--pixels" ||
           word == "--rings" || word == "--zero" || word == "--date-ring";
  }
  std::vector<std::string_view> words_;
};

void PrintGrid(const velmora::CellMatrix& cells) {
  const velmora::CellBlock whole = velmora::WholeMatrix(cells);
  std::string line;
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    line.clear();
    velmora::AppendTsvRow(cells, whole, row, line);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
}

// An error of a grid command whose square size is not one the square takes: the report
// is the window's, and a second line names the sizes there are.
struct SquareSizeError : velmora::Error {
  using velmora::Error::Error;
  static constexpr std::string_view kSizes = "velmora-cli: square sizes run from 2 to 10001";
};

bool IsSquareSize(std::string_view text) {
  const auto size = velmora::ParseInteger(text);
  return size && *size >= 2 && *size <= velmora::kLargestSquareSize;
}

// Runs an action that changes the grid; the grid is printed whether or not it fails.
template <typename Action>
int RunGridCommand(HeadlessForm& form, Action action) {
  std::optional<velmora::Error> failure;
  try {
    action();
  } catch (const velmora::Error& error) {
    failure = error;
  }
  PrintGrid(form.Cells());
  std::fflush(stdout);
  if (!failure) return 0;
  if (!IsSquareSize(form.Text(Field::SquareSize))) throw SquareSizeError(failure->what());
  throw *failure;
}

HeadlessForm StartedForm(std::string_view size) {
  HeadlessForm form;
  form.SetText(Field::SquareSize, size);
  return form;
}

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

std::size_t SpiralNumberText(std::uint32_t n, char* out) {
  return static_cast<std::size_t>(std::to_chars(out, out + 10, n).ptr - out);
}

// The square size when the text is one Start takes with the default fields, which then
// numbers the square without fail.
std::optional<std::int32_t> StreamableSize(std::string_view sizeText) {
  if (!IsSquareSize(sizeText)) return std::nullopt;
  return *velmora::ParseInteger(sizeText);
}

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
    velmora::RunCenter(form);
  });
}

// The calendar of --calendar (or the default named) with the closures of --holidays.
velmora::TradingCalendar CalendarOf(const Arguments& args, std::string_view defaultName = "weekdays") {
  const velmora::TradingCalendarKind kind = velmora::TradingCalendarNamed(args.Value("--calendar").value_or(defaultName));
  std::vector<std::chrono::sys_days> closures;
  if (const std::optional<std::string_view> path = args.Value("--holidays")) {
    std::ifstream file{std::string(*path)};
    std::stringstream text;
    text << file.rdbuf();
    if (!file) throw velmora::Error("Cannot read the holiday file '" + std::string(*path) + "'");
    closures = velmora::ReadHolidayFile(text.str(), *path);
  }
  return velmora::TradingCalendar(kind, closures);
}

std::optional<double> ReadableDate(std::string_view text) {
  try {
    return velmora::DateTextToJulianDay(text);
  } catch (const velmora::Error&) {
    return std::nullopt;
  }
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

// Presses compound: by the fifteenth the quotes leave the supported range, so a thousand
// is already far more than any use, and a larger count would only keep the machine busy.
constexpr std::int32_t kMostPresses = 1000;
// Downward presses can go on without failing (a square of zeros and quotes in turn), so
// the presses times the cells are bounded too, which bounds the time: a few minutes at
// the largest square, where each press rewrites a hundred million cells.
constexpr std::int64_t kMostCellRewrites = 1'000'000'000;

// The most presses of a square of this size text (a size the square does not take fails
// at Start, before any press).
std::int64_t MostPresses(std::string_view sizeText) {
  if (!IsSquareSize(sizeText)) return kMostPresses;
  const std::int64_t size = *velmora::ParseInteger(sizeText);
  return std::clamp<std::int64_t>(kMostCellRewrites / (size * size), 1, kMostPresses);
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

int Bonds(const Arguments& args) {
  HeadlessForm form = StartedForm(args.Positional(0));
  const std::string_view quote = args.Positional(1);
  form.SetChecked(Box::BondsDown, args.Flag("--down"));
  const auto presses = velmora::ParseInteger(args.Value("--presses").value_or("1"));
  if (!presses || *presses < 0) throw UsageError{"--presses takes a whole number from 0"};
  if (const std::int64_t most = MostPresses(args.Positional(0)); *presses > most) {
    std::string why = std::to_string(*presses) + " presses are too many";
    if (most < kMostPresses) why += " for a square of " + std::string(args.Positional(0)) + " cells a side";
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

int Days(const Arguments& args) {
  std::cout << velmora::DayCountText(args.Positional(0), args.Positional(1)) << '\n';
  return 0;
}

int Julian(const Arguments& args) {
  const double day = velmora::DateTextToJulianDay(args.Positional(0));
  std::cout << velmora::RealToText(day) << '\t' << velmora::JulianDayToDateText(day) << '\t'
            << velmora::JulianDayToShortDate(day) << '\n';
  return 0;
}

int Quote(const Arguments& args) {
  std::cout << velmora::ThirtySecondsToQuote(args.Positional(0)) << '\n';
  return 0;
}

// Where a number sits: "ring", "column", "row" and "angle" lines.
std::string PlaceLines(std::uint64_t number) {
  const velmora::SpiralOffset place = velmora::PositionOfNumber(number);
  return "ring\t" + std::to_string(velmora::SpiralRing(number)) + "\ncolumn\t" + std::to_string(place.column) +
         "\nrow\t" + std::to_string(place.row) + "\nangle\t" + velmora::RealToText(velmora::CellAngle(number)) + '\n';
}

int Cell(const Arguments& args) {
  const std::string_view text = args.Positional(0);
  const std::int32_t n = velmora::TextToInteger(text);
  if (n < 1) throw velmora::Error("'" + std::string(text) + "' is not a number of the square: numbers start at 1");
  const auto number = static_cast<std::uint64_t>(n);
  std::cout << "number\t" << n << '\n' << PlaceLines(number) << "root angle\t"
            << velmora::RealToText(velmora::RootAngle(n)) << "\nline\t" << velmora::LineName(velmora::LineOf(number)) << '\n';
  return 0;
}

// The price map of --start, --increment and --ticks, or none without --start and --increment.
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

int TradingDays(const Arguments& args) {
  const std::chrono::sys_days first = velmora::DayOfDateText(args.Positional(0));
  const std::chrono::sys_days second = velmora::DayOfDateText(args.Positional(1));
  std::cout << CalendarOf(args).TradingDaysBetween(first, second) << '\n';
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
  for (std::int32_t row = 0; row < size; ++row) {
    line.clear();
    for (std::int32_t col = 0; col < size; ++col) {
      line += map.PriceOfNumber(velmora::SpiralNumberAt(size, col, row));
      line += col + 1 < size ? '\t' : '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  std::fflush(stdout);
  return 0;
}

int Price(const Arguments& args) {
  const velmora::PriceMap map = RequiredPriceMap(args);
  const std::string_view price = args.Positional(0);
  const velmora::ExactRatio number = map.NumberOnSquare(price);
  const auto cell = static_cast<std::uint64_t>(velmora::NearestWhole(number));
  std::cout << "price\t" << map.Rewrite(price) << "\nnumber\t" << velmora::RatioText(number) << "\ncell\t" << cell
            << '\n' << PlaceLines(cell) << "line\t" << velmora::LineName(velmora::LineOf(cell)) << "\nroot angle\t"
            << velmora::RealToText(velmora::RootAngle(velmora::RatioToReal(number))) << '\n';
  return 0;
}

int Squaring(const Arguments& args) {
  const std::optional<velmora::PriceMap> map = PriceMapOf(args);
  const velmora::ExactRatio number = (map ? *map : velmora::PriceMap("1", "1")).NumberOnSquare(args.Positional(0));
  velmora::SquaringQuery query;
  query.priceCell = static_cast<std::uint64_t>(velmora::NearestWhole(number));
  query.pivot = velmora::DayOfDateText(args.Positional(1));
  query.horizon = velmora::ReadHorizon(args.Value("--horizon").value_or("365"));
  query.aspects = velmora::ReadAspects(args.Value("--aspects").value_or("0,90,180,270"));
  query.orb = velmora::ReadOrb(args.Value("--orb").value_or("0"));
  std::cout << velmora::SquaringTableText(velmora::SquaringRows(query, CalendarOf(args, "calendar")));
  return 0;
}

int Sun(const Arguments& args) {
  const std::string longitude = velmora::SunLongitudeText(velmora::DayOfDateText(args.Positional(0)));
  std::cout << "longitude\t" << longitude << '\n';
  return 0;
}

int Season(const Arguments& args) {
  const velmora::ExactDegrees degrees = velmora::ReadDegrees(args.Positional(0));
  const std::string_view yearText = args.Positional(1);
  const std::optional<std::int64_t> year = velmora::ParseInteger(yearText);
  if (!year || *year < velmora::kFirstSunYear || *year > velmora::kLastSunYear) {
    throw velmora::Error("'" + std::string(yearText) + "' is not a year from " + std::to_string(velmora::kFirstSunYear) +
                         " to " + std::to_string(velmora::kLastSunYear));
  }
  const velmora::SunInstant reached =
      velmora::SeasonMinute(static_cast<double>(degrees.billionths) / 1e9, static_cast<int>(*year));
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(reached);
  const std::chrono::hh_mm_ss time{reached - day};
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()));
  std::cout << velmora::DateTextOfDay(day) << '\t' << clock << '\n';
  return 0;
}

// The wheel of a freshly numbered square as a PNG, drawn without a display.
int Wheel(const Arguments& args, int argc, char** argv) {
  const std::string_view sizeText = args.Positional(0);
  if (!IsSquareSize(sizeText)) throw SquareSizeError("'" + std::string(sizeText) + "' is not a square size");
  const auto size = static_cast<std::int32_t>(*velmora::ParseInteger(sizeText));
  const std::optional<std::string_view> path = args.Value("--png");
  if (!path) throw UsageError{"wheel needs --png FILE"};
  const auto pixels = velmora::ParseInteger(args.Value("--pixels").value_or("1200"));
  if (!pixels || *pixels < 100 || *pixels > 16384) {
    throw velmora::Error("'" + std::string(args.Value("--pixels").value_or("")) +
                         "' is not a picture size: it runs from 100 to 16384 pixels");
  }
  const auto rings = velmora::ParseInteger(args.Value("--rings").value_or("12"));
  if (!rings || *rings < 1 || *rings > size / 2) {
    throw velmora::Error("'" + std::string(args.Value("--rings").value_or("")) + "' is not a count of rings: a square of " +
                         std::string(sizeText) + " has 1 to " + std::to_string(size / 2));
  }
  WheelPicture picture;
  picture.rings = *rings;
  picture.orientation = {velmora::WheelZeroNamed(args.Value("--zero").value_or("left")), !args.Flag("--counter-clockwise")};
  if (const std::optional<std::string_view> yearText = args.Value("--date-ring")) {
    const std::optional<std::int64_t> year = velmora::ParseInteger(*yearText);
    if (!year || *year < velmora::kFirstSunYear || *year > velmora::kLastSunYear) {
      throw velmora::Error("'" + std::string(*yearText) + "' is not a year from " +
                           std::to_string(velmora::kFirstSunYear) + " to " + std::to_string(velmora::kLastSunYear));
    }
    picture.dateRing = velmora::SunDegreeDays(static_cast<int>(*year));
  }
  const GridColours own = SquareColours();
  picture.lines = own.lines;
  const std::uint64_t last = static_cast<std::uint64_t>(size) * static_cast<std::uint64_t>(size);
  // The rules' inputs of a fresh window: its find number and day count, no marks.
  const velmora::CellStyleSnapshot rules{std::string(sizeText), "1", "930", {}, size};
  picture.lookOf = [&](std::uint64_t number, bool withText) -> std::optional<WheelCellLook> {
    if (number > last) return std::nullopt;
    const velmora::CellPlace cell = *velmora::CellOfNumber(number, size, size);
    const std::string text = std::to_string(number);
    const velmora::CellStyle style = rules.Style(cell.col, cell.row, text).style;
    return StyledLook(withText ? std::optional<std::string_view>(text) : std::nullopt, style, own);
  };
  // Pictures need fonts but no display; Qt's notes about the desktop are not ours to print.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
  });
  QGuiApplication application(argc, argv);
  const QImage image = WheelImage(std::move(picture), static_cast<int>(*pixels));
  if (!image.save(QString::fromUtf8(path->data(), static_cast<qsizetype>(path->size())), "PNG")) {
    throw velmora::Error("Cannot write the picture '" + std::string(*path) + "'");
  }
  return 0;
}

int Levels(const Arguments& args) {
  const std::optional<velmora::PriceMap> map = PriceMapOf(args);
  const std::string_view priceText = args.Positional(0);
  // On a price map the price's number is turned, and each level written back as a price.
  const velmora::Real turned =
      map ? velmora::RatioToReal(map->NumberOnSquare(priceText)) : velmora::TextToReal(priceText);
  const velmora::Real step = velmora::TextToReal(args.Value("--step").value_or("45"));
  const int count = velmora::LevelCount(args.Value("--count").value_or("8"));
  std::string out;
  for (const velmora::Level& level : velmora::PriceLevels(turned, step, count)) {
    velmora::AppendRealText(out, level.angle);
    out += '\t';
    if (map) {
      out += map->PriceOfReal(level.price);
      out += '\t';
      velmora::AppendRealText(out, std::floor(level.price + 0.5L));
    } else {
      velmora::AppendRealText(out, level.price);
    }
    out += '\n';
  }
  std::cout << out;
  return 0;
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

int Run(std::string_view command, const Arguments& args, int argc, char** argv) {
  if (command == "spiral") return Spiral(args);
  if (command == "center") return Center(args);
  if (command == "dates") return Dates(args);
  if (command == "bonds") return Bonds(args);
  if (command == "days") return Days(args);
  if (command == "julian") return Julian(args);
  if (command == "quote") return Quote(args);
  if (command == "colours") return Colours(args);
  if (command == "cell") return Cell(args);
  if (command == "levels") return Levels(args);
  if (command == "prices") return Prices(args);
  if (command == "tradingdays") return TradingDays(args);
  if (command == "price") return Price(args);
  if (command == "squaring") return Squaring(args);
  if (command == "sun") return Sun(args);
  if (command == "season") return Season(args);
  if (command == "wheel") return Wheel(args, argc, argv);
  throw UsageError{"unknown command '" + std::string(command) + "'"};
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.empty() || words[0] == "--help" || words[0] == "-h") {
    std::cout << kUsage;
    return words.empty() ? 2 : 0;
  }
  try {
    return Run(words[0], Arguments({words.begin() + 1, words.end()}), argc, argv);
  } catch (const SquareSizeError& error) {
    std::cerr << EscapeControls(velmora::ReportText(error.what())) << '\n' << SquareSizeError::kSizes << '\n';
    return 1;
  } catch (const velmora::Error& error) {
    std::cerr << EscapeControls(velmora::ReportText(error.what())) << '\n';
    return 1;
  } catch (const UsageError& error) {
    std::cerr << "velmora-cli: " << EscapeControls(error.what) << "\n\n" << kUsage;
    return 2;
  }
}
