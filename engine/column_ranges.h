#pragma once
// Shares the columns of a grid out among the processor's cores: each thread gets one run
// of neighbouring columns, so that threads write to memory far apart. Small grids stay on
// the calling thread, where starting a thread would cost more than it saves.

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace velmora {

// Below this many cells a grid is worked on one thread.
inline constexpr std::int64_t kCellsWorthAThread = 1 << 16;

// Calls work(first, last) for runs of columns that together cover [0, colCount), each on
// its own thread, and returns once all are done. work must not throw.
template <typename Work>
void ForEachColumnRange(std::int32_t colCount, std::int32_t rowCount, Work&& work) {
  if (std::int64_t{colCount} * rowCount < kCellsWorthAThread) {
    work(0, colCount);
    return;
  }
  const auto cores = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const std::int32_t runs = std::min(colCount, cores);
  std::vector<std::jthread> helpers;
  helpers.reserve(static_cast<std::size_t>(runs - 1));
  const auto bound = [&](std::int32_t run) {
    return static_cast<std::int32_t>(std::int64_t{colCount} * run / runs);
  };
  for (std::int32_t run = 1; run < runs; ++run) {
    helpers.emplace_back([&work, first = bound(run), last = bound(run + 1)] { work(first, last); });
  }
  work(0, bound(1));
}

}  // namespace velmora
