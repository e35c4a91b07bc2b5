/*
 * Rebuilds an evidence run in plain loops: it finds the pivots of a price history, counts how
 * often pairs of them satisfy each relation, and sets those rates against price series shuffled
 * from the same history. FloorEvidence copies the settings into one Plain that the threads only
 * read, then calls TallyOf once on the real highs and lows and once per surrogate. The threads
 * must be joined before the table is made, because the expected rate, the range and p need every
 * surrogate's tallies. Holm's correction comes last, since it needs every relation's p.
 */
#include "evidence_floor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/sky_events.h"
#include "engine/trading_calendar.h"

namespace {

using velmora::Relation;

// Each xor-shift and odd multiplication can be undone, so two different inputs never give the same
// output.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// Step added to the generator's state before each draw; it also spreads the surrogate numbers
// apart when their states are seeded.
constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

struct Pivot {
  std::size_t bar;
  bool high;
  std::int64_t price;
};

// Hits never exceed pairs: a pair adds one hit at the most, however many targets it meets.
struct Tally {
  std::int64_t pairs = 0, hits = 0;
};

// The settings and the bars' calendar, fixed before the threads start. Angles and orb are held
// twice: as long doubles for the price relation, and as billionths of a degree for the exact
// arithmetic of Squares.
struct Plain {
  std::vector<std::int32_t> days;
  std::vector<double> moments;
  std::vector<double> events;
  std::vector<long double> angles;
  std::vector<std::int64_t> aspectBillionths;
  std::vector<std::int64_t> counts;
  long double orb;
  std::int64_t orbBillionths, tolerance, unitTop, unitBottom, lineOrb;
  int pairs, left, right;
  std::vector<Relation> relations;
};

// The angle of a cell as 45 step / ring: its ring k with (2k-1)^2 < n <= (2k+1)^2.
void RingStep(std::uint64_t n, std::int64_t& ring, std::int64_t& step) {
  // Cell 1 would get ring 0, which Squares would then multiply into its scale, so it is given ring
  // 1 and angle 0.
  if (n <= 1) {
    ring = 1, step = 0;
    return;
  }
  // The floating root may land one off for a large n, so the two loops move it to the exact whole
  // root of n - 1.
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n - 1)));
  while (root * root > n - 1) --root;
  while ((root + 1) * (root + 1) <= n - 1) ++root;
  ring = static_cast<std::int64_t>((root + 1) / 2);
  // Cell 9 has root 2, ring 1 and step 9 - 1 - 1 = 7, or 315 degrees; cell 10 has root 3, ring 2
  // and step 10 - 9 - 2 = -1, or -22.5 degrees.
  step = static_cast<std::int64_t>(n) - (2 * ring - 1) * (2 * ring - 1) - ring;
}

// Tests whether the count's angle less the cell's lies within the orb of an aspect. Everything is
// multiplied by both rings and a billion, so the comparison is exact, with no division.
bool Squares(const Plain& plain, std::uint64_t cell, std::int64_t count) {
  std::int64_t pr, ps, cr, cs;
  RingStep(cell, pr, ps);
  RingStep(static_cast<std::uint64_t>(count), cr, cs);
  if (cell <= 1) ps = 0;
  const __int128 scale = static_cast<__int128>(pr) * cr, circle = 360 * scale * 1'000'000'000;
  // Cell 9 against count 10: scale is 2 and apart is -45 - 630 = -675 billion, which one circle of
  // 720 billion brings to 45 billion, or 22.5 degrees.
  __int128 apart = (static_cast<__int128>(45) * cs * pr - static_cast<__int128>(45) * ps * cr) * 1'000'000'000;
  while (apart < 0) apart += circle;
  while (apart >= circle) apart -= circle;
  for (const std::int64_t aspect : plain.aspectBillionths) {
    __int128 off = apart - aspect * scale;
    while (off < 0) off += circle;
    while (off >= circle) off -= circle;
    if (std::min(off, circle - off) <= plain.orbBillionths * scale) return true;
  }
  return false;
}

