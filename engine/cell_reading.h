#pragma once
// What the cells show, worked out from the actions since the last Start: numbers after
// Start and Center, dates after Dates, bond quotes after Bonds, prices after Prices.

#include <memory>
#include <string>
#include <vector>

#include "engine/cell_tool_tip.h"
#include "engine/trading_calendar.h"

namespace velmora {

// The actions that change the cells, as the window records them.
enum class GridAction { Start, Centre, Dates, Bonds, Prices };

// An action as the reading needs it: Dates with the 1st date it read and its step.
struct RecordedAction {
  GridAction action = GridAction::Start;
  std::string firstDate;  // Dates: the 1st date as typed
  bool weeks = false;     // Dates: a week a number
  std::shared_ptr<const TradingCalendar> tradingDays;  // Dates in trading days, else none
};

// The reading after the actions in order. A Dates whose 1st date does not read relabelled
// nothing after its Start: the cells show numbers. Bonds after Dates or Prices shows
// quotes; the quotes keep nothing of the dates.
CellReading ReadingAfter(const std::vector<RecordedAction>& actions, char decimalSeparator = '.');

}  // namespace velmora
