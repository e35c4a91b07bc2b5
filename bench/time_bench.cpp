// Time squared with price: the squaring table over 100,000 trading days, and the Dates
// button in trading days beside the one in calendar days, each beside its floor: the
// plainest C++ that gives the same bytes (checked before timing), with the market's
// holiday rules written out again, on as many threads as ours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "floor_report.h"
#include "floor_spiral.h"
#include "engine/form_actions.h"
#include "engine/headless_form.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"

namespace {

using namespace std::chrono;

// The product is given the text and the floors the day below it; both mean 2 January 2024 and must
// change together. The floors' holiday rules do not reach back before 2024.
constexpr const char* kPivotText = "2024.0102";
const sys_days kPivot{year{2024} / January / 2};

// ---- The floors' own calendar: the US equity market's rules from 2024 on -------------

sys_days NthWeekday(int y, unsigned m, weekday wd, unsigned n) { return sys_days{year{y} / month{m} / wd[n]}; }
// Indexed by last because a month may hold four or five of a weekday, so no fixed number finds the
// final one.
sys_days LastWeekday(int y, unsigned m, weekday wd) { return sys_days{year{y} / month{m} / wd[last]}; }

// A holiday on a Saturday is taken on the Friday before, on a Sunday the Monday after.
sys_days Observed(sys_days day) {
  const weekday wd{day};
  if (wd == Saturday) return day - days{1};
  if (wd == Sunday) return day + days{1};
  return day;
}

sys_days GoodFriday(int y) {
  // The well-known integer calculation of Easter Sunday in the Gregorian calendar. For 2024, h =
  // 4, l = 5 and m = 0, so the sum is 123: month 123 / 31 = 3 and day 123 % 31 + 1 = 31, that is
  // 31 March. Two days earlier is Good Friday, 29 March.
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return sys_days{year{y} / std::chrono::month(static_cast<unsigned>(month)) / static_cast<unsigned>(day)} - days{2};
}

std::vector<sys_days> HolidaysOf(int y) {
  std::vector<sys_days> holidays;
  const sys_days newYear{year{y} / January / 1};
  // A New Year's Day on a Saturday, as in 2028, gives no day off: Observed would move it to 31
  // December of the year before, which stays a trading day.
  if (weekday{newYear} != Saturday) holidays.push_back(Observed(newYear));
  holidays.push_back(NthWeekday(y, 1, Monday, 3));
  holidays.push_back(NthWeekday(y, 2, Monday, 3));
  holidays.push_back(GoodFriday(y));
  holidays.push_back(LastWeekday(y, 5, Monday));
  // In 2027, for example, 19 June is a Saturday and is taken on the 18th, while 4 July is a Sunday
  // and is taken on the 5th.
  holidays.push_back(Observed(sys_days{year{y} / June / 19}));
  holidays.push_back(Observed(sys_days{year{y} / July / 4}));
  holidays.push_back(NthWeekday(y, 9, Monday, 1));
  holidays.push_back(NthWeekday(y, 11, Thursday, 4));
  holidays.push_back(Observed(sys_days{year{y} / December / 25}));
  if (y == 2025) holidays.push_back(sys_days{year{2025} / January / 9});  // the one closure after 2024
  return holidays;
}

// The pivot, then count - 1 trading days after it.
std::vector<sys_days> FloorTradingDays(std::int64_t count) {
  // Index d holds the d-th trading day after the pivot, with the pivot itself at 0. The pivot is
  // put in without a test, so it must be a trading day, and a count below 1 still returns it.
  std::vector<sys_days> found{kPivot};
  found.reserve(static_cast<std::size_t>(count));
  int holidayYear = 0;
  std::vector<sys_days> holidays;
  for (sys_days day = kPivot; static_cast<std::int64_t>(found.size()) < count;) {
    day += days{1};
    const weekday wd{day};
    if (wd == Saturday || wd == Sunday) continue;
    const int y = static_cast<int>(year_month_day{day}.year());
    // Days come in order, so the list is rebuilt only when the year changes; the starting year of
    // 0 forces the first build.
    if (y != holidayYear) {
      holidays = HolidaysOf(y);
      holidayYear = y;
    }
    if (std::find(holidays.begin(), holidays.end(), day) == holidays.end()) found.push_back(day);
  }
  return found;
}

// Writes the last two digits with a leading zero and no terminator, and returns the place after
// them so that calls can be chained.
char* TwoDigits(char* out, unsigned value) {
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

// ---- The squaring table ----------------------------------------------------------

std::string OurSquaringTable(std::int64_t horizon) {
  velmora::SquaringQuery query;
  // The floor repeats these settings as constants: cell 100 in its ringStep call, the same eight
  // aspects, and the orb of one degree in its distance test. A change here needs the same change
  // there.
  query.priceCell = 100;
  query.pivot = velmora::DayOfDateText(kPivotText);
  query.horizon = horizon;
  query.aspects = velmora::ReadAspects("0,45,90,120,180,240,270,315");
  query.orb = velmora::ReadOrb("1");
  // Made afresh in each call, so its cost is part of the timing, as FloorTradingDays is on the
  // other side.
  const velmora::TradingCalendar calendar(velmora::TradingCalendarKind::UsEquities);
  return velmora::SquaringTableText(velmora::SquaringRows(query, calendar));
}

// The same table: closed-form rings and steps, angles compared in whole units of
// 1 / (ring x price ring) degrees, texts by to_chars and printf.
std::string FloorSquaringTable(std::int64_t horizon) {
  // One more than the horizon, because index 0 is the pivot and the loop reads up to index
  // horizon.
  const std::vector<sys_days> tradingDays = FloorTradingDays(horizon + 1);
  const auto ringStep = [](std::int64_t n) {
    // Finds the ring whose outer square (2k + 1)^2 first reaches n, then the steps from that
    // ring's zero angle. For 100, 81 < 100 <= 121 gives ring 5 and step 100 - 81 - 5 = 14, an
    // angle of 45 x 14 / 5 = 126 degrees.
    std::int64_t k = 0;
    while ((2 * k + 1) * (2 * k + 1) < n) ++k;
    return std::array<std::int64_t, 2>{k, n - (2 * k - 1) * (2 * k - 1) - k};
  };
  const auto [priceRing, priceStep] = ringStep(100);
  const std::array<std::int64_t, 8> aspects = {0, 45, 90, 120, 180, 240, 270, 315};
  std::string text = "date\tcount\tring\tangle\taspect\n";
  // Kept across the loop: d only grows, so the ring only ever moves outwards and is not searched
  // for from the centre each time.
  std::int64_t k = 0;
  for (std::int64_t d = 1; d <= horizon; ++d) {
    while ((2 * k + 1) * (2 * k + 1) < d) ++k;
    const std::int64_t step = d == 1 ? 0 : d - (2 * k - 1) * (2 * k - 1) - k;
    // The centre has ring 0; 1 stands in for it as a divisor, while the table still prints k.
    const std::int64_t ring = std::max<std::int64_t>(k, 1);
    const std::int64_t circle = 360 * ring * priceRing;
    // Whole units avoid rounding at the edge of the orb. For d = 105, ring 5 and step 19 give 4275
    // - 3150 = 1125 units of 1/25 degree, exactly 45 degrees. Adding circle before the second
    // remainder brings negative differences into range.
    const std::int64_t apart = ((45 * step * priceRing - 45 * priceStep * ring) % circle + circle) % circle;
    std::int64_t best = -1, bestDistance = 0;
    for (std::int64_t aspect : aspects) {
      const std::int64_t off = ((apart - aspect * ring * priceRing) % circle + circle) % circle;
      // Takes the shorter way round, so 359 degrees is 1 degree from aspect 0.
      const std::int64_t distance = std::min(off, circle - off);
      // One degree is ring x priceRing units, and a distance of exactly that still counts. On a
      // tie the aspect listed first is kept.
      if (distance <= ring * priceRing && (best < 0 || distance < bestDistance)) {
        best = aspect;
        bestDistance = distance;
      }
    }
    // A day with no aspect within the orb gets no row.
    if (best < 0) continue;
    const year_month_day date{tradingDays[static_cast<std::size_t>(d)]};
    char line[96];
    char* out = std::to_chars(line, line + 8, static_cast<int>(date.year())).ptr;
    *out++ = '.';
    out = TwoDigits(out, static_cast<unsigned>(date.month()));
    out = TwoDigits(out, static_cast<unsigned>(date.day()));
    long double angle = 45.0L * static_cast<long double>(step) / static_cast<long double>(ring);
    // The first cells of a ring can have a negative step: d = 10 has ring 2 and step -1, so -22.5
    // becomes 337.5.
    if (angle < 0) angle += 360;
    // snprintf returns the length written, which moves out to the end of the row; the terminator
    // there is not copied into the text.
    out += std::snprintf(out, 64, "\t%lld\t%lld\t%.15Lg\t%lld\n", static_cast<long long>(d),
                         static_cast<long long>(k), angle, static_cast<long long>(best));
    text.append(line, out);
  }
  return text;
}

void SquaringTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(OurSquaringTable(state.range(0)));
}
void FloorSquaringTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FloorSquaringTable(state.range(0)));
}

