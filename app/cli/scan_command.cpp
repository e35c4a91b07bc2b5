// velmora-cli scan: the lines near the last bar of every market in files and folders.

#include <iostream>

#include "app/cli/commands.h"
#include "engine/error.h"
#include "engine/market_scan.h"
#include "engine/numeric_text.h"

namespace cli {

namespace {

velmora::Real WithinPercent(const Arguments& args) {
  const std::optional<std::string_view> text = args.Value("--within");
  if (!text) return 2;
  const std::optional<velmora::Real> percent = velmora::ParseReal(*text);
  if (!percent || *percent < 0 || *percent > 100)
    throw velmora::Error("'" + std::string(*text) + "' is not a percentage from 0 to 100");
  return *percent;
}

std::int64_t DaysAhead(const Arguments& args) {
  const std::optional<std::string_view> text = args.Value("--days");
  if (!text) return 30;
  const std::optional<velmora::Real> days = velmora::ParseReal(*text);
  if (!days || *days < 0 || *days > 36600 || *days != static_cast<velmora::Real>(static_cast<std::int64_t>(*days)))
    throw velmora::Error("'" + std::string(*text) + "' is not a whole number of days from 0 to 36600");
  return static_cast<std::int64_t>(*days);
}

}  // namespace

int Scan(const Arguments& args) {
  const std::optional<std::string_view> rule = args.Value("--rule");
  if (!rule) throw UsageError{"scan needs --rule"};
  velmora::ScanRequest request;
  request.rule = velmora::ReadPivotRule(*rule);
  for (const std::string_view tool : args.Values("--tool")) request.tools.push_back(velmora::ReadToolSpec(tool));
  if (const std::optional<std::string_view> unit = args.Value("--unit")) request.unit = *unit;
  if (!request.tools.empty() && request.unit.empty()) throw UsageError{"scan's tools need --unit, the price unit a bar"};
  request.withinPercent = WithinPercent(args);
  request.days = DaysAhead(args);
  std::vector<std::string> given;
  for (std::size_t i = 0; args.OptionalPositional(i); ++i) given.emplace_back(*args.OptionalPositional(i));
  if (given.empty()) throw UsageError{"scan needs a folder or files of prices"};
  const velmora::ScanResult result = velmora::ScanMarkets(velmora::ScanFiles(given), request);
  std::string out;
  for (const velmora::ScanRow& row : result.rows) out += velmora::ScanRowText(row) + '\n';
  std::cout << out;
  for (const std::string& note : result.notes) std::cerr << "velmora-cli: " << note << " (left out)\n";
  for (const std::string& failure : result.failures) std::cerr << "velmora-cli: " << failure << '\n';
  return result.failures.empty() ? 0 : 1;
}

}  // namespace cli
