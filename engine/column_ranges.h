#pragma once
// Shares the columns of a grid out among the processor's cores: each thread gets one run
// of neighbouring columns, so that threads write to memory far apart. Small grids stay on
// the calling thread, where starting a thread would cost more than it saves.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace velmora {

// Below this many cells a grid is worked on one thread.
inline constexpr std::int64_t kCellsWorthAThread = 1 << 16;

// Calls work(first, last) for runs of columns that together cover [0, colCount), each on
// its own thread, and returns once all are done. An exception that work throws on any
// thread (an Error, std::bad_alloc) is thrown again on the calling thread once every run
// has ended, the calling thread's own first; the other runs go on to their ends.
template <typename Work>
void ForEachColumnRange(std::int32_t colCount, std::int32_t rowCount, Work&& work) {
  if (std::int64_t{colCount} * rowCount < kCellsWorthAThread) {
    work(0, colCount);
    return;
  }
  const auto cores = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const std::int32_t runs = std::min(colCount, cores);
  const auto bound = [&](std::int32_t run) {
    return static_cast<std::int32_t>(std::int64_t{colCount} * run / runs);
  };
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(runs));
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(runs - 1));
    for (std::int32_t run = 1; run < runs; ++run) {
      helpers.emplace_back([&work, &failure = failures[static_cast<std::size_t>(run)], first = bound(run),
                            last = bound(run + 1)] {
        try {
          work(first, last);
        } catch (...) {
          failure = std::current_exception();
        }
      });
    }
    try {
      work(0, bound(1));
    } catch (...) {
      failures[0] = std::current_exception();
    }
  }  // the helpers join here
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace velmora
