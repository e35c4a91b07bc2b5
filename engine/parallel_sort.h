#pragma once
// A stable sort shared among the cores: runs of the items sorted each on a core, then
// neighbouring runs merged in rounds, the merges of a round each on a core. Equal items
// keep their order, as std::stable_sort keeps it; too few items for the cores to share
// are sorted on the calling thread.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/parallel_for.h"

namespace velmora {

template <typename T, typename Less>
void ParallelStableSort(std::vector<T>& items, const Less& less) {
  constexpr std::size_t kFewestARun = 4096;  // below this, a core's start costs more than its share
  const std::size_t runs = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), items.size() / kFewestARun);
  if (runs < 2) return std::stable_sort(items.begin(), items.end(), less);
  std::vector<std::size_t> bounds(runs + 1);
  for (std::size_t r = 0; r <= runs; ++r) bounds[r] = items.size() * r / runs;
  const auto at = [](std::vector<T>& in, std::size_t k) { return in.begin() + static_cast<std::ptrdiff_t>(k); };
  ParallelFor(runs, [&](std::size_t r) { std::stable_sort(at(items, bounds[r]), at(items, bounds[r + 1]), less); }, {},
              static_cast<unsigned>(runs));
  std::vector<T> merged(items.size());
  for (std::size_t width = 1; width < runs; width *= 2) {
    const std::size_t pairs = (runs + 2 * width - 1) / (2 * width);
    ParallelFor(
        pairs,
        [&](std::size_t pair) {
          const std::size_t first = bounds[2 * width * pair], middle = bounds[std::min(runs, 2 * width * pair + width)],
                            last = bounds[std::min(runs, 2 * width * (pair + 1))];
          std::merge(std::make_move_iterator(at(items, first)), std::make_move_iterator(at(items, middle)),
                     std::make_move_iterator(at(items, middle)), std::make_move_iterator(at(items, last)), at(merged, first), less);
        },
        {}, static_cast<unsigned>(pairs));
    items.swap(merged);
  }
}

}  // namespace velmora