// ---- The Dates button in trading days and in calendar days ----------------------------

velmora::HeadlessForm DatesForm(std::int32_t size) {
  velmora::HeadlessForm form;
  // Both fields are filled in before Start is performed, and the benchmarks call this ahead of
  // their loops, so neither step is timed.
  form.SetText(velmora::Field::SquareSize, std::to_string(size));
  form.SetText(velmora::Field::FirstDate, kPivotText);
  form.PerformStart();
  return form;
}

void TradingDatesButton(benchmark::State& state) {
  velmora::HeadlessForm form = DatesForm(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    // The window makes the calendar afresh for each press.
    velmora::RunTradingDates(form, velmora::TradingCalendar(velmora::TradingCalendarKind::UsEquities));
  }
}

// Has no floor of its own, so it appears among the results but not in the closing table.
void CalendarDatesButton(benchmark::State& state) {
  velmora::HeadlessForm form = DatesForm(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) velmora::RunDates(form);
}

struct ShortDate {
  // Month, day and two-digit year, as in 010224, without a terminator: readers must give the
  // length of 6.
  char bytes[6];
};

// The trading days in one pass, then each cell's short date from its spiral number, the
// columns shared between the threads the product uses.
void FloorTradingDatesInto(std::vector<ShortDate>& cells, std::int32_t size) {
  // The size is widened before multiplying, so the square is worked out in 64 bits.
  const std::vector<sys_days> tradingDays = FloorTradingDays(std::int64_t{size} * size);
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const auto fill = [&](std::int32_t firstCol, std::int32_t endCol) {
    for (std::int32_t col = firstCol; col < endCol; ++col) {
      for (std::int32_t row = 0; row < size; ++row) {
        // Spiral numbers start at 1 in the centre, so subtracting 1 puts the pivot there and
        // cannot wrap below zero.
        const year_month_day date{tradingDays[SpiralNumber(col - size / 2, row - size / 2) - 1]};
        char* out = cells[static_cast<std::size_t>(col) * static_cast<std::size_t>(size) + static_cast<std::size_t>(row)].bytes;
        out = TwoDigits(out, static_cast<unsigned>(date.month()));
        out = TwoDigits(out, static_cast<unsigned>(date.day()));
        TwoDigits(out, static_cast<unsigned>(static_cast<int>(date.year()) % 100));
      }
    }
  };
  std::vector<std::thread> helpers;
  // Rounded up so that the shares cover all columns: 101 columns on 8 threads give shares of 13,
  // the last running from 91 to 101. Clipping to size leaves surplus threads an empty range.
  const std::int32_t share = (size + static_cast<std::int32_t>(threads) - 1) / static_cast<std::int32_t>(threads);
  for (unsigned t = 1; t < threads; ++t) {
    helpers.emplace_back(fill, std::min(size, share * static_cast<std::int32_t>(t)),
                         std::min(size, share * static_cast<std::int32_t>(t + 1)));
  }
  // The calling thread fills the first share itself. The helpers write to separate columns and
  // only read the shared days, so no lock is needed.
  fill(0, std::min(size, share));
  // They must all be joined before returning, because fill and the days it refers to live in this
  // call, and destroying a running std::thread ends the program.
  for (std::thread& helper : helpers) helper.join();
}

