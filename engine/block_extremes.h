#pragma once
// The lowest low and the highest high of a range of a long run of items, fast enough for
// every pixel column of a chart of ten million bars: each block of kBlock items keeps its
// lowest and highest, so that a range costs its whole blocks and, item by item, at most two
// partial ones. The items' values are read through the accessors given, never copied.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmora {

struct LowHigh {
  std::int64_t low = INT64_MAX, high = INT64_MIN;  // none in the range: low > high
  void Take(std::int64_t itemLow, std::int64_t itemHigh) { low = std::min(low, itemLow), high = std::max(high, itemHigh); }
};

class BlockExtremes {
 public:
  static constexpr std::size_t kBlock = 64;

  BlockExtremes() = default;
  // lowOf(i) and highOf(i) give item i's (INT64_MAX and INT64_MIN where it has none).
  template <typename LowOf, typename HighOf>
  BlockExtremes(std::size_t count, LowOf lowOf, HighOf highOf) : blocks_((count + kBlock - 1) / kBlock) {
    for (std::size_t i = 0; i < count; ++i) blocks_[i / kBlock].Take(lowOf(i), highOf(i));
  }

  // Of the items first .. end - 1, read through the same accessors.
  template <typename LowOf, typename HighOf>
  LowHigh Of(std::size_t first, std::size_t end, LowOf lowOf, HighOf highOf) const {
    LowHigh range;
    const auto items = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) range.Take(lowOf(i), highOf(i));
    };
    const std::size_t firstWhole = (first + kBlock - 1) / kBlock, endWhole = end / kBlock;
    if (firstWhole >= endWhole) {
      items(first, end);
      return range;
    }
    items(first, firstWhole * kBlock);
    for (std::size_t block = firstWhole; block < endWhole; ++block) range.Take(blocks_[block].low, blocks_[block].high);
    items(endWhole * kBlock, end);
    return range;
  }

 private:
  std::vector<LowHigh> blocks_;
};

}  // namespace velmora
