#pragma once
// The floors' own spiral number: the closed form of the number at an offset from the
// centre (columns right, rows down), written apart from the product's.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

inline std::uint32_t SpiralNumber(std::int32_t dx, std::int32_t dy) {
  const std::int32_t k = std::max(std::abs(dx), std::abs(dy));
  const auto inner = static_cast<std::uint32_t>((2 * k - 1) * (2 * k - 1));
  if (k == 0) return 1;
  if (dx == -k && dy < k) return inner + static_cast<std::uint32_t>(k - dy);
  if (dy == -k) return inner + static_cast<std::uint32_t>(3 * k + dx);
  if (dx == k) return inner + static_cast<std::uint32_t>(5 * k + dy);
  return inner + static_cast<std::uint32_t>(7 * k - dx);
}
