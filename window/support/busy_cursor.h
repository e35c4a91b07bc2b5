#pragma once
// The wait cursor while work on a large square runs: QGuiApplication's override cursor for
// the life of the object, when the work touches more than about a million cells (shorter
// work would only make the cursor flicker).

#include <cstdint>

class BusyCursor {
 public:
  static constexpr std::int64_t kCells = 1'000'000;

  explicit BusyCursor(std::int64_t cells);
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool shown_;
};
