/*
 * Measures how often a market's pivots satisfy each relation, does the same on shuffled copies of
 * that market, and turns the two into rows of a table. RunEvidence drives it: it checks the
 * request, tallies the real pivots, has ParallelFor fill one slot of `chance` per surrogate, and
 * weighs the slots only once no stop and no overflow is found. The workers read the history,
 * request and context in common, and write only to their own slots and the atomic counter. Weighed
 * builds a row from an observed tally and the surrogates' tallies, and the row then goes out as
 * text.
 */
#include "engine/evidence.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numeric>

#include "engine/error.h"
#include "engine/parallel_for.h"
#include "engine/surrogate_history.h"
#include "engine/text_list.h"

namespace velmora {

namespace {

// The value at a share of sorted values, by nearest rank: the ceil(share x n)-th, the first at least.
double NearestRank(const std::vector<double>& sorted, double share) {
  // `sorted` must not be empty. With 10 values, a share of 0.025 gives ceil(0.25) = 1, the first
  // value, and 0.975 gives ceil(9.75) = 10, the last.
  const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(at, 1) - 1];
}

double RateOf(const RelationTally& tally) {
  return tally.pairs == 0 ? 0.0 : static_cast<double>(tally.hits) / static_cast<double>(tally.pairs);
}

// a's rate at or above b's, exactly; no pairs is a rate of 0.
bool AtOrAbove(const RelationTally& a, const RelationTally& b) {
  // Cross-multiplied in 128 bits instead of dividing, so that equal rates compare as equal: 1/3
  // against 2/6 is 6 >= 6. A tally without pairs becomes 0/1.
  return static_cast<__int128>(a.hits) * std::max<std::int64_t>(b.pairs, 1) >=
         static_cast<__int128>(b.hits) * std::max<std::int64_t>(a.pairs, 1);
}

// The row of an observed tally against the surrogates' tallies of the same relation.
RelationResult Weighed(std::string name, const RelationTally& observed, const std::vector<RelationTally>& chance) {
  // `chance` needs at least one tally, since the mean divides by its size and NearestRank reads
  // its first element.
  RelationResult row;
  row.name = std::move(name);
  row.observed = observed;
  row.rate = RateOf(observed);
  std::vector<double> rates;
  rates.reserve(chance.size());
  std::int64_t atOrAbove = 0;
  double sum = 0;
  for (const RelationTally& tally : chance) {
    rates.push_back(RateOf(tally));
    sum += rates.back();
    // A tie counts against the observed rate, which keeps the p-value on the cautious side.
    atOrAbove += AtOrAbove(tally, observed);
  }
  std::ranges::sort(rates);
  row.expected = sum / static_cast<double>(rates.size());
  row.low = NearestRank(rates, 0.025);
  row.high = NearestRank(rates, 0.975);
  // Left empty when no surrogate had a hit, as the division would have no finite result; the table
  // then shows "-".
  if (row.expected > 0) row.ratio = row.rate / row.expected;
  // The market itself counts as one of the draws, so p is never 0: with 999 surrogates and 9 at or
  // above, p = 10 / 1000 = 0.01.
  row.p = static_cast<double>(1 + atOrAbove) / static_cast<double>(1 + chance.size());
  return row;
}

// The best candidate's tally of a history: the highest rate, the first on a tie.
std::size_t BestOf(const std::vector<RelationTally>& units) {
  // Only a strictly higher rate replaces the best so far. An empty list also returns 0, so callers
  // index with the result only when there are candidates.
  std::size_t best = 0;
  for (std::size_t u = 1; u < units.size(); ++u)
    if (!AtOrAbove(units[best], units[u])) best = u;
  return best;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  // to_chars ignores the locale, so the decimal point is a "." on any system.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  return {text, end};
}

}  // namespace

int ReadSurrogates(std::string_view text) {
  return static_cast<int>(ReadWholeNumber(text, 1, 100'000, "a number of surrogates"));
}
int ReadBlock(std::string_view text) {
  return static_cast<int>(ReadWholeNumber(text, 1, kLongestBlock, "a block length in bars"));
}
std::uint64_t ReadSeed(std::string_view text) {
  // The largest number of 19 digits, the longest text ReadWholeNumber takes; it still fits 64
  // bits.
  return ReadWholeNumber(text, 0, 9'999'999'999'999'999'999ULL, "a seed");
}
unsigned ReadThreads(std::string_view text) {
  return static_cast<unsigned>(ReadWholeNumber(text, 1, 256, "a number of threads"));
}

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
  // Sorts places rather than values, so that each adjusted p-value can be written back where its
  // p-value came from.
  std::vector<std::size_t> order(p.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return p[i]; });
  std::vector<double> adjusted(p.size());
  double running = 0;
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    // For {0.01, 0.04, 0.03} the steps are 3 x 0.01 = 0.03, 2 x 0.03 = 0.06 and 1 x 0.04 = 0.04;
    // the running maximum lifts the last to 0.06, so a larger p never ends below a smaller one.
    running = std::max(running, std::min(1.0, static_cast<double>(order.size() - rank) * p[order[rank]]));
    adjusted[order[rank]] = running;
  }
  return adjusted;
}

