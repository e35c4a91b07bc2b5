#pragma once
// The cells framed over their painting: an overlay set by spiral number, so that the
// frames follow the numbers through Center, Dates and Bonds, and the one number chosen in
// the levels window.

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

struct Overlay {
  std::unordered_set<std::uint64_t> numbers;
  std::optional<std::uint64_t> chosenLevel;

  bool IsEmpty() const { return numbers.empty() && !chosenLevel; }
  bool Frames(std::uint64_t number) const { return numbers.contains(number) || chosenLevel == number; }
  void Set(const std::vector<std::uint64_t>& framed) { numbers = {framed.begin(), framed.end()}; }
  void Clear() {
    numbers.clear();
    chosenLevel.reset();
  }
};
