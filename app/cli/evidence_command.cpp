// velmora-cli evidence: how often a market's pivots stand in Gann's relations, against the
// same market shuffled.

#include <iostream>

#include "app/cli/command_support.h"
#include "app/cli/commands.h"
#include "engine/evidence.h"
#include "engine/planet_lines.h"
#include "engine/text_list.h"

namespace cli {

namespace {

// Each name is resolved by BodyNamed as the list is walked, so order and any repeats carry over
// from ListItems into the result.
std::vector<velmora::Body> BodiesOf(std::string_view list) {
  std::vector<velmora::Body> bodies;
  for (const std::string_view name : velmora::ListItems(list)) bodies.push_back(velmora::BodyNamed(name));
  return bodies;
}

// The settings the options give, read before the file so that a mistyped one is said first.
velmora::EvidenceSettings SettingsOf(const Arguments& args) {
  // Only --rule is required. Any other value option that is absent leaves the member at the
  // default EvidenceSettings gives it, so a new optional setting needs a usable default there.
  velmora::EvidenceSettings settings;
  const std::optional<std::string_view> rule = args.Value("--rule");
  if (!rule) throw UsageError{"evidence needs --rule"};
  settings.rule = velmora::ReadPivotRule(*rule);
  if (const auto orb = args.Value("--orb")) settings.orb = velmora::ReadOrb(*orb);
  if (const auto angles = args.Value("--angles")) settings.angles = velmora::ReadAspects(*angles);
  if (const auto counts = args.Value("--counts")) settings.counts = velmora::ReadCounts(*counts);
  if (const auto tolerance = args.Value("--tolerance")) settings.tolerance = velmora::ReadTolerance(*tolerance);
  if (const auto pairs = args.Value("--pairs")) settings.pairs = velmora::ReadPairsAhead(*pairs);
  if (const auto unit = args.Value("--calendar")) settings.countUnit = velmora::ReadCountUnit(*unit);
  // This has to follow --calendar: that option assigns countUnit whole, so closures set earlier
  // would be overwritten. With --holidays alone, the closures join the default count unit.
  if (const auto path = args.Value("--holidays"))
    settings.countUnit.closures = velmora::ReadHolidayFileAt(std::string(*path), *path);
  if (const auto bodies = args.Value("--bodies")) settings.bodies = BodiesOf(*bodies);
  if (const auto orb = args.Value("--line-orb")) settings.lineOrbBillionths = velmora::ReadPriceUnits(*orb);
  settings.fan = args.Flag("--fan");
  settings.map = PriceMapOf(args);
  return settings;
}

}  // namespace

// Options that can be read on their own come first, then the history, then the options whose
// readers need the history. A usage error in the first group therefore costs no file read.
int Evidence(const Arguments& args) {
  velmora::EvidenceRequest request;
  request.settings = SettingsOf(args);
  if (const auto count = args.Value("--surrogates")) request.surrogates = velmora::ReadSurrogates(*count);
  if (const auto block = args.Value("--block")) request.block = velmora::ReadBlock(*block);
  if (const auto seed = args.Value("--seed")) request.seed = velmora::ReadSeed(*seed);
  if (const auto threads = args.Value("--threads")) request.threads = velmora::ReadThreads(*threads);
  const std::optional<std::string_view> relations = args.Value("--relations");
  const std::optional<std::string_view> unit = args.Value("--unit");
  // An explicit --relations list wins. Without it, --unit alone brings in everything in
  // kRelations, and with neither option the four relations named here are used, leaving out
  // Angles, which cannot be tested without a unit.
  request.settings.relations =
      relations ? velmora::ReadRelations(*relations)
      : unit    ? std::vector(velmora::kRelations.begin(), velmora::kRelations.end())
                : std::vector<velmora::Relation>{velmora::Relation::Price, velmora::Relation::Squaring,
                                                 velmora::Relation::Counts, velmora::Relation::Planets};
  const bool angles =
      std::ranges::find(request.settings.relations, velmora::Relation::Angles) != request.settings.relations.end();
  // Since the fallback without a unit omits Angles, this fires only when --relations asks for it
  // by name.
  if (angles && !unit) throw UsageError{"the angles relation needs --unit, the price unit a bar"};

  const velmora::PriceHistory history = HistoryOf(args);
  // The unit and the price per degree are read against the loaded history, so they cannot move up
  // into SettingsOf, which runs before the file is read.
  if (unit) request.settings.unit = velmora::ReadPriceUnit(history, *unit);
  if (const auto perDegree = args.Value("--per-degree"))
    request.settings.perDegree = velmora::ReadPricePerDegree(history, *perDegree);
  // The word "auto" takes the candidates from the history itself, and any other text is read as a
  // list of units. Without the option the request keeps its default candidates.
  if (const auto units = args.Value("--units"))
    request.candidates = *units == "auto" ? velmora::SuggestedUnits(history) : velmora::ReadUnits(history, *units);
  // The run and its table are complete before the first character is written, so an error thrown
  // by either prints no partial table.
  std::cout << velmora::EvidenceTableText(velmora::RunEvidence(history, request));
  return 0;
}

}  // namespace cli