std::vector<PriceUnit> SuggestedUnits(const PriceHistory& history) {
  const std::vector<Bar>& bars = history.bars;
  __int128 moved = 0;
  for (std::size_t i = 1; i < bars.size(); ++i) moved += std::abs(bars[i].Close() - bars[i - 1].Close());
  // With fewer than two bars there is no change to average, and one grain stands in.
  const double meanGrains = bars.size() > 1 ? static_cast<double>(moved) / static_cast<double>(bars.size() - 1) : 1;
  // At least one grain, so that the logarithm below stays finite when the closes never move.
  const double points = std::max(meanGrains, 1.0) / static_cast<double>(history.GrainsPerPoint());
  // A mean of 30 grains at 100 grains a point is 0.3 points: log10 is about -0.52, the decade -1,
  // and the units run from 0.01 to 5 points.
  const int decade = static_cast<int>(std::floor(std::log10(points)));
  std::vector<PriceUnit> units;
  for (int power = decade - 1; power <= decade + 1; ++power) {
    for (const auto& [numerator, denominator] : {std::pair{1, 1}, {2, 1}, {5, 2}, {5, 1}}) {
      __int128 top = __int128{numerator} * history.GrainsPerPoint(), bottom = denominator;
      // The power of ten goes into the numerator or the denominator, which keeps the unit an exact
      // ratio.
      for (int p = 0; p < std::abs(power); ++p) (power > 0 ? top : bottom) *= 10;
      // Units finer than one grain a bar are dropped, so a small mean change can give fewer than
      // twelve.
      if (top >= bottom) units.push_back({Reduced({top, bottom})});
    }
  }
  return units;
}

std::vector<PriceUnit> ReadUnits(const PriceHistory& history, std::string_view list) {
  std::vector<PriceUnit> units;
  for (const std::string_view unit : ListItems(list)) units.push_back(ReadPriceUnit(history, unit));
  return units;
}

