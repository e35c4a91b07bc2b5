#pragma once
// The actions behind the main window's buttons, over the controls they read and write.
// The window implements FormControls with its widgets; the command-line companion with
// plain texts. Both therefore run exactly the same sequences, and an error stops a
// sequence at its step with the earlier steps' changes in place.

#include <cstdint>
#include <string>
#include <string_view>

#include "cell_matrix.h"

namespace velmora {

// The fields the actions read or write, by their names in the window.
enum class Field {
  Edit1,   // the searched number
  Edit3,   // 1st date
  Edit5,   // 2nd date
  Edit6,   // square size ("Odd # Col,Rows")
  Edit7,   // "Center #"
  Edit9,   // Bonds start quote
  Edit10,  // cell size ("Grid Size")
};

enum class Box {
  CheckBox1,  // Bonds counts down
  CheckBox3,  // Center counts down
  CheckBox4,  // Dates in days
  CheckBox5,  // Dates in weeks
};

// The text a field shows when the window opens.
std::string_view DefaultText(Field field);

class FormControls {
 public:
  virtual ~FormControls() = default;
  virtual std::string Text(Field field) const = 0;
  virtual void SetText(Field field, std::string_view text) = 0;
  virtual bool Checked(Box box) const = 0;
  virtual void SetDayCountCaption(std::string_view caption) = 0;  // Label10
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

// Start: cell size, the two dates and their day count, "0" into "Center #", then the grid
// sized from the square-size field and numbered as the spiral.
void RunStart(FormControls& form);
// Center: reads "Center #", performs Start, shifts the spiral, shows the typed text again.
void RunCenter(FormControls& form);
// Dates: performs Start, then labels each spiral number with its date.
void RunDates(FormControls& form);
// Bonds: relabels whatever the cells hold as quotes from the start quote.
void RunBonds(FormControls& form);

// The spin buttons: the square size by +-2, the 2nd date by +-1 day, the cell size by +-1
// (each direction bounded on its own: down to no less than 18, up to no more than 65);
// each then performs Start.
void StepSquareSize(FormControls& form, bool up);
void StepSecondDate(FormControls& form, bool up);
void StepCellSize(FormControls& form, bool up);

}  // namespace velmora
