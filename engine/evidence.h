#pragma once
// Evidence of whether a market respects the square: each relation's hits among the pivots
// of the market (engine/evidence_relations.h) held against the same relation in
// surrogates of the market (engine/surrogate_history.h), found by the same pivot rule.
// For each relation: the observed rate (hits / pairs), the surrogates' mean rate (what
// chance gives) with their 2.5% and 97.5% rates (nearest rank), the ratio of observed to
// expected, the p-value (1 + surrogates at or above the observed rate) / (1 + surrogates),
// and that p-value adjusted by Holm's method across the run's relations. Surrogate i
// draws from its own stream of the seed and i, so that a run gives the same numbers on any
// number of threads.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evidence_relations.h"

namespace velmora {

struct EvidenceRequest {
  EvidenceSettings settings;
  std::vector<PriceUnit> candidates;  // price units to weigh the angle lines at
  int surrogates = 1000;
  int block = 20;
  std::uint64_t seed = 1;
  unsigned threads = 0;  // 0: every core
};

// The limits as typed: 1 to 100,000 surrogates, a block of 1 to 100,000 bars, a seed of
// up to 19 digits, 1 to 256 threads; anything else raises an Error naming the text.
int ReadSurrogates(std::string_view text);
int ReadBlock(std::string_view text);
std::uint64_t ReadSeed(std::string_view text);
unsigned ReadThreads(std::string_view text);

// Holm's step-down adjustment of p-values tested together: the i-th smallest times the
// number not smaller, never below the one before, at most 1. {0.01, 0.04, 0.03} ->
// {0.03, 0.06, 0.06}.
std::vector<double> HolmAdjusted(const std::vector<double>& p);

// The price units 1, 2, 2.5 and 5 times the powers of ten from a tenth of the mean change
// of the close from bar to bar up to ten times it (twelve units), a grain the least.
std::vector<PriceUnit> SuggestedUnits(const PriceHistory& history);
// Units typed as a comma-separated list in the history's notation.
std::vector<PriceUnit> ReadUnits(const PriceHistory& history, std::string_view list);

struct RelationResult {
  std::string name;  // "price"; "angles:0.25" for a candidate unit; "best:0.25"
  RelationTally observed;
  double rate = 0;  // hits / pairs (0 without pairs)
  double expected = 0, low = 0, high = 0;
  std::optional<double> ratio;  // none where chance gives no hit
  double p = 1;
  std::optional<double> pHolm;  // for the run's relations
};

struct EvidenceResult {
  std::vector<RelationResult> relations;  // in the request's order
  std::vector<RelationResult> units;      // each candidate, then the best
  std::optional<std::size_t> bestUnit;    // the best candidate's place among the request's
  // The price relation's angles between pairs, 36 bins of 10 degrees: the market's counts,
  // and the band of the surrogates' shares of their pairs (2.5% to 97.5%) in each bin.
  AngleRose rose{};
  std::array<double, 36> roseLow{}, roseHigh{};
  std::vector<std::int64_t> dayCounts;  // each pair's count of the market
  int surrogates = 0;                   // made; fewer only where stopped
  bool stopped = false;
};

// The run. Raises an Error before any work where the history cannot be shuffled, the rule
// finds fewer than 3 confirmed pivots, a relation lacks what it needs, or a setting is one
// the history cannot serve. A stop requested ends it within moments (stopped, its numbers
// not to be shown); `done` counts the surrogates finished, for a progress bar.
EvidenceResult RunEvidence(const PriceHistory& history, const EvidenceRequest& request, std::stop_token stop = {},
                           std::atomic<int>* done = nullptr);

// The header "relation<TAB>pairs<TAB>hits<TAB>rate<TAB>expected<TAB>low<TAB>high<TAB>ratio
// <TAB>p<TAB>p_holm" and a row for each relation, then each candidate unit and the best;
// rates to 4 decimals, the ratio to 2, "-" for what there is none of.
std::string EvidenceTableText(const EvidenceResult& result);
inline constexpr std::array<std::string_view, 10> kEvidenceColumns = {
    "relation", "pairs", "hits", "rate", "expected", "low", "high", "ratio", "p", "p_holm"};
std::array<std::string, 10> EvidenceRowTexts(const RelationResult& row);

}  // namespace velmora
