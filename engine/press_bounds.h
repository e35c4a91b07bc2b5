#pragma once
// How many presses of Bonds one run may ask for: the command line's --presses and a
// workspace's recorded repeats are bounded alike, so that neither keeps the machine busy
// for hours.

#include <algorithm>
#include <cstdint>

namespace velmora {

// Presses compound: by the fifteenth the quotes leave the supported range, so a thousand
// is already far more than any use, and a larger count would only keep the machine busy.
inline constexpr std::int64_t kMostPresses = 1000;
// Downward presses can go on without failing (a square of zeros and quotes in turn), so
// the presses times the cells are bounded too, which bounds the time: a few minutes at
// the largest square, where each press rewrites a hundred million cells.
inline constexpr std::int64_t kMostCellRewrites = 1'000'000'000;

// The most presses on a square of size cells a side (1 and up): at least one.
inline std::int64_t MostPresses(std::int64_t size) {
  return std::clamp<std::int64_t>(kMostCellRewrites / (size * size), 1, kMostPresses);
}

}  // namespace velmora
