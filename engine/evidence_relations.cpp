/*
 * Decides which pairs of pivots count as hits for each relation, and reads the settings those
 * tests need from text. EvidenceContext first works out what depends on the bars' dates alone:
 * counts, moments, sky events and longitudes. TallyPivots then takes one history's pivots, drops
 * the unconfirmed, and tests each against the few before it, asking the context for counts,
 * numbers and planet hits. The context doesn't change after its constructor, so several threads
 * can tally with it at once. Prices stay whole grains and orbs whole billionths where lines are
 * tested, and become Real for the square and the planets.
 */
#include "engine/evidence_relations.h"

#include <algorithm>
#include <cmath>

#include "engine/error.h"
#include "engine/gann_fan.h"
#include "engine/planet_lines.h"
#include "engine/sampled_sky.h"
#include "engine/sky_events.h"
#include "engine/text_list.h"

namespace velmora {

namespace {

constexpr std::int64_t kBillion = 1'000'000'000;

// a x b into out, false where it passes 128 bits.
bool Times(__int128 a, __int128 b, __int128& out) { return !__builtin_mul_overflow(a, b, &out); }

// Whether the price at k stands within the orb of a line from j: with PU = u/v grains a
// bar and N/M the line's ratio, |M v (Pk - Pj) - s N u (bk - bj)| <= orb M u, everything
// scaled by a billion for the orb's decimals. A product past 128 bits is no hit: no line
// of a real market's prices comes near it.
bool OnLine(std::int64_t fromGrains, std::int64_t toGrains, std::int64_t bars, bool rising, FanRatio ratio,
            const PriceUnit& unit, std::int64_t orbBillionths) {
  // At 5/2 grains a bar, a 1x1 rising from 1000 over 10 bars to 1026 gives rise = 2 x 26 = 52 and
  // run = 5 x 10 = 50. They differ by 2 billion once scaled, and an orb of one unit reaches 5
  // billion: a hit, 1 grain off with 2.5 allowed.
  const __int128 u = unit.grainsPerBar.numerator, v = unit.grainsPerBar.denominator;
  __int128 rise = 0, run = 0, scaledRise = 0, scaledRun = 0, reach = 0;
  if (!Times(__int128{ratio.time} * v, __int128{toGrains} - fromGrains, rise) ||
      !Times(__int128{ratio.price} * u, bars, run) || !Times(rise, kBillion, scaledRise) ||
      !Times(run, kBillion, scaledRun) || !Times(__int128{ratio.time} * u, orbBillionths, reach))
    return false;
  // A falling line has the same run with its sign turned, so a price that dropped by the run lands
  // at 0.
  const __int128 off = scaledRise - (rising ? scaledRun : -scaledRun);
  return (off < 0 ? -off : off) <= reach;
}

// Whether an angle in [0, 360) lies within the orb of one of a set (each in [0, 360]),
// the short way round.
bool NearAnAngle(Real angle, const std::vector<Real>& set, Real orb) {
  for (const Real target : set) {
    const Real off = std::fabs(angle - target);
    // For 358 against 0 the difference is 358, the short way 2, so it hits with an orb of 5.
    if (std::min(off, 360 - off) <= orb) return true;
  }
  return false;
}

Real DegreesOf(ExactDegrees degrees) { return static_cast<Real>(degrees.billionths) / kBillion; }

}  // namespace

std::uint64_t ReadWholeNumber(std::string_view text, std::uint64_t least, std::uint64_t most, std::string_view what,
                              std::string_view unit) {
  std::uint64_t value = 0;
  // Nineteen digits stay below 2^64, so the sum below cannot wrap before the range is checked.
  bool ok = !text.empty() && text.size() <= 19;
  for (const char c : text) {
    // Signs, spaces and points all fail here, and once `ok` is false no later digit is added.
    // Leading zeros pass: "007" is 7.
    ok = ok && c >= '0' && c <= '9';
    if (ok) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // The text is cut to 40 characters in the message, so a long paste doesn't flood it.
  if (!ok || value < least || value > most)
    throw Error("'" + std::string(text.substr(0, 40)) + "' is not " + std::string(what) + ": it runs from " +
                std::to_string(least) + " to " + std::to_string(most) + std::string(unit));
  return value;
}

std::string_view RelationName(Relation relation) {
  switch (relation) {
    case Relation::Price:
      return "price";
    case Relation::Squaring:
      return "squaring";
    case Relation::Counts:
      return "counts";
    case Relation::Planets:
      return "planets";
    case Relation::Angles:
      return "angles";
  }
  return "";
}

std::vector<Relation> ReadRelations(std::string_view list) {
  std::vector<Relation> relations;
  for (const std::string_view name : ListItems(list)) {
    // Searches by RelationName, so the names accepted are exactly the names shown in the table. A
    // repeated name is refused; it would give a second row and enlarge the factor in Holm's
    // adjustment.
    const auto found = std::ranges::find(kRelations, name, RelationName);
    if (found == kRelations.end() || std::ranges::find(relations, *found) != relations.end())
      throw Error("'" + std::string(name.substr(0, 40)) +
                  "' is not a relation to test, or is named twice: price, squaring, counts, planets or angles");
    relations.push_back(*found);
  }
  return relations;
}

int ReadPairsAhead(std::string_view text) {
  return static_cast<int>(ReadWholeNumber(text, 1, 1000, "a number of pivots ahead"));
}
std::int64_t ReadTolerance(std::string_view text) {
  return static_cast<std::int64_t>(ReadWholeNumber(text, 0, 1000, "a tolerance", " days"));
}

// A count listed twice is accepted and changes nothing, since a pair hits at most once whatever
// number of counts it matches.
std::vector<std::int64_t> ReadCounts(std::string_view list) {
  std::vector<std::int64_t> counts;
  for (const std::string_view item : ListItems(list))
    counts.push_back(static_cast<std::int64_t>(ReadWholeNumber(item, 1, 100'000, "a count")));
  return counts;
}

CountUnit ReadCountUnit(std::string_view text) {
  CountUnit unit;
  // Text other than "bars" is left for TradingCalendarNamed to judge. The closures stay empty
  // here.
  if (text == "bars")
    unit.bars = true;
  else
    unit.calendar = TradingCalendarNamed(text);
  return unit;
}


EvidenceContext::EvidenceContext(const PriceHistory& history, const EvidenceSettings& settings, std::stop_token stop)
    : settings_(settings), grainsPerPoint_(history.GrainsPerPoint()) {
  if (settings.map) {
    // Two neighbouring values are enough to fix the map's start and step; NumberOf inverts them.
    // With a start of 100 and a step of 5, price 110 is number (110 - 100) / 5 + 1 = 3.
    mapStart_ = settings.map->PriceValue(1);
    mapStep_ = settings.map->PriceValue(2) - mapStart_;
  }
  const std::vector<Bar>& bars = history.bars;
  counts_.resize(bars.size());
  moments_.resize(bars.size());
  const TradingCalendar calendar(settings.countUnit.calendar, settings.countUnit.closures);
  // Only differences of counts are used, so their origin is free: the bar's index, its day number,
  // or a running sum of trading days from the first bar. The sum turns the count between any two
  // bars into one subtraction.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    moments_[i] = BarJulianDay(bars[i]);
    if (settings.countUnit.bars) {
      counts_[i] = static_cast<std::int64_t>(i);
    } else if (settings.countUnit.calendar == TradingCalendarKind::EveryDay) {
      counts_[i] = bars[i].day;
    } else {
      counts_[i] = i == 0 ? 0 : counts_[i - 1] + calendar.TradingDaysBetween(bars[i - 1].Day(), bars[i].Day());
    }
  }
  // Without the planets relation the events and longitudes stay empty, so PlanetHit is meant to be
  // called only when it was chosen. The check for no bars protects front() and back() below.
  if (std::ranges::find(settings.relations, Relation::Planets) == settings.relations.end() || bars.empty()) return;
  if (settings.bodies.empty()) throw Error("Choose at least one body");
  const double tolerance = static_cast<double>(settings.tolerance);
  // Reaches past both ends by the tolerance and a day, so that the first and last bars also find
  // events just outside the history.
  const double from = moments_.front() - tolerance - 1, to = moments_.back() + tolerance + 1;
  std::vector<double> aspects;
  for (const ExactDegrees& angle : settings.angles) {
    const double degrees = static_cast<double>(DegreesOf(angle));
    // The separation of two bodies is at most 180 degrees the short way, so 270 is searched for as
    // 90.
    aspects.push_back(std::min(degrees, 360 - degrees));
  }
  const SkyMoments moments = EventsAndIngresses(from, to, settings.bodies, aspects, stop);
  for (const SkyEvent& event : moments.events) events_.push_back(event.julianDay);
  for (const SkyEvent& ingress : moments.ingresses) events_.push_back(ingress.julianDay);
  // Aspects, stations and ingresses share one list, and PlanetHit's binary search needs it sorted.
  std::ranges::sort(events_);
  if (!settings.perDegree || stop.stop_requested()) return;
  const SampledSky sky(settings.bodies, from - 64, to + 64, false, stop);
  // One row per bar with the bodies in settings order; PlanetHit indexes it as bar x bodies + b. A
  // stop leaves the rows incomplete, so the caller must check for one before using the context.
  longitudes_.reserve(bars.size() * settings.bodies.size());
  for (const double moment : moments_) {
    if (stop.stop_requested()) return;
    for (const Body body : settings.bodies) longitudes_.push_back(sky.Longitude(body, moment));
  }
}

Real EvidenceContext::NumberOf(std::int64_t grains) const {
  const Real points = static_cast<Real>(grains) / static_cast<Real>(grainsPerPoint_);
  return settings_.map ? (points - mapStart_) / mapStep_ + 1 : points;
}

bool EvidenceContext::PlanetHit(std::size_t bar, std::int64_t grains) const {
  const double moment = moments_[bar], tolerance = static_cast<double>(settings_.tolerance);
  // The first event at or after the window's start decides alone: if it lies past the end, so do
  // all later ones. With moment 100, tolerance 1 and events 98, 100.5 and 103, it finds 100.5, a
  // hit.
  const auto event = std::ranges::lower_bound(events_, moment - tolerance);
  if (event != events_.end() && *event <= moment + tolerance) return true;
  if (!settings_.perDegree) return false;
  // Dividing by the ratio of grains a degree is done as multiplying by its denominator first: 4500
  // grains at 10 a degree are 450 degrees.
  const Real degrees = static_cast<Real>(grains) * static_cast<Real>(settings_.perDegree->denominator) /
                       static_cast<Real>(settings_.perDegree->numerator);
  const Real orb = DegreesOf(settings_.orb);
  const std::size_t bodies = settings_.bodies.size();
  for (std::size_t b = 0; b < bodies; ++b)
    if (std::fabs(std::remainder(degrees - longitudes_[bar * bodies + b], Real{360})) <= orb) return true;
  return false;
}

PivotTallies TallyPivots(const std::vector<Pivot>& found, const EvidenceContext& context,
                         const std::vector<PriceUnit>& candidates, bool keepDayCounts) {
  const EvidenceSettings& settings = context.Settings();
  // Filtered before pairing, so the K pivots ahead are counted among confirmed ones only.
  std::vector<Pivot> pivots;
  pivots.reserve(found.size());
  for (const Pivot& pivot : found)
    if (pivot.confirmed) pivots.push_back(pivot);
  // Each pivot's root on the square (-1 below 0) and the cell of its number (halves up; 0
  // where it lies off the square).
  std::vector<Real> roots;
  std::vector<std::uint64_t> cells;
  for (const Pivot& pivot : pivots) {
    const Real number = context.NumberOf(pivot.grains);
    roots.push_back(number >= 0 ? std::sqrt(number) : Real{-1});
    // The bound is tested before the cast, because converting a floating point value beyond the
    // integer's range is undefined.
    const Real cell = std::floor(number + Real{0.5});
    cells.push_back(cell >= 1 && cell < Real{4e18} ? static_cast<std::uint64_t>(cell) : 0);
  }
  std::vector<Real> angles;
  for (const ExactDegrees& angle : settings.angles) angles.push_back(DegreesOf(angle));
  const Real orb = DegreesOf(settings.orb);
  const std::vector<FanRatio> lines =
      settings.fan ? std::vector<FanRatio>(kFanRatios.begin(), kFanRatios.end()) : std::vector<FanRatio>{{1, 1}};
  const auto onAnyLine = [&](const Pivot& j, const Pivot& k, const PriceUnit& unit) {
    const auto bars = static_cast<std::int64_t>(k.bar) - static_cast<std::int64_t>(j.bar);
    return std::ranges::any_of(lines, [&](FanRatio ratio) {
      // The line's direction comes from the earlier pivot alone: up from a low, down from a high.
      return OnLine(j.grains, k.grains, bars, !j.high, ratio, unit, settings.lineOrbBillionths);
    });
  };
  const auto countHit = [&](std::int64_t count) {
    return std::ranges::any_of(settings.counts,
                               [&](std::int64_t c) { return std::abs(count - c) <= settings.tolerance; });
  };

  PivotTallies tallies;
  // Sized even when no pivot is found, so that the code weighing the tallies can index each
  // relation and candidate.
  tallies.relations.resize(settings.relations.size());
  tallies.units.resize(candidates.size());
  for (std::size_t k = 0; k < pivots.size(); ++k) {
    for (std::size_t r = 0; r < settings.relations.size(); ++r)
      if (settings.relations[r] == Relation::Planets) {
        ++tallies.relations[r].pairs;
        tallies.relations[r].hits += context.PlanetHit(pivots[k].bar, pivots[k].grains);
      }
    // Compared before subtracting, since an unsigned difference below 0 would wrap. With K = 8,
    // pivot 10 pairs with 2 to 9, and pivot 3 with 0 to 2.
    const std::size_t first = k > static_cast<std::size_t>(settings.pairs) ? k - settings.pairs : 0;
    for (std::size_t j = first; j < k; ++j) {
      const std::int64_t count = context.CountAt(pivots[k].bar) - context.CountAt(pivots[j].bar);
      // Kept for each pair, even those a relation below leaves out.
      if (keepDayCounts) tallies.dayCounts.push_back(count);
      const bool onSquare = roots[j] >= 0 && roots[k] >= 0;
      Real angle = 0;
      if (onSquare) {
        // fmod keeps the sign, so a fall needs the turn added: from 25 to 16 the roots differ by
        // -1, giving -180 and then 180.
        angle = std::fmod(180 * (roots[k] - roots[j]), Real{360});
        if (angle < 0) angle += 360;
        // Filled whether or not the price relation is chosen. The cap at 35 catches a tiny
        // negative angle that rounds to exactly 360 once the turn is added.
        ++tallies.rose[std::min<std::size_t>(35, static_cast<std::size_t>(angle / 10))];
      }
      for (std::size_t r = 0; r < settings.relations.size(); ++r) {
        RelationTally& tally = tallies.relations[r];
        switch (settings.relations[r]) {
          case Relation::Price:
            if (!onSquare) break;
            ++tally.pairs;
            tally.hits += NearAnAngle(angle, angles, orb);
            break;
          case Relation::Squaring:
            // Pivots of the same day can be 0 days apart, and a number off the square has no cell.
            // Such a pair is left out of the pairs as well, so it doesn't lower the rate.
            if (count < 1 || cells[j] == 0) break;
            ++tally.pairs;
            tally.hits += AspectOfCount(settings.angles, settings.orb, cells[j], count) != nullptr;
            break;
          case Relation::Counts:
            ++tally.pairs;
            tally.hits += countHit(count);
            break;
          case Relation::Angles:
            ++tally.pairs;
            // The unit must be set here; RunEvidence refuses the angles relation without one.
            tally.hits += onAnyLine(pivots[j], pivots[k], *settings.unit);
            break;
          case Relation::Planets:
            break;
        }
      }
      for (std::size_t u = 0; u < candidates.size(); ++u) {
        // Candidates are tested on the same pairs as the relations, whether or not the angles
        // relation is chosen, so each has the same number of pairs.
        ++tallies.units[u].pairs;
        tallies.units[u].hits += onAnyLine(pivots[j], pivots[k], candidates[u]);
      }
    }
  }
  return tallies;
}

}  // namespace velmora
