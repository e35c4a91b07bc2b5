#pragma once
// Lagrange's interpolation on evenly spaced samples: the weights of the `Points` samples
// about a place u in [0, 1) between sample 0 and sample 1, the samples numbered
// -(Points / 2 - 1) .. Points / 2 from there.

#include <array>
#include <cstddef>

namespace velmora {

template <int Points>
constexpr int kLagrangeFirst = -(Points / 2 - 1);

template <int Points>
std::array<double, Points> LagrangeWeights(double u) {
  constexpr int first = kLagrangeFirst<Points>;
  // At each sample: the product of (u - j) over the other samples (from the products
  // before it and after it), over that product at the sample itself.
  static constexpr std::array<double, Points> kDenominators = [] {
    std::array<double, Points> denominators{};
    for (int i = 0; i < Points; ++i) {
      denominators[static_cast<std::size_t>(i)] = 1;
      for (int j = 0; j < Points; ++j) {
        if (j != i) denominators[static_cast<std::size_t>(i)] *= i - j;
      }
    }
    return denominators;
  }();
  std::array<double, Points + 1> before{};
  std::array<double, Points + 1> after{};
  before[0] = after[Points] = 1;
  for (int i = 0; i < Points; ++i) {
    before[static_cast<std::size_t>(i + 1)] = before[static_cast<std::size_t>(i)] * (u - (i + first));
  }
  for (int i = Points - 1; i >= 0; --i) {
    after[static_cast<std::size_t>(i)] = after[static_cast<std::size_t>(i + 1)] * (u - (i + first));
  }
  std::array<double, Points> weights{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(Points); ++i) weights[i] = before[i] * after[i + 1] / kDenominators[i];
  return weights;
}

}  // namespace velmora
