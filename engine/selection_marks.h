#pragma once
// The four cells the user marked by selecting them, and which mark the next selection
// writes. Selections fill marks 1, 2, 3, 4 in turn; the fifth overwrites mark 1.

#include <array>
#include <cstdint>

namespace velmora {

struct Mark {
  std::int32_t col = 0;
  std::int32_t row = 0;
  friend bool operator==(const Mark&, const Mark&) = default;
};

using MarkCells = std::array<Mark, 4>;

struct SelectionMarks {
  MarkCells marks{};            // all (0, 0) until selected
  std::int32_t MarkCounter = 0;  // [0, 3]: the mark the next selection writes

  void Record(std::int32_t col, std::int32_t row) {
    ++MarkCounter;
    marks[static_cast<std::size_t>(MarkCounter - 1)] = {col, row};
    if (MarkCounter == 4) MarkCounter = 0;
  }
  // Every mark back to (0, 0); the counter goes on where it was.
  void ClearMarks() { marks = {}; }

  friend bool operator==(const SelectionMarks&, const SelectionMarks&) = default;
};

}  // namespace velmora
