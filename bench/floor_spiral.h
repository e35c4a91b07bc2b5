#pragma once
// What every floor shares, written apart from the product: a plain array of 16-byte text
// slots, column after column; the closed form of the spiral number at an offset from the
// centre (columns right, rows down); and fills of a square's columns on as many threads as
// the product uses.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

struct PlainSlot {
  char bytes[15];
  std::uint8_t length;
};

inline std::uint32_t SpiralNumber(std::int32_t dx, std::int32_t dy) {
  const std::int32_t k = std::max(std::abs(dx), std::abs(dy));
  const auto inner = static_cast<std::uint32_t>((2 * k - 1) * (2 * k - 1));
  if (k == 0) return 1;
  if (dx == -k && dy < k) return inner + static_cast<std::uint32_t>(k - dy);
  if (dy == -k) return inner + static_cast<std::uint32_t>(3 * k + dx);
  if (dx == k) return inner + static_cast<std::uint32_t>(5 * k + dy);
  return inner + static_cast<std::uint32_t>(7 * k - dx);
}

// Calls fill(firstCol, lastCol) for one run of neighbouring columns per core.
template <typename Fill>
void FillOnEveryCore(std::int32_t size, Fill fill) {
  const auto threads = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
  const auto bound = [&](std::int64_t run) { return static_cast<std::int32_t>(size * run / threads); };
  std::vector<std::jthread> helpers;
  for (std::int64_t run = 1; run < threads; ++run) helpers.emplace_back(fill, bound(run), bound(run + 1));
  fill(0, bound(1));
}

// Fills each slot of a size x size square with write(spiral number, bytes) -> end.
template <typename Write>
void FillFromSpiral(PlainSlot* slots, std::int32_t size, Write write) {
  FillOnEveryCore(size, [=](std::int32_t first, std::int32_t last) {
    const Write writeCell = write;  // a local the bytes written cannot alias: kept in registers
    const std::int32_t side = size;
    for (std::int32_t col = first; col < last; ++col) {
      PlainSlot* slot = slots + static_cast<std::size_t>(col) * side;
      for (std::int32_t row = 0; row < side; ++row, ++slot) {
        const char* end = writeCell(SpiralNumber(col - side / 2, row - side / 2), slot->bytes);
        slot->length = static_cast<std::uint8_t>(end - slot->bytes);
      }
    }
  });
}
