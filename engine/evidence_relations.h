#pragma once
// The relations between a market's pivots that Gann's methods claim, each counted as hits
// among pairs of pivots, so that a market can be held against the same market shuffled
// (engine/evidence.h). A pair is pivots j and k with j earlier and k one of the next K
// confirmed pivots after j; only earlier pivots are ever used for a later one.
// - price     the angle between the two prices on the square, 180 (sqrt n_k - sqrt n_j)
//             mod 360, n a price in points or its number on a price map: a hit within the
//             orb of an angle of the set. A pair with a number below 0 is not counted.
// - squaring  the count d >= 1 from j to k (calendar days, trading days or bars): a hit
//             where d's cell stands within the orb of an angle of the set to the cell of
//             j's price (its number, halves up), exactly as squaring price with time does.
// - counts    d within the tolerance of a count of the set.
// - planets   one pivot at a time (the pairs column counts pivots): a hit where its moment
//             lies within the tolerance (in days) of a station, an ingress or an exact
//             aspect (the set's angles) of the bodies, or, with a price per degree, where
//             its price in degrees ((price / per degree) mod 360) stands within the orb of
//             a body's longitude then.
// - angles    k's price within the line orb (in price units) of the 1x1 from j at the
//             price unit (or of every line of a fan): rising from a low, falling from a
//             high, over the bars between them.
// A daily bar's moment is 0h UT of its day; a bar of a time, that time taken as UT.

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ephemeris.h"
#include "engine/pivots.h"
#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/price_unit.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"

namespace velmora {

enum class Relation { Price, Squaring, Counts, Planets, Angles };
inline constexpr std::array kRelations = {Relation::Price, Relation::Squaring, Relation::Counts, Relation::Planets,
                                          Relation::Angles};
// "price", "squaring", "counts", "planets", "angles".
std::string_view RelationName(Relation relation);
// A comma-separated list of relation names, each once; anything else raises an Error
// naming the text and the relations there are.
std::vector<Relation> ReadRelations(std::string_view list);

// What the counts of the squaring and counts relations are counted in.
struct CountUnit {
  bool bars = false;  // bars, else days of the calendar
  TradingCalendarKind calendar = TradingCalendarKind::EveryDay;
  std::vector<std::chrono::sys_days> closures;
};

struct EvidenceSettings {
  PivotRule rule;
  std::vector<Relation> relations;
  int pairs = 8;                    // K
  ExactDegrees orb{5'000'000'000};  // price, squaring and the planets' price lines
  std::vector<ExactDegrees> angles{{0}, {90'000'000'000}, {180'000'000'000}, {270'000'000'000}};
  std::vector<std::int64_t> counts{30, 45, 60, 90, 120, 144, 180, 270, 360};
  std::int64_t tolerance = 1;  // days (or bars) for counts; days for planets
  CountUnit countUnit;
  std::optional<PriceMap> map;  // the prices' numbers; the prices in points without
  std::vector<Body> bodies{Body::Sun, Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn};
  std::optional<ExactRatio> perDegree;             // grains a degree, for the planets' price lines
  std::optional<PriceUnit> unit;                   // the angle lines'
  std::int64_t lineOrbBillionths = 1'000'000'000;  // price units, as ReadPriceUnits reads them
  bool fan = false;                                // every line of a fan, not the 1x1 alone
};

// A whole number of at most 19 digits from least to most; anything else raises "'TEXT' is
// not WHAT: it runs from LEAST to MOST" and the unit.
std::uint64_t ReadWholeNumber(std::string_view text, std::uint64_t least, std::uint64_t most, std::string_view what,
                              std::string_view unit = "");
// The limits as typed: K from 1 to 1000, a tolerance of 0 to 1000 days, counts of 1 to
// 100,000; anything else raises an Error naming the text.
int ReadPairsAhead(std::string_view text);
std::int64_t ReadTolerance(std::string_view text);
std::vector<std::int64_t> ReadCounts(std::string_view list);
// "bars", or a calendar's name as tradingdays reads it.
CountUnit ReadCountUnit(std::string_view text);

// What the relations read of a history's bars that does not change when its prices are
// shuffled (the dates stay): each bar's place in the count unit, its moment, the sky's
// events, the bodies' longitudes. Built once for a run and read by every thread.
class EvidenceContext {
 public:
  // Raises an Error for a setting the history cannot serve (a calendar before its first
  // year, dates the bodies' theories do not reach). A stop requested ends the sky's search
  // within moments, its events unfinished.
  EvidenceContext(const PriceHistory& history, const EvidenceSettings& settings, std::stop_token stop = {});

  const EvidenceSettings& Settings() const { return settings_; }
  std::int64_t CountAt(std::size_t bar) const { return counts_[bar]; }
  // The pivot price's number for the price and squaring relations.
  Real NumberOf(std::int64_t grains) const;
  // Whether an event of the sky lies within the tolerance of the bar's moment, or (with
  // a price per degree) a body's longitude within the orb of the price's degrees.
  bool PlanetHit(std::size_t bar, std::int64_t grains) const;

 private:
  EvidenceSettings settings_;
  std::int64_t grainsPerPoint_ = 1;
  Real mapStart_ = 0, mapStep_ = 1;
  std::vector<std::int64_t> counts_;
  std::vector<double> moments_;     // by bar, Julian Days UT
  std::vector<double> events_;      // sorted
  std::vector<double> longitudes_;  // by bar, then body (with a price per degree)
};

// A relation's pairs and hits over one history's pivots.
struct RelationTally {
  std::int64_t pairs = 0, hits = 0;
};

// The angles of the price relation's pairs in 36 bins of 10 degrees.
using AngleRose = std::array<std::int64_t, 36>;

struct PivotTallies {
  std::vector<RelationTally> relations;  // in the settings' order
  std::vector<RelationTally> units;      // the angle lines at each candidate unit
  AngleRose rose{};
  std::vector<std::int64_t> dayCounts;  // each pair's count, when asked for
};

// The relations counted over the confirmed ones of a history's pivots, and the angle lines
// at each of the candidate units.
PivotTallies TallyPivots(const std::vector<Pivot>& pivots, const EvidenceContext& context,
                         const std::vector<PriceUnit>& candidates, bool keepDayCounts);

}  // namespace velmora
