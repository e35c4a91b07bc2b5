// velmora-cli scan: the lines near the last bar of every market in files and folders.

#include <iostream>

#include "app/cli/commands.h"
#include "engine/error.h"
#include "engine/market_scan.h"

namespace cli {

// Usage errors thrown here pass through Run, which adds this command's usage text, and end in exit
// status 2.
int Scan(const Arguments& args) {
  const std::optional<std::string_view> rule = args.Value("--rule");
  if (!rule) throw UsageError{"scan needs --rule"};
  velmora::ScanRequest request;
  request.rule = velmora::ReadPivotRule(*rule);
  for (const std::string_view tool : args.Values("--tool")) request.tools.push_back(velmora::ReadToolSpec(tool));
  if (const std::optional<std::string_view> unit = args.Value("--unit")) request.unit = *unit;
  // This can only be checked once both options are read. An empty --unit counts as missing, while
  // a unit without tools is accepted.
  if (!request.tools.empty() && request.unit.empty()) throw UsageError{"scan's tools need --unit, the price unit a bar"};
  if (const std::optional<std::string_view> within = args.Value("--within"))
    request.withinPercent = velmora::ReadScanPercent(*within);
  if (const std::optional<std::string_view> days = args.Value("--days")) request.days = velmora::ReadScanDays(*days);
  std::vector<std::string> given;
  // The positionals have no fixed count, so the loop runs until the first absent index.
  for (std::size_t i = 0; args.OptionalPositional(i); ++i) given.emplace_back(*args.OptionalPositional(i));
  if (given.empty()) throw UsageError{"scan needs a folder or files of prices"};
  const velmora::ScanResult result = velmora::ScanMarkets(velmora::ScanFiles(given), request);
  std::string out;
  for (const velmora::ScanRow& row : result.rows) (out += row.text) += '\n';
  std::cout << out;
  // Notes and failures go to stderr, keeping stdout to rows alone. Notes leave the exit status at
  // 0; a single failure makes it 1, though the rows found are still printed.
  for (const std::string& note : result.notes) std::cerr << "velmora-cli: " << note << " (left out)\n";
  for (const std::string& failure : result.failures) std::cerr << "velmora-cli: " << failure << '\n';
  return result.failures.empty() ? 0 : 1;
}

}  // namespace cli
