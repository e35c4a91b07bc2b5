/*
 * Scans price histories for lines near the last close and for dates soon after the last bar.
 * ScanFiles turns the given files and folders into one list; ScanMarkets reads and scans its files
 * in parallel, then merges and sorts the rows. ScanMarket does one history: first the levels and
 * days of its latest confirmed high and low, then the lines of the requested tools. An exception
 * in one market becomes that file's failure text, while the others still give their rows.
 */
#include "engine/market_scan.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/bar_places.h"
#include "engine/calendar.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/parallel_for.h"
#include "engine/parallel_sort.h"
#include "engine/pivot_projections.h"
#include "engine/price_file.h"
#include "engine/price_line.h"
#include "engine/squaring.h"

namespace velmora {

namespace {

// The last pivot of a side that the rule has confirmed.
std::optional<Pivot> LastPivot(const std::vector<Pivot>& pivots, bool high) {
  // Searches from the back, so a pivot still unconfirmed at the end is passed over for the one
  // before it on the same side.
  const auto found = std::find_if(pivots.rbegin(), pivots.rend(), [&](const Pivot& p) { return p.high == high && p.confirmed; });
  return found == pivots.rend() ? std::nullopt : std::optional(*found);
}

std::string PercentText(Real percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.2Lf%%", percent);
  return text;
}

}  // namespace

Real ReadScanPercent(std::string_view text) {
  const std::optional<Real> percent = ParseReal(text);
  if (!percent || *percent < 0 || *percent > 100) throw Error("'" + std::string(text) + "' is not a percentage from 0 to 100");
  return *percent;
}

std::int64_t ReadScanDays(std::string_view text) {
  const std::optional<Real> days = ParseReal(text);
  // The range is tested before the cast, so the value fits the integer. Casting back finds
  // fractions: 2.5 becomes 2, differs, and is refused.
  if (!days || *days < 0 || *days > 36600 || *days != static_cast<Real>(static_cast<std::int64_t>(*days)))
    throw Error("'" + std::string(text) + "' is not a whole number of days from 0 to 36600");
  return static_cast<std::int64_t>(*days);
}

// Rows leave here with file 0, and ScanMarkets puts in the real index. An Error from a tool's
// lines costs only that tool and adds a note to skipped; an exception from elsewhere loses the
// whole market's rows.
std::vector<ScanRow> ScanMarket(const std::string& file, const PriceHistory& history, const ScanRequest& request,
                                std::vector<std::string>& skipped) {
  std::vector<ScanRow> rows;
  if (history.bars.empty()) return rows;
  const Bar& last = history.bars.back();
  const Real close = static_cast<Real>(last.Close());
  const auto lastBar = static_cast<std::int64_t>(history.bars.size()) - 1;
  const std::int64_t lastDayBars = LastDayBars(history);
  const auto row = [&](const std::string& tool, const std::string& line, const std::string& where,
                       const std::string& distance) {
    std::string text;
    // The 4 is for the tabs after the first four parts.
    text.reserve(file.size() + tool.size() + line.size() + where.size() + distance.size() + 4);
    for (const std::string* part : {&file, &tool, &line, &where}) (text += *part) += '\t';
    return text += distance;
  };
  const auto priceRow = [&](const std::string& tool, const std::string& line, std::int64_t grains) {
    // A percentage of a zero close has no meaning, so such a market gives no price rows.
    if (close == 0) return;
    // With a close of 2000, a line at 2050 is +2.5 and one at 1950 is -2.5. Both pass a limit of
    // 2.5, as the limit is on the size and the sign only tells the side.
    const Real percent = (static_cast<Real>(grains) - close) / close * 100;
    if (std::fabs(percent) <= request.withinPercent)
      rows.push_back({0, row(tool, line, PriceLineText(history, grains), PercentText(percent)), true, percent});
  };
  const auto dayRow = [&](const std::string& tool, const std::string& line, std::chrono::sys_days day) {
    const std::int64_t after = (day - last.Day()).count();
    // The last bar's own day does not count, so a request of 0 days gives no date rows.
    if (after > 0 && after <= request.days)
      rows.push_back({0, row(tool, line, DateTextOfDay(day), std::to_string(after) + (after == 1 ? " day" : " days")), false,
                      static_cast<Real>(after)});
  };
  const std::vector<Pivot> pivots = FindPivots(history, request.rule);
  for (const bool high : {true, false}) {
    const std::optional<Pivot> pivot = LastPivot(pivots, high);
    if (!pivot) continue;
    const PivotPlace place{static_cast<std::int64_t>(pivot->bar), high};
    const std::string tool = "levels:" + DateTextOfDay(history.bars[pivot->bar].Day()) + (high ? ",high" : ",low");
    for (const Level& level : PivotLevels(history, place, std::nullopt))
      priceRow(tool, LevelAngleText(level.angle), LevelGrains(history, level));
    for (const PivotDay& day : PivotDays(history, place, std::nullopt, kToolDaysCalendar, kToolDaysOrb))
      dayRow(tool, day.label, day.day);
  }
  if (request.tools.empty()) return rows;
  // Read only once there are tools, as the levels and days above do not use the unit.
  const PriceUnit unit = ReadPriceUnit(history, request.unit);
  for (const ToolSpec& tool : request.tools) {
    std::vector<ToolLine> lines;
    try {
      lines = ToolLinesAt(history, tool, unit, lastBar, "The last bar");
    } catch (const Error& error) {
      skipped.push_back(file + ": " + error.what());  // no bar on its day in this market
      continue;
    }
    for (const ToolLine& line : lines) {
      if (!line.fact.empty()) continue;  // a measure's facts stand nowhere on the chart
      if (line.grains) {
        priceRow(line.tool, line.line, *line.grains);
        continue;
      }
      // With 500 bars, places 0 to 499 are bars of the history and have their own day; from 500 on
      // the day is worked out for a bar to come.
      const auto day = line.place < static_cast<std::int64_t>(history.bars.size())
                           ? history.bars[static_cast<std::size_t>(line.place)].Day()
                           : BarToComeAt(history, lastDayBars, line.place).day;
      dayRow(line.tool, line.line, day);
    }
  }
  return rows;
}

// Keeps the order given. A path that is not a folder, even a missing one, goes through as it is,
// so that reading it later reports the failure under its name. A folder gives only its direct
// files with one of the four extensions in lower case.
std::vector<std::string> ScanFiles(const std::vector<std::string>& filesOrFolders) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& given : filesOrFolders) {
    std::error_code error;
    if (!fs::is_directory(given, error)) {
      files.push_back(given);
      continue;
    }
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(given, error)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file(error) && (extension == ".csv" || extension == ".txt" || extension == ".tsv" || extension == ".prn"))
        found.push_back(entry.path().string());
    }
    if (error) throw Error(given + " cannot be read: " + error.message());
    // A folder is listed in no specified order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