std::vector<Tally> TallyOf(const Plain& plain, const std::vector<std::int64_t>& high,
                           const std::vector<std::int64_t>& low) {
  std::vector<Pivot> pivots;
  const std::size_t n = high.size();
  // A pivot needs all its bars on both sides, so the first left and the last right bars are never
  // tested. Earlier bars must be strictly beaten and later ones only equalled, so of two equal
  // tops within reach the first is taken.
  for (std::size_t i = static_cast<std::size_t>(plain.left); i + static_cast<std::size_t>(plain.right) < n; ++i) {
    bool isHigh = true, isLow = true;
    for (std::size_t j = i - static_cast<std::size_t>(plain.left); j < i; ++j)
      isHigh = isHigh && high[i] > high[j], isLow = isLow && low[i] < low[j];
    for (std::size_t j = i + 1; j <= i + static_cast<std::size_t>(plain.right); ++j)
      isHigh = isHigh && high[i] >= high[j], isLow = isLow && low[i] <= low[j];
    if (isHigh) pivots.push_back({i, true, high[i]});
    if (isLow) pivots.push_back({i, false, low[i]});
  }
  std::vector<Tally> tallies(plain.relations.size());
  for (std::size_t k = 0; k < pivots.size(); ++k) {
    const long double numberK = static_cast<long double>(pivots[k].price) / 100;
    // With pairs at 3, pivot 10 meets pivots 7, 8 and 9, then itself; the last turn serves the
    // planets alone.
    for (std::size_t j = k > static_cast<std::size_t>(plain.pairs) ? k - plain.pairs : 0; j <= k; ++j) {
      const long double numberJ = static_cast<long double>(pivots[j].price) / 100;
      const std::int64_t count = plain.days[pivots[k].bar] - plain.days[pivots[j].bar];
      for (std::size_t r = 0; r < plain.relations.size(); ++r) {
        Tally& tally = tallies[r];
        const Relation relation = plain.relations[r];
        if (relation == Relation::Planets) {
          // Planets concern one pivot and not two, so each pivot is counted once, when j reaches
          // k.
          if (j != k) continue;
          const double moment = plain.moments[pivots[k].bar];
          // The first event not before the window's start decides: if it lies past the window's
          // end, no event is inside. This needs the events sorted.
          const auto event =
              std::lower_bound(plain.events.begin(), plain.events.end(), moment - static_cast<double>(plain.tolerance));
          ++tally.pairs;
          tally.hits += event != plain.events.end() && *event <= moment + static_cast<double>(plain.tolerance);
          continue;
        }
        if (j == k) continue;
        if (relation == Relation::Price) {
          // A root that grows by 2 makes a full turn: from 100 to 121 the roots go from 10 to 11,
          // which is 180 degrees. fmod keeps the sign, hence the 360 added to a negative angle.
          long double angle = std::fmod(180 * (std::sqrt(numberK) - std::sqrt(numberJ)), 360.0L);
          if (angle < 0) angle += 360;
          ++tally.pairs;
          for (const long double target : plain.angles) {
            // The shorter way round counts, so 359 degrees is 1 away from a target of 0.
            const long double off = std::fabs(angle - target);
            if (std::min(off, 360 - off) <= plain.orb) {
              ++tally.hits;
              break;
            }
          }
        } else if (relation == Relation::Squaring) {
          // The earlier price, rounded to a whole number with halves going up, is the cell. Pairs
          // less than a day apart or with no cell are left out of the pairs too, so relations can
          // differ in their totals.
          const long double cell = std::floor(numberJ + 0.5L);
          if (count < 1 || cell < 1) continue;
          ++tally.pairs;
          tally.hits += Squares(plain, static_cast<std::uint64_t>(cell), count);
        } else if (relation == Relation::Counts) {
          ++tally.pairs;
          for (const std::int64_t c : plain.counts) {
            if (std::abs(count - c) <= plain.tolerance) {
              ++tally.hits;
              break;
            }
          }
        } else {
          // |v (Pk - Pj) -+ u (bk - bj)| <= orb u, a billion to the orb's unit.
          const auto bars = static_cast<__int128>(pivots[k].bar) - static_cast<__int128>(pivots[j].bar);
          const __int128 rise =
              static_cast<__int128>(plain.unitBottom) * (pivots[k].price - pivots[j].price) * 1'000'000'000;
          const __int128 run = static_cast<__int128>(plain.unitTop) * bars * 1'000'000'000;
          // The line falls from a high and rises from a low. At 100 grains a bar, 5 bars after a
          // low it stands 500 up; a rise of 480 misses by 20, a hit if the orb is at least 0.2.
          const __int128 off = rise - (pivots[j].high ? -run : run);
          ++tally.pairs;
          tally.hits += (off < 0 ? -off : off) <= static_cast<__int128>(plain.unitTop) * plain.lineOrb;
        }
      }
    }
  }
  return tallies;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr};
}

