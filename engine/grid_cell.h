#pragma once
// A cell of the square's grid by its column and row, counted from the top-left from 0.

#include <cstdint>

namespace velmora {

struct GridCell {
  std::int32_t col = 0;
  std::int32_t row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

}  // namespace velmora