ScanResult ScanMarkets(const std::vector<std::string>& files, const ScanRequest& request) {
  struct Done {
    std::vector<ScanRow> rows;
    std::string failure;
    std::vector<std::string> notes;
  };
  // Sized before the parallel loop: each task writes only its own slot, so no lock is needed.
  std::vector<Done> done(files.size());
  ParallelFor(files.size(), [&](std::size_t k) {
    try {
      done[k].rows = ScanMarket(files[k], ReadPriceHistory(files[k]), request, done[k].notes);
    } catch (const std::exception& error) {
      // The reader names the file; anything else is said with its name.
      const std::string what = error.what();
      done[k].failure = what.starts_with(files[k]) ? what : files[k] + ": " + what;
    }
  });
  ScanResult result;
  std::size_t rows = 0;
  for (const Done& file : done) rows += file.rows.size();
  result.rows.reserve(rows);
  for (std::size_t k = 0; k < done.size(); ++k) {
    for (ScanRow& row : done[k].rows) {
      // The index into files ties the row to its market once sorting has mixed the rows.
      row.file = k;
      result.rows.push_back(std::move(row));
    }
    if (!done[k].failure.empty()) result.failures.push_back(std::move(done[k].failure));
    std::move(done[k].notes.begin(), done[k].notes.end(), std::back_inserter(result.notes));
  }
  // Prices come before dates, so percentages are never compared with days. Within each kind the
  // nearest comes first by size: -0.5% stands before +1.2%.
  ParallelStableSort(result.rows, [](const ScanRow& a, const ScanRow& b) {
    if (a.price != b.price) return a.price;
    return std::fabs(a.distance) < std::fabs(b.distance);
  });
  return result;
}

}  // namespace velmora
