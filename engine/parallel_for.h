#pragma once
// Work shared among the cores: job(k) for every k in [0, count), each core taking one run
// of consecutive k. A stop requested leaves the rest undone. A job must not throw: what
// can fail is checked before, on the calling thread. `threads` 0 means every core.

#include <algorithm>
#include <cstddef>
#include <stop_token>
#include <thread>
#include <vector>

namespace velmora {

template <typename Job>
void ParallelFor(std::size_t count, const Job& job, const std::stop_token& stop = {}, unsigned threadCount = 0) {
  const auto threads =
      static_cast<std::size_t>(threadCount > 0 ? threadCount : std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::jthread> helpers;
  for (std::size_t run = 0; run < threads; ++run) {
    helpers.emplace_back([&, run] {
      for (std::size_t k = count * run / threads; k < count * (run + 1) / threads && !stop.stop_requested(); ++k) job(k);
    });
  }
}

}  // namespace velmora
