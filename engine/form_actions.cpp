#include "form_actions.h"

#include "bond_prices.h"
#include "calendar.h"
#include "centre_offset.h"
#include "date_projection.h"
#include "numeric_text.h"
#include "spiral.h"

namespace velmora {

std::string_view DefaultText(Field field) {
  switch (field) {
    case Field::Edit1: return "1";
    case Field::Edit3: return "2000.0324";
    case Field::Edit5: return "2002.1010";
    case Field::Edit6: return "37";
    case Field::Edit7: return "0";
    case Field::Edit9: return "10503";
    case Field::Edit10: return "25";
  }
  return "";
}

void RunStart(FormControls& form) {
  const char separator = form.DecimalSeparator();
  const std::int32_t cellSize = TextToInteger(form.Text(Field::Edit10));
  const double firstDay = DateTextToJulianDay(form.Text(Field::Edit3), separator);
  const double secondDay = DateTextToJulianDay(form.Text(Field::Edit5), separator);
  const std::int64_t dayCount = RoundHalfEven(Real(secondDay) - firstDay);
  form.SetDayCountCaption(RealToText(static_cast<Real>(dayCount), separator));
  form.SetText(Field::Edit7, "0");
  form.SetCellSize(cellSize);
  form.SetSquareSize(TextToInteger(form.Text(Field::Edit6)));
  // A Start that keeps the size of an untouched spiral (a new searched number, Clear) has
  // nothing to renumber.
  if (!HoldsSpiral(form.Cells())) BuildSpiral(form.Cells());
}

void RunCenter(FormControls& form) {
  const std::string typed = form.Text(Field::Edit7);
  const std::int32_t offset =
      CentreOffset(typed, form.Checked(Box::CheckBox3), form.DecimalSeparator());
  form.PerformStart();
  ApplyCentreOffset(form.Cells(), offset, form.DecimalSeparator());
  form.SetText(Field::Edit7, typed);
}

void RunDates(FormControls& form) {
  form.PerformStart();
  const double startDay = DateTextToJulianDay(form.Text(Field::Edit3), form.DecimalSeparator());
  ProjectDates(form.Cells(), startDay, DateStepDays(form.Checked(Box::CheckBox5)),
               form.DecimalSeparator());
}

void RunBonds(FormControls& form) {
  const std::string fieldText = form.Text(Field::Edit9);
  const std::string startQuote = StartQuoteText(fieldText);
  if (startQuote != fieldText) form.SetText(Field::Edit9, startQuote);
  ApplyBondPrices(form.Cells(), StartCount(startQuote), form.Checked(Box::CheckBox1),
                  form.DecimalSeparator());
}

void StepSquareSize(FormControls& form, bool up) {
  const std::int64_t size = TextToInteger(form.Text(Field::Edit6));
  form.SetText(Field::Edit6, IntegerToText(up ? size + 2 : size - 2));
  form.PerformStart();
}

void StepSecondDate(FormControls& form, bool up) {
  const double day = DateTextToJulianDay(form.Text(Field::Edit5), form.DecimalSeparator());
  form.SetText(Field::Edit5, JulianDayToDateText(NarrowToDouble(Real(day) + (up ? 1 : -1))));
  form.PerformStart();
}

void StepCellSize(FormControls& form, bool up) {
  const std::int64_t size = TextToInteger(form.Text(Field::Edit10));
  form.SetText(Field::Edit10, IntegerToText(up ? size + 1 : size - 1));
  const std::int32_t stepped = TextToInteger(form.Text(Field::Edit10));
  if (up && stepped >= 65) form.SetText(Field::Edit10, "65");
  if (!up && stepped <= 18) form.SetText(Field::Edit10, "18");
  form.PerformStart();
}

}  // namespace velmora