// No pairs gives a rate of 0, which keeps the division defined.
double Rate(const Tally& t) { return t.pairs == 0 ? 0.0 : static_cast<double>(t.hits) / static_cast<double>(t.pairs); }

}  // namespace

std::string FloorEvidence(const velmora::PriceHistory& history, const velmora::EvidenceRequest& request) {
  const velmora::EvidenceSettings& settings = request.settings;
  Plain plain;
  plain.left = settings.rule.left, plain.right = settings.rule.right, plain.pairs = settings.pairs;
  plain.relations = settings.relations;
  for (const velmora::ExactDegrees& angle : settings.angles) {
    plain.aspectBillionths.push_back(angle.billionths);
    plain.angles.push_back(static_cast<long double>(angle.billionths) / 1'000'000'000);
  }
  plain.counts = settings.counts;
  plain.orb = static_cast<long double>(settings.orb.billionths) / 1'000'000'000;
  plain.orbBillionths = settings.orb.billionths;
  plain.tolerance = settings.tolerance;
  // The request must carry a unit, and its two parts must fit 64 bits.
  plain.unitTop = static_cast<std::int64_t>(settings.unit->grainsPerBar.numerator);
  plain.unitBottom = static_cast<std::int64_t>(settings.unit->grainsPerBar.denominator);
  plain.lineOrb = settings.lineOrbBillionths;
  const std::size_t n = history.bars.size();
  std::vector<std::int64_t> open(n), high(n), low(n), close(n);
  for (std::size_t i = 0; i < n; ++i) {
    const velmora::Bar& bar = history.bars[i];
    open[i] = bar.Open(), high[i] = bar.High(), low[i] = bar.Low(), close[i] = bar.Close();
    plain.days.push_back(bar.day);
    // Julian Day Numbers turn at noon, so half a day less is the midnight that begins the bar's
    // date.
    plain.moments.push_back(static_cast<double>(velmora::JulianDayNumberOf(bar.Day())) - 0.5);
  }
  if (std::find(plain.relations.begin(), plain.relations.end(), Relation::Planets) != plain.relations.end()) {
    // Separations are folded to 180 degrees at most: 270 becomes 90.
    std::vector<double> aspects;
    for (const long double angle : plain.angles)
      aspects.push_back(std::min(static_cast<double>(angle), 360 - static_cast<double>(angle)));
    const double tolerance = static_cast<double>(plain.tolerance);
    // The search reaches beyond the first and last bars by the tolerance and a day, so that pivots
    // near the ends find their events.
    const velmora::SkyMoments sky = velmora::EventsAndIngresses(
        plain.moments.front() - tolerance - 1, plain.moments.back() + tolerance + 1, settings.bodies, aspects);
    for (const velmora::SkyEvent& event : sky.events) plain.events.push_back(event.julianDay);
    for (const velmora::SkyEvent& ingress : sky.ingresses) plain.events.push_back(ingress.julianDay);
    // Ingresses were appended after the events, and the binary search in TallyOf needs one
    // ascending list.
    std::sort(plain.events.begin(), plain.events.end());
  }
  const std::vector<Tally> observed = TallyOf(plain, high, low);

  // The surrogates, a run of them on each thread.
  const auto count = static_cast<std::size_t>(request.surrogates);
  // Sized beforehand, so each thread writes only its own surrogates' elements and no lock is
  // needed.
  std::vector<std::vector<Tally>> chance(count);
  const std::size_t block = std::min<std::size_t>(static_cast<std::size_t>(request.block), n - 1);
  const auto work = [&](std::size_t first, std::size_t last) {
    std::vector<std::int64_t> h(n), l(n), c(n);
    for (std::size_t s = first; s < last; ++s) {
      // The state depends on the seed and the surrogate's number alone, so the table is the same
      // for any number of threads.
      std::uint64_t state = Mix(request.seed) ^ Mix(s * kGolden + 1);
      h[0] = high[0], l[0] = low[0], c[0] = close[0];
      for (std::size_t t = 1; t < n;) {
        // Bound is the number of places a block can start. Draws below 2^64 mod bound are thrown
        // away, which leaves each start equally likely.
        const std::uint64_t bound = n - 1 - block + 1, limit = -bound % bound;
        std::uint64_t draw;
        do draw = Mix(state += kGolden);
        while (draw < limit);
        // Starts at 1 because each bar is scaled by the close before it. With 10,000 bars and
        // blocks of 20, starts run from 1 to 9,980 and the last block ends on bar 9,999.
        const std::size_t u0 = 1 + draw % bound;
        for (std::size_t u = u0; u < u0 + block && t < n; ++u, ++t) {
          // Each bar keeps its proportion to the close before it: 1005 after a close of 1000
          // becomes 2010 after a surrogate close of 2000. Quotients are rounded to the nearest
          // grain.
          const __int128 previous = c[t - 1], base = close[u - 1], half = base / 2;
          const auto scaled = [&](std::int64_t price) {
            const __int128 product = previous * price;
            return static_cast<std::int64_t>(product >= 0 ? (product + half) / base : -((-product + half) / base));
          };
          h[t] = scaled(high[u]), l[t] = scaled(low[u]), c[t] = scaled(close[u]);
        }
      }
      chance[s] = TallyOf(plain, h, l);
    }
  };
  std::vector<std::thread> threads;
  // The ranges meet without gap or overlap: 1,000 surrogates on 3 threads split at 333 and 666.
  for (unsigned t = 0; t < request.threads; ++t)
    threads.emplace_back(work, count * t / request.threads, count * (t + 1) / request.threads);
  for (std::thread& thread : threads) thread.join();

  std::string text = "relation\tpairs\thits\trate\texpected\tlow\thigh\tratio\tp\tp_holm\n";
  std::vector<double> p(observed.size());
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < observed.size(); ++r) {
    std::vector<double> rates;
    double sum = 0;
    std::int64_t above = 0;
    for (const std::vector<Tally>& tallies : chance) {
      const Tally& t = tallies[r];
      rates.push_back(Rate(t));
      sum += rates.back();
      // Compares the two rates by cross-multiplying, so ties are exact and count as reached: 3 of
      // 10 against 30 of 100 is 300 >= 300.
      above += static_cast<__int128>(t.hits) * std::max<std::int64_t>(observed[r].pairs, 1) >=
               static_cast<__int128>(observed[r].hits) * std::max<std::int64_t>(t.pairs, 1);
    }
    std::sort(rates.begin(), rates.end());
    // Nearest rank in the sorted rates: of 1,000, a share of 0.025 takes the 25th and 0.975 the
    // 975th.
    const auto rank = [&](double share) {
      const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(rates.size())));
      return rates[std::max<std::size_t>(at, 1) - 1];
    };
    const double rate = Rate(observed[r]), expected = sum / static_cast<double>(rates.size());
    // The observed run counts as one of the set, so p is never 0; with 1,000 surrogates its least
    // value is 1/1001.
    p[r] = static_cast<double>(1 + above) / static_cast<double>(1 + count);
    // Each row ends in a tab, waiting for its Holm value. The ratio is a dash when the expected
    // rate is 0.
    rows.push_back(std::string(velmora::RelationName(plain.relations[r])) + '\t' + std::to_string(observed[r].pairs) +
                   '\t' + std::to_string(observed[r].hits) + '\t' + Fixed(rate, 4) + '\t' + Fixed(expected, 4) + '\t' +
                   Fixed(rank(0.025), 4) + '\t' + Fixed(rank(0.975), 4) + '\t' +
                   (expected > 0 ? Fixed(rate / expected, 2) : "-") + '\t' + Fixed(p[r], 4) + '\t');
  }
  // Holm: the i-th smallest p times the number not smaller, never below the one before.
  std::vector<std::size_t> order(p.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
  std::vector<double> holm(p.size());
  double running = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // For p of 0.01, 0.03 and 0.04 the products are 0.03, 0.06 and 0.04, and the last is raised to
    // 0.06.
    running = std::max(running, std::min(1.0, static_cast<double>(order.size() - i) * p[order[i]]));
    holm[order[i]] = running;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) text += rows[r] + Fixed(holm[r], 4) + '\n';
  return text;
}
