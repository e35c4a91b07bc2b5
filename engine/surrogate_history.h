#pragma once
// Surrogate price histories: the market with its order broken, for telling a pattern from
// chance. Each bar's open, high, low and close are taken as ratios to the close of the
// bar before; a surrogate starts at the file's first bar and strings together blocks of B
// consecutive bars' ratios, each block starting at a bar drawn at random (a moving-block
// bootstrap), so that quiet and busy stretches stay together. It stands on the file's own
// dates and times. Each price is the previous close times its ratio, rounded to the
// nearest grain (halves away from zero) in integers, so a surrogate is the same on every
// machine.

#include <cstdint>

#include "engine/price_history.h"

namespace velmora {

// SplitMix64: a stream of 64-bit numbers fixed by a seed and a stream number, so that
// surrogate i draws the same numbers whichever thread makes it.
class RandomStream {
 public:
  RandomStream(std::uint64_t seed, std::uint64_t stream);
  std::uint64_t Next();
  // Uniform in [0, bound), bound above 0, without the bias of a plain modulo.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};

// The most bars a block may hold.
inline constexpr int kLongestBlock = 100'000;

// Raises an Error where the history cannot be resampled: fewer than 3 bars, or a close
// of 0 or below before the last bar (its ratios do not exist).
void CheckSurrogateSource(const PriceHistory& history);

// A surrogate of the source made into out (whose bars are replaced), in blocks of `block`
// bars (at most the bars after the first). False where a price would pass 18 digits.
bool MakeSurrogate(const PriceHistory& source, int block, RandomStream& random, PriceHistory& out);

}  // namespace velmora
