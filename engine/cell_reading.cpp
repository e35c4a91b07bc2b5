/*
 * Replays the recorded actions in order over one CellReading, so that later actions override
 * earlier ones and the result tells the tool tip how to read the cell texts.
 */
#include "engine/cell_reading.h"

#include "engine/calendar.h"
#include "engine/date_projection.h"
#include "engine/error.h"

namespace velmora {

CellReading ReadingAfter(const std::vector<RecordedAction>& actions, char decimalSeparator) {
  using Kind = CellReading::Kind;
  CellReading reading;
  for (const RecordedAction& recorded : actions) {
    switch (recorded.action) {
      case GridAction::Start:
      case GridAction::Centre: reading = {}; break;
      case GridAction::Bonds: reading.kind = Kind::Bonds; break;
      // Naming only the kind puts the start day, step and calendar back to their defaults.
      case GridAction::Prices: reading = {Kind::Prices}; break;
      case GridAction::Dates:
        try {
          if (recorded.tradingDays) {
            const std::chrono::sys_days day = DayOfDateText(recorded.firstDate, decimalSeparator);
            // The step of 1 is only a filler: with a calendar set, DayOfCell counts trading days
            // instead.
            reading = {Kind::Dates, static_cast<double>(JulianDayNumberOf(day)), 1, recorded.tradingDays};
          } else {
            reading = {Kind::Dates, DateTextToJulianDay(recorded.firstDate, decimalSeparator),
                       DateStepDays(recorded.weeks)};
          }
        } catch (const Error&) {
          reading = {};
        }
        break;
    }
  }
  return reading;
}

}  // namespace velmora
