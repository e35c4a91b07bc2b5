/*
 * Maps chart pivots to spiral numbers of cells on the square. WantedOf turns each pivot into
 * either a number, known by arithmetic, or a text that some cell may show. FindPivotCells takes
 * the numbers that lie on the square straight away and gathers the texts, so that one pass over
 * the cells can answer them all.
 */
#include "chart/pivot_cells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "chart/pivot_lines.h"
#include "engine/calendar.h"
#include "engine/cell_search.h"
#include "engine/numeric_text.h"

namespace {

// A pivot's cell: its spiral number where it is known at once, else the text to look for.
struct Wanted {
  // At most one of the two is set; both empty means that the pivot has no cell.
  std::optional<std::uint64_t> number;
  std::string text;
};

Wanted WantedOf(const SquareDocument& document, const velmora::PriceHistory& history, const velmora::CellReading& reading,
                const std::optional<velmora::PriceMap>& map, const ChosenPivot& pivot) {
  // The pivot must come from this same history: its bar is used as an index without a check.
  const velmora::Bar& bar = history.bars[static_cast<std::size_t>(pivot.bar)];
  if (reading.kind == velmora::CellReading::Kind::Dates) {
    const double day = static_cast<double>(velmora::JulianDayNumberOf(bar.Day()));
    // Trading days are not evenly spaced, so the number cannot be worked out from a step and the
    // date's text is searched for.
    if (reading.tradingDays) return {std::nullopt, velmora::JulianDayToShortDate(day)};
    // Calendar dates: spiral number n shows the start day and n - 1 steps.
    const double steps = (day - std::floor(reading.datesStartDay)) / reading.dateStepDays;
    // A day before the start, or one that falls between two steps, is on no cell. With a start at
    // day 2460000 and steps of 7, day 2460014 is 2 steps on and gets number 3, while day 2460010
    // gets none.
    if (steps < 0 || steps != std::floor(steps)) return {};
    return {static_cast<std::uint64_t>(steps) + 1, {}};
  }
  std::uint64_t number = 0;
  try {
    // Without a map the price is read 1 by 1; the result is rounded because spiral numbers are
    // whole.
    number = static_cast<std::uint64_t>(
        velmora::NearestWhole((map ? *map : velmora::PriceMap("1", "1")).NumberOnSquare(PivotPriceForMap(history, pivot))));
  } catch (const velmora::Error&) {
    return {};  // a price before the square's first cell has no cell
  }
  // A square of prices shows the price of each cell's spiral number, a fresh one the number.
  const bool fresh = document.Steps().size() == 1 && document.Steps().front().action == GridAction::Start;
  // On any other square a cell's text may differ from its spiral number, so the number is looked
  // for as text.
  if (reading.kind == velmora::CellReading::Kind::Prices || (reading.kind == velmora::CellReading::Kind::Numbers && fresh))
    return {number, {}};
  return {std::nullopt, velmora::IntegerToText(static_cast<std::int64_t>(number))};
}

}  // namespace

PivotCells FindPivotCells(const SquareDocument& document, const ChartPart& chart, std::int64_t first, std::int64_t last,
                          std::size_t most) {
  PivotCells found;
  if (!chart.History()) return found;
  const velmora::PriceHistory& history = *chart.History();
  const velmora::CellReading reading = document.CellsReading();
  const std::optional<velmora::PriceMap> map = document.CurrentPriceMap();
  const std::optional<ChosenPivot>& chosen = chart.Chosen();
  const std::vector<velmora::Pivot>& pivots = chart.Pivots();
  // A number worked out from a price or date may lie beyond the square's last cell.
  const auto onSquare = [&](std::uint64_t number) { return document.CellOfSpiralNumber(number).has_value(); };

  // Worked out apart from the view, so the chosen pivot is found even when it is scrolled away or
  // cut off by the limit. In view, its cell can be in others as well.
  const std::optional<Wanted> chosenWanted = chosen ? std::optional(WantedOf(document, history, reading, map, *chosen)) : std::nullopt;
  std::map<std::string, std::optional<std::uint64_t>, std::less<>> texts;  // text -> the first cell showing it
  std::vector<std::string> otherTexts;
  // The pivots in view: they run in bar order.
  const auto byBar = [](const velmora::Pivot& pivot, std::int64_t bar) { return static_cast<std::int64_t>(pivot.bar) < bar; };
  const auto begin = std::lower_bound(pivots.begin(), pivots.end(), first, byBar);
  // Searching for last + 1 takes in the pivots on bar last itself.
  const auto end = std::lower_bound(begin, pivots.end(), last + 1, byBar);
  // Counts back from the end to keep the latest: with pivots 10 to 49 in view and a limit of 15,
  // it starts at 50 - 15 = 35. A limit of 0 leaves the loop empty.
  const std::size_t from = static_cast<std::size_t>(end - pivots.begin()) - std::min<std::size_t>(most, static_cast<std::size_t>(end - begin));
  for (std::size_t i = from; i < static_cast<std::size_t>(end - pivots.begin()); ++i) {
    const Wanted wanted =
        WantedOf(document, history, reading, map, ChosenPivot{static_cast<std::int64_t>(pivots[i].bar), pivots[i].high});
    if (wanted.number && onSquare(*wanted.number)) found.others.insert(*wanted.number);
    if (!wanted.text.empty()) otherTexts.push_back(wanted.text);
  }
  if (chosenWanted && chosenWanted->number && onSquare(*chosenWanted->number)) found.chosen = chosenWanted->number;
  const velmora::CellMatrix& cells = document.Cells();
  // Widened before multiplying, so that a large square cannot overflow 32 bits.
  const std::int64_t cellCount = std::int64_t{cells.ColCount()} * cells.RowCount();
  if (cellCount <= kMostSearchedCells) {
    // Pivots at the same price share one entry, so a repeated text costs nothing more in the
    // search.
    for (const std::string& text : otherTexts) texts.emplace(text, std::nullopt);
    if (chosenWanted && !chosenWanted->text.empty()) texts.emplace(chosenWanted->text, std::nullopt);
    if (!texts.empty()) {
      for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
        for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
          const auto it = texts.find(cells.CellText(col, row));
          // A text that already has its cell keeps it, so the first in row order wins over later
          // repeats.
          if (it != texts.end() && !it->second) it->second = document.SpiralNumberAt({col, row});
        }
      }
    }
    // Each text was put in the map above, so the brackets add no entry; one that no cell shows is
    // still empty and is passed over.
    for (const std::string& text : otherTexts)
      if (const std::optional<std::uint64_t> number = texts[text]) found.others.insert(*number);
    if (chosenWanted && !chosenWanted->text.empty()) found.chosen = texts[chosenWanted->text];
  } else if (chosenWanted && !chosenWanted->text.empty()) {
    const std::vector<velmora::CellPlace> places = velmora::CellsShowing(cells, chosenWanted->text);
    if (!places.empty()) found.chosen = document.SpiralNumberAt({places.front().col, places.front().row});
  }
  return found;
}
