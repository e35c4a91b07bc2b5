#pragma once
// A history's bars as "date time open high low close volume" lines, for comparing reads.

#include <string>

#include "engine/price_history.h"

namespace velmora {

inline std::string Rows(const PriceHistory& history) {
  std::string rows;
  for (const Bar& bar : history.bars) {
    rows += BarDateText(bar) + ' ' + BarTimeText(bar);
    for (const auto column : {Bar::kOpen, Bar::kHigh, Bar::kLow, Bar::kClose}) rows += ' ' + history.PriceText(bar, column);
    rows += ' ' + history.VolumeText(bar) + '\n';
  }
  return rows;
}

}  // namespace velmora
