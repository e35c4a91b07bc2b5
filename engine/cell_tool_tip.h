#pragma once
// The tool tip of a grid cell: its text read as what the square shows (a number, a date,
// a bond quote), the spiral number that Start put there (which Center, Dates and Bonds
// relabel), and where that number sits.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/real.h"
#include "engine/trading_calendar.h"

namespace velmora {

// The price a cell stands for: its text when that is a number of 0 or more, else its
// spiral number (a date such as "032400" reads as the number 32400).
Real CellPrice(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator = '.');

// What the cells of the square show, as the last relabelling left them.
struct CellReading {
  enum class Kind { Numbers, Dates, Bonds, Prices };
  Kind kind = Kind::Numbers;
  // Dates: the day of spiral number 1 and the days from one number to the next, or, for
  // dates in trading days, the calendar whose trading days follow one another.
  double datesStartDay = 0;
  int dateStepDays = 1;
  std::shared_ptr<const TradingCalendar> tradingDays = nullptr;
};

// A bond quote as points and 32nds with its decimal price: "10503" -> "105-03, 105.09375
// points"; empty for a text that is no such quote (a minus sign, 32nds above 31).
std::string QuoteInThirtySeconds(std::string_view quote, char decimalSeparator = '.');

// An angle from 0 to 360 for reading in the window: at most 4 decimals, trailing zeros
// dropped, 359.99996 as 0.
std::string ShortAngleText(Real degrees, char decimalSeparator = '.');

// Lines of "label: value": the text; on a date cell its full date and the Sun's apparent
// longitude at 0h UT of that day (3 decimals), on a bond cell its
// quote in 32nds; the price of its spiral number on the price map, where there is one
// (mapPrice); the spiral number, ring and angle; on a number cell the root angle of its
// own value; and the line.
std::string CellToolTipText(std::string_view cellText, std::uint64_t spiralNumber, const CellReading& reading = {},
                            char decimalSeparator = '.', std::string_view mapPrice = {});

}  // namespace velmora
