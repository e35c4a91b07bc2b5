#pragma once
// Dates: every spiral number n becomes the short date (n - 1) steps after a start day.

#include <cstddef>
#include <cstdint>

#include "engine/calendar.h"

namespace velmora {

// 7 when counting in weeks (which wins when both boxes are checked), else 1: with neither
// box checked the spiral counts in days.
int DateStepDays(bool weeks);

// The labels of spiral numbers as dates: number n is the short date of the day (n - 1) x
// stepDays after the start day, JulianDayToShortDate((n - 1) * stepDays + startDay).
class SpiralDates {
 public:
  SpiralDates(double startDay, int stepDays) : dates_(startDay), stepDays_(stepDays) {}
  // Writes the label of n into out (at most kLongestShortDate bytes); returns its length.
  std::size_t operator()(std::uint32_t n, char* out) const {
    return dates_.Write(out, (std::int64_t{n} - 1) * stepDays_);
  }

 private:
  ShortDatesAfter dates_;
  int stepDays_;
};

}  // namespace velmora