EvidenceResult RunEvidence(const PriceHistory& history, const EvidenceRequest& request, std::stop_token stop,
                           std::atomic<int>* done) {
  const EvidenceSettings& settings = request.settings;
  if (settings.relations.empty() && request.candidates.empty()) throw Error("Choose at least one relation to test");
  if (std::ranges::find(settings.relations, Relation::Angles) != settings.relations.end() && !settings.unit)
    throw Error("The angles relation needs a price unit");
  if (request.surrogates < 1) throw Error("The test needs at least one surrogate");
  CheckSurrogateSource(history);
  const std::vector<Pivot> pivots = FindPivots(history, settings.rule);
  const auto confirmed = std::ranges::count_if(pivots, &Pivot::confirmed);
  if (confirmed < 3)
    throw Error("The rule " + PivotRuleText(settings.rule) + " finds " + std::to_string(confirmed) +
                (confirmed == 1 ? " pivot" : " pivots") + " in the price history: the test needs at least 3");
  // Built from the real history and reused for each surrogate, whose bars keep the same places and
  // dates.
  const EvidenceContext context(history, settings, stop);
  EvidenceResult result;
  // A stop can leave the context's events or longitudes incomplete, so nothing may be tallied from
  // it.
  if (stop.stop_requested()) {
    result.stopped = true;
    return result;
  }
  const PivotTallies observed = TallyPivots(pivots, context, request.candidates, true);

  const auto count = static_cast<std::size_t>(request.surrogates);
  std::vector<PivotTallies> chance(count);
  // A char each, not vector<bool>: packed bits share bytes, and threads setting neighbouring ones
  // would race.
  std::vector<char> overflowed(count, 0);
  ParallelFor(
      count,
      [&](std::size_t i) {
        // The stream depends on the seed and i alone, so it doesn't matter which thread takes
        // which surrogate.
        RandomStream random(request.seed, i);
        PriceHistory surrogate;
        surrogate.ticks = history.ticks;
        surrogate.decimals = history.decimals;
        if (!MakeSurrogate(history, request.block, random, surrogate)) {
          overflowed[i] = 1;
          return;
        }
        chance[i] = TallyPivots(FindPivots(surrogate, settings.rule), context, request.candidates, false);
        // Relaxed is enough, as the counter only feeds a progress display and no result is read on
        // the strength of it.
        if (done) done->fetch_add(1, std::memory_order_relaxed);
      },
      stop, request.threads);
  // Must come before the weighing: after a stop some slots of `chance` may be unfilled, and their
  // empty vectors can't be indexed.
  if (stop.stop_requested()) {
    result.stopped = true;
    return result;
  }
  // Reports the lowest flagged surrogate, counted from 1, whichever thread met its overflow first.
  if (const auto first = std::ranges::find(overflowed, 1); first != overflowed.end())
    throw Error("Surrogate " + std::to_string(first - overflowed.begin() + 1) +
                " of the price history passed 18 digits of price: try a shorter block or fewer surrogates");
  result.surrogates = request.surrogates;

  // Gathers one relation's or one unit's tally from each surrogate, in surrogate order, as the
  // list Weighed expects.
  const auto tallyOf = [&](auto pick) {
    std::vector<RelationTally> tallies;
    tallies.reserve(count);
    for (const PivotTallies& surrogate : chance) tallies.push_back(pick(surrogate));
    return tallies;
  };
  for (std::size_t r = 0; r < settings.relations.size(); ++r)
    result.relations.push_back(Weighed(std::string(RelationName(settings.relations[r])), observed.relations[r],
                                       tallyOf([&](const PivotTallies& t) { return t.relations[r]; })));
  std::vector<double> p;
  for (const RelationResult& row : result.relations) p.push_back(row.p);
  // Only the relations are adjusted together; the rows of candidate units keep an empty pHolm.
  const std::vector<double> adjusted = HolmAdjusted(p);
  for (std::size_t r = 0; r < adjusted.size(); ++r) result.relations[r].pHolm = adjusted[r];
  if (!request.candidates.empty()) {
    for (std::size_t u = 0; u < request.candidates.size(); ++u)
      result.units.push_back(Weighed("angles:" + PriceUnitText(history, request.candidates[u]), observed.units[u],
                                     tallyOf([&](const PivotTallies& t) { return t.units[u]; })));
    // The best observed against each surrogate's own best over the same candidates.
    const std::size_t best = BestOf(observed.units);
    result.bestUnit = best;
    // Picking the best of several units raises its rate even by chance. Letting each surrogate
    // pick its own best gives the comparison the same advantage.
    result.units.push_back(Weighed("best:" + PriceUnitText(history, request.candidates[best]), observed.units[best],
                                   tallyOf([&](const PivotTallies& t) { return t.units[BestOf(t.units)]; })));
  }

  // The rose holds counts while its band holds shares, so a bin must be divided by the rose's
  // total before the two are compared.
  result.rose = observed.rose;
  result.dayCounts = observed.dayCounts;
  // Each surrogate's pairs on the square, the rose's whole.
  std::vector<std::int64_t> rosePairs;
  for (const PivotTallies& surrogate : chance)
    rosePairs.push_back(std::accumulate(surrogate.rose.begin(), surrogate.rose.end(), std::int64_t{0}));
  for (std::size_t bin = 0; bin < result.rose.size(); ++bin) {
    std::vector<double> shares;
    shares.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
      shares.push_back(rosePairs[i] == 0 ? 0.0
                                         : static_cast<double>(chance[i].rose[bin]) / static_cast<double>(rosePairs[i]));
    // NearestRank expects ascending values. Each bin is sorted alone, so the band's edges in two
    // bins may come from different surrogates.
    std::ranges::sort(shares);
    result.roseLow[bin] = NearestRank(shares, 0.025);
    result.roseHigh[bin] = NearestRank(shares, 0.975);
  }
  return result;
}

std::array<std::string, 10> EvidenceRowTexts(const RelationResult& row) {
  // The order must match kEvidenceColumns, which EvidenceTableText prints as the header.
  return {row.name,
          std::to_string(row.observed.pairs),
          std::to_string(row.observed.hits),
          Fixed(row.rate, 4),
          Fixed(row.expected, 4),
          Fixed(row.low, 4),
          Fixed(row.high, 4),
          row.ratio ? Fixed(*row.ratio, 2) : "-",
          Fixed(row.p, 4),
          row.pHolm ? Fixed(*row.pHolm, 4) : "-"};
}

std::string EvidenceTableText(const EvidenceResult& result) {
  std::string text;
  const auto line = [&](const auto& cells) {
    // A tab follows each cell but the last, which ends the line.
    for (std::size_t i = 0; i < cells.size(); ++i) (text += cells[i]) += i + 1 < cells.size() ? '\t' : '\n';
  };
  line(kEvidenceColumns);
  for (const RelationResult& row : result.relations) line(EvidenceRowTexts(row));
  for (const RelationResult& row : result.units) line(EvidenceRowTexts(row));
  return text;
}

}  // namespace velmora