void FloorTradingDatesButton(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  // Allocated once outside the loop, as the product's form is, so each iteration overwrites the
  // same cells.
  std::vector<ShortDate> cells(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (auto _ : state) {
    FloorTradingDatesInto(cells, size);
    benchmark::DoNotOptimize(cells.data());
  }
}

// The floors give our bytes: checked once before anything is timed.
void CheckFloors() {
  for (const std::int64_t horizon : {1000, 100000}) {
    if (OurSquaringTable(horizon) != FloorSquaringTable(horizon)) {
      std::fprintf(stderr, "the squaring floor differs from ours at a horizon of %lld\n", static_cast<long long>(horizon));
      std::exit(1);
    }
  }
  for (const std::int32_t size : {9, 1001}) {
    velmora::HeadlessForm form = DatesForm(size);
    velmora::RunTradingDates(form, velmora::TradingCalendar(velmora::TradingCalendarKind::UsEquities));
    std::vector<ShortDate> floor(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    FloorTradingDatesInto(floor, size);
    for (std::int32_t col = 0; col < size; ++col) {
      for (std::int32_t row = 0; row < size; ++row) {
        const ShortDate& cell = floor[static_cast<std::size_t>(col) * static_cast<std::size_t>(size) + static_cast<std::size_t>(row)];
        // Both sides are addressed column first; the explicit length of 6 is needed because the
        // bytes have no terminator.
        if (form.Cells().CellText(col, row) != std::string_view(cell.bytes, 6)) {
          std::fprintf(stderr, "the trading dates floor differs from ours at %d, %d of %d\n", col, row, size);
          std::exit(1);
        }
      }
    }
  }
}

// Initialising this constant runs the checks before main, whatever the command line asks for, and
// a difference exits there with status 1. The comma gives the void call a value to store.
const bool kFloorsChecked = (CheckFloors(), true);

}  // namespace

// The argument is the horizon in trading days. Each floor repeats its partner's arguments and
// settings, as the closing table finds pairs by name.
BENCHMARK(SquaringTable)->Arg(10000)->Arg(100000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorSquaringTable)->Arg(10000)->Arg(100000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(TradingDatesButton)->Arg(101)->Arg(1001)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorTradingDatesButton)->Arg(101)->Arg(1001)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarDatesButton)->Arg(101)->Arg(1001)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// No "best" aggregate is registered here, so the table shows medians.
VELMORA_BENCHMARK_MAIN_WITH_FLOORS()
