#pragma once
// From the low 9.80 of Tuesday 2 January 2024 (bar 0) to the high 11.20 of Friday the 5th
// (bar 3), and a bar of Monday the 8th: 1.40 and 3 bars apart, the tools between two days
// worked by hand on it.

#include "engine/price_file.h"

namespace velmora {

inline const PriceHistory& TwoAnchorHistory() {
  static const PriceHistory history = ParsePriceHistory(
      "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n2024-01-03,10.20,11.00,10.10,10.90\n"
      "2024-01-04,10.90,11.10,10.50,10.60\n2024-01-05,10.60,11.20,10.40,11.00\n2024-01-08,11.00,11.10,10.70,10.80\n",
      "anchors.csv");
  return history;
}

}  // namespace velmora
