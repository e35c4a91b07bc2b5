#pragma once
// The actions behind the main window's buttons, over the controls they read and write.
// The window implements FormControls with its widgets; the command-line companion with
// plain texts. Both therefore run exactly the same sequences, and an error stops a
// sequence at its step with the earlier steps' changes in place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cell_matrix.h"
#include "engine/error.h"

namespace velmora {

class PriceMap;
class TradingCalendar;

// The fields the actions read or write, and the check boxes they read, by their role.
enum class Field {
  FindNumber,    // the searched number ("Find A Number:")
  FirstDate,     // "1st Price & Date:"
  SecondDate,    // "2nd Price & Date:"
  SquareSize,    // "Odd # Col,Rows"
  CentreNumber,  // "Center #"
  BondQuote,     // the Bonds start quote
  CellSize,      // "Grid Size"
  Count          // the number of fields, for storage sized from the enum
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Count);

enum class Box {
  BondsDown,   // Bonds counts down
  CentreDown,  // Center counts down
  Days,        // Dates in days
  Weeks,       // Dates in weeks
  Count
};
inline constexpr std::size_t kBoxCount = static_cast<std::size_t>(Box::Count);

// The text a field shows when the window opens.
std::string_view DefaultText(Field field);
// The field's name as the user knows it: "Square size", "1st date" ...
std::string_view FieldName(Field field);

// An error in what a field holds: the message as any Error's, and the field to correct.
class FieldError : public Error {
 public:
  FieldError(Field field, const std::string& message) : Error(message), field_(field) {}
  Field field() const { return field_; }

 private:
  Field field_;
};

// Runs read, which reads a field; an Error it raises becomes a FieldError of that field.
template <typename Read>
auto ReadField(Field field, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const FieldError&) {
    throw;
  } catch (const Error& error) {
    throw FieldError(field, error.what());
  }
}

class FormControls {
 public:
  virtual ~FormControls() = default;
  virtual std::string Text(Field field) const = 0;
  virtual void SetText(Field field, std::string_view text) = 0;
  virtual bool Checked(Box box) const = 0;
  virtual void SetDayCountCaption(std::string_view caption) = 0;  // the day count's label
  // The grid's DefaultRowHeight, then its DefaultColWidth.
  virtual void SetCellSize(std::int32_t pixels) = 0;
  // The grid's ColCount, then its RowCount; the grid may move its current cell. Start
  // numbers every cell next, so the texts need not be kept when the size changes.
  virtual void SetSquareSize(std::int32_t count) = 0;
  virtual CellMatrix& Cells() = 0;
  // Start as a press of the Start button runs it.
  virtual void PerformStart() = 0;
  // The user's decimal separator for reading and writing reals.
  virtual char DecimalSeparator() const = 0;
};

// The whole days from the first date to the second, halves to even, as Start shows them:
// plain digits, a minus sign when the second date comes first ("930", "-12").
std::string DayCountText(std::string_view firstDate, std::string_view secondDate, char separator = '.');
std::string DayCountText(double firstDay, double secondDay, char separator = '.');

// Start: cell size, the two dates and their day count, "0" into "Center #", then the grid
// sized from the square-size field and numbered as the spiral.
void RunStart(FormControls& form);
// Center: reads "Center #", runs Start's steps numbering the spiral shifted, shows the
// typed text again.
void RunCentre(FormControls& form);
// Dates: runs Start's steps, labelling each spiral number with its date.
void RunDates(FormControls& form);
// Dates in trading days: reads the 1st date (a real day the calendar reads) and refuses
// Weeks and a square whose days would run past the year 32767, before anything changes;
// then performs Start and labels number 1 with the 1st
// date itself and each number n with the (n - 1)-th trading day after it.
std::chrono::sys_days CheckTradingDates(const FormControls& form, const TradingCalendar& calendar);
void RunTradingDates(FormControls& form, const TradingCalendar& calendar);
// Bonds: relabels whatever the cells hold as quotes from the start quote.
void RunBonds(FormControls& form);
// Prices: runs Start's steps, labelling each spiral number with its price on the map as
// it is numbered.
void RunPrices(FormControls& form, const PriceMap& map);

// The spin buttons: the square size by +-2, the 2nd date by +-1 day, the cell size by +-1
// (each direction bounded on its own: down to no less than 18, up to no more than 65);
// each then performs Start.
void StepSquareSize(FormControls& form, bool up);
void StepSecondDate(FormControls& form, bool up);
void StepCellSize(FormControls& form, bool up);

}  // namespace velmora
