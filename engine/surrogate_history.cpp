/*
 * Builds shuffled price histories from seeded draws. CheckSurrogateSource comes first, since
 * MakeSurrogate divides by the source's closes; MakeSurrogate then picks blocks with
 * RandomStream::Below and chains their ratios through Scaled.
 */
#include "engine/surrogate_history.h"

#include <algorithm>
#include <string>

#include "engine/error.h"

namespace velmora {

namespace {

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;
constexpr __int128 kMostGrains = 999'999'999'999'999'999;

// previous x ratio's numerator / ratio's denominator, to the nearest whole (halves away
// from zero); the denominator is above 0.
bool Scaled(std::int64_t previous, std::int64_t numerator, std::int64_t denominator, std::int64_t& out) {
  const __int128 product = static_cast<__int128>(previous) * numerator;
  const __int128 half = denominator / 2;
  // Integer division drops towards zero, so a negative product is rounded as its positive twin: -5
  // / 2 becomes -((5 + 1) / 2) = -3.
  const __int128 whole = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  if (whole > kMostGrains || whole < -kMostGrains) return false;
  out = static_cast<std::int64_t>(whole);
  return true;
}

}  // namespace

RandomStream::RandomStream(std::uint64_t seed, std::uint64_t stream) : state_(Mix(seed) ^ Mix(stream * kGolden + 1)) {}

std::uint64_t RandomStream::Next() { return Mix(state_ += kGolden); }

std::uint64_t RandomStream::Below(std::uint64_t bound) {
  // For bound 6 the limit is 4: leaving out draws 0 to 3 makes the number of draws kept a multiple
  // of 6.
  const std::uint64_t limit = -bound % bound;  // 2^64 mod bound: the draws below it are left out
  for (;;) {
    const std::uint64_t draw = Next();
    if (draw >= limit) return draw % bound;
  }
}

void CheckSurrogateSource(const PriceHistory& history) {
  if (history.bars.size() < 3)
    throw Error("The price history has " + std::to_string(history.bars.size()) +
                " bars: shuffling it needs at least 3");
  for (std::size_t i = 0; i + 1 < history.bars.size(); ++i)
    if (history.bars[i].Close() <= 0)
      throw Error("The bar of " + BarWhenText(history.bars[i]) +
                  " closes at 0 or below: its changes cannot be taken as ratios to shuffle");
}

// The out history must not be the source, whose bars are still read while out is written; after
// false it is left partly made.
bool MakeSurrogate(const PriceHistory& source, int block, RandomStream& random, PriceHistory& out) {
  const std::vector<Bar>& bars = source.bars;
  const std::size_t changes = bars.size() - 1;  // bar t's prices against bar t-1's close, t >= 1
  const auto length = std::min<std::size_t>(static_cast<std::size_t>(std::max(block, 1)), changes);
  out.bars = bars;
  std::size_t t = 1;
  while (t < bars.size()) {
    // A block of the changes u .. u + length - 1, u in [1, changes - length + 1].
    const std::size_t first = 1 + static_cast<std::size_t>(random.Below(changes - length + 1));
    // The last block is cut short where the bars run out.
    for (std::size_t u = first; u < first + length && t < bars.size(); ++u, ++t) {
      // The previous close is the surrogate's own, so changes compound: a bar that went from 100
      // to 110 takes 200 to 220.
      const std::int64_t previous = out.bars[t - 1].Close();
      const std::int64_t base = bars[u - 1].Close();
      for (int column = 0; column < 4; ++column)
        if (!Scaled(previous, bars[u].price[column], base, out.bars[t].price[column])) return false;
    }
  }
  return true;
}

}  // namespace velmora
