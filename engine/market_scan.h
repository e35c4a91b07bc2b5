#pragma once
// A scan of markets for what stands near: for each price file, the Square-of-Nine levels
// of its last high and last low pivot (by a rule) and the lines of the tools asked for,
// where they stand within a percentage of the last close, and their days within the next
// days after the last bar. Files are read and weighed in parallel; a file that does not
// read is reported with its reason and the others go on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pivots.h"
#include "engine/price_history.h"
#include "engine/real.h"
#include "engine/tool_lines.h"

namespace velmora {

struct ScanRequest {
  PivotRule rule;
  std::vector<ToolSpec> tools;
  std::string unit;           // the tools' price unit a bar, in each file's notation (empty: no tools)
  Real withinPercent = 2;     // price lines this near the last close, in percent
  std::int64_t days = 30;     // days after the last bar's day, the last included
};

// The limits as typed: a percentage from 0 to 100, and a whole number of days from 0 to
// 36600; anything else raises an Error naming the text.
Real ReadScanPercent(std::string_view text);
std::int64_t ReadScanDays(std::string_view text);

// A line found: its file (which of the files scanned), its row as the scan writes it (file<TAB>tool<TAB>line<TAB>
// price|date<TAB>distance, as "m.csv\tlevels:2024.0117,high\t+90°\t1912.50\t+1.25%" or
// "...\t90 days\t2024.0416\t3 days": made where the file is scanned, on its core), and
// what rows are sorted by: a price line's distance from the last close in percent (signed:
// above is positive), or a day's calendar days after the last bar.
struct ScanRow {
  std::size_t file = 0;
  std::string text;
  bool price = true;
  Real distance = 0;
};

// A file's rows (its file 0: ScanMarkets numbers them). A tool without a bar on its anchor's day is left out and named in skipped.
std::vector<ScanRow> ScanMarket(const std::string& file, const PriceHistory& history, const ScanRequest& request,
                                std::vector<std::string>& skipped);

// The price files a list of files and folders names: each file as given, and a folder's
// files ending .csv, .txt, .tsv or .prn (not its subfolders'), in name order.
std::vector<std::string> ScanFiles(const std::vector<std::string>& filesOrFolders);

// Every file read and scanned on the machine's cores; the rows sorted by distance (price
// lines first, nearest first; then days, soonest first), and each file that failed with
// its reason ("FILE: reason"), and what each left out, in the files' order.
struct ScanResult {
  std::vector<ScanRow> rows;
  std::vector<std::string> failures;
  std::vector<std::string> notes;
};
ScanResult ScanMarkets(const std::vector<std::string>& files, const ScanRequest& request);

}  // namespace velmora
