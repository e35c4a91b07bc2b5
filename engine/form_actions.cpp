#include "engine/form_actions.h"

#include <array>

#include "engine/bond_prices.h"
#include "engine/calendar.h"
#include "engine/centre_offset.h"
#include "engine/date_projection.h"
#include "engine/numeric_text.h"
#include "engine/price_labels.h"
#include "engine/spiral.h"
#include "engine/trading_dates.h"

namespace velmora {

std::string_view DefaultText(Field field) {
  // In the order of the enum.
  static constexpr std::array<std::string_view, kFieldCount> kDefaults = {
      "1", "2000.0324", "2002.1010", "37", "0", "10503", "25"};
  return kDefaults[static_cast<std::size_t>(field)];
}

std::string_view FieldName(Field field) {
  // A new Field needs its entry at the same position; a short list still compiles and leaves an
  // empty name.
  static constexpr std::array<std::string_view, kFieldCount> kNames = {
      "Find a number", "1st date", "2nd date", "Square size", "Center #", "Bonds quote", "Grid size"};
  return kNames[static_cast<std::size_t>(field)];
}

std::string DayCountText(std::string_view firstDate, std::string_view secondDate, char separator) {
  // Converted in its own statement so that, with two bad dates, the first is the one reported.
  const double firstDay = DateTextToJulianDay(firstDate, separator);
  return DayCountText(firstDay, DateTextToJulianDay(secondDate, separator), separator);
}

std::string DayCountText(double firstDay, double secondDay, char separator) {
  const std::int64_t dayCount = RoundHalfEven(Real(secondDay) - firstDay);
  return RealToText(static_cast<Real>(dayCount), separator);
}

namespace {

// Start's steps, with number(cells, first date's day) writing the cells of the square once
// it has its size: the spiral, or the labels of an action that starts from it.
template <typename Number>
void StartNumbering(FormControls& form, Number number) {
  const char separator = form.DecimalSeparator();
  // These three reads come before the first write, so a bad cell size or date leaves the form
  // unchanged.
  const std::int32_t cellSize = ReadField(Field::CellSize, [&] { return TextToInteger(form.Text(Field::CellSize)); });
  const double firstDay = ReadField(Field::FirstDate, [&] { return DateTextToJulianDay(form.Text(Field::FirstDate), separator); });
  const double secondDay = ReadField(Field::SecondDate, [&] { return DateTextToJulianDay(form.Text(Field::SecondDate), separator); });
  form.SetDayCountCaption(DayCountText(firstDay, secondDay, separator));
  form.SetText(Field::CentreNumber, "0");
  form.SetCellSize(cellSize);
  // The numbering runs inside this read too, so its errors name the square size; by then the
  // caption, centre number and cell size have been set.
  ReadField(Field::SquareSize, [&] {
    form.SetSquareSize(TextToInteger(form.Text(Field::SquareSize)));
    // A size the spiral cannot fill fails here.
    number(form.Cells(), firstDay);
  });
}

}  // namespace

void RunStart(FormControls& form) {
  StartNumbering(form, [](CellMatrix& cells, double) {
    // A Start that keeps the size of an untouched spiral (a new searched number, Clear)
    // has nothing to renumber.
    if (!HoldsSpiral(cells)) BuildSpiral(cells);
  });
}

// Center and Dates write each cell's label straight from its spiral number, in the pass
// that Start would number it in: nothing can fail after the numbering.
void RunCentre(FormControls& form) {
  // Saved first, because StartNumbering overwrites the field with "0"; a failure after that leaves
  // the "0" showing.
  const std::string typed = form.Text(Field::CentreNumber);
  // Worked out before Start's steps, so a bad entry fails with nothing changed.
  const std::int32_t offset = ReadField(
      Field::CentreNumber, [&] { return CentreOffset(typed, form.Checked(Box::CentreDown), form.DecimalSeparator()); });
  StartNumbering(form, [offset](CellMatrix& cells, double) {
    BuildLabelledSpiral(cells, [offset](std::uint32_t n, char* out) { return WriteCentredNumber(out, n, offset); });
  });
  form.SetText(Field::CentreNumber, typed);
}

void RunDates(FormControls& form) {
  // In weeks, number 3 falls (3 - 1) x 7 = 14 days after the first date.
  const int stepDays = DateStepDays(form.Checked(Box::Weeks));
  StartNumbering(form, [stepDays](CellMatrix& cells, double firstDay) {
    BuildLabelledSpiral(cells, SpiralDates(firstDay, stepDays));
  });
}

std::chrono::sys_days CheckTradingDates(const FormControls& form, const TradingCalendar& calendar) {
  if (form.Checked(Box::Weeks)) {
    throw Error("Dates in trading days steps one trading day a number: it does not go with Weeks");
  }
  const std::chrono::sys_days start = ReadField(Field::FirstDate, [&] {
    const std::chrono::sys_days day = DayOfDateText(form.Text(Field::FirstDate), form.DecimalSeparator());
    calendar.IsTradingDay(day);  // refuses a day the calendar does not read
    return day;
  });
  // A square whose days would run past the calendar's last year is refused from its size
  // (a size that does not read is Start's to refuse).
  const std::optional<std::int32_t> size = ParseInteger(form.Text(Field::SquareSize));
  if (size && *size > 1 && *size <= kLargestSquareSize) CheckTradingDaysFrom(calendar, start, std::int64_t{*size} * *size);
  return start;
}

void RunTradingDates(FormControls& form, const TradingCalendar& calendar) {
  const std::chrono::sys_days start = CheckTradingDates(form, calendar);
  // The days are listed once the square has its size, then each cell's date is written as
  // Start would number it, in one pass.
  StartNumbering(form, [&](CellMatrix& cells, double) {
    if (cells.ColCount() < 2) return BuildSpiral(cells);
    std::vector<std::chrono::sys_days> tradingDays;
    try {
      tradingDays = TradingDaysFrom(calendar, start, std::int64_t{cells.ColCount()} * cells.RowCount());
    } catch (...) {
      BuildSpiral(cells);  // the cells as Start leaves them, then the error
      throw;
    }
    const ShortDatesAfter dates(0);  // a day's short date from its Julian day number
    BuildLabelledSpiral(cells, [&tradingDays, &dates](std::uint32_t n, char* out) {
      return dates.Write(out, JulianDayNumberOf(tradingDays[n - 1]));
    });
  });
}

void RunBonds(FormControls& form) {
  const std::string fieldText = form.Text(Field::BondQuote);
  const std::string startQuote = ReadField(Field::BondQuote, [&] { return StartQuoteText(fieldText); });
  // Written back before the count is parsed, so the adjusted quote stays in the field even if
  // StartCount fails.
  if (startQuote != fieldText) form.SetText(Field::BondQuote, startQuote);
  const std::int32_t startCount = ReadField(Field::BondQuote, [&] { return StartCount(startQuote); });
  ApplyBondPrices(form.Cells(), startCount, form.Checked(Box::BondsDown),
                  form.DecimalSeparator());
}

void RunPrices(FormControls& form, const PriceMap& map) {
  StartNumbering(form, [&map](CellMatrix& cells, double) { BuildPricedSpiral(cells, map); });
}

void StepSquareSize(FormControls& form, bool up) {
  // Held in 64 bits so the step cannot overflow: 2147483647 up writes 2147483649, which
  // TextToInteger then refuses.
  const std::int64_t size = ReadField(Field::SquareSize, [&] { return TextToInteger(form.Text(Field::SquareSize)); });
  form.SetText(Field::SquareSize, IntegerToText(up ? size + 2 : size - 2));
  form.PerformStart();
}

void StepSecondDate(FormControls& form, bool up) {
  const double day =
      ReadField(Field::SecondDate, [&] { return DateTextToJulianDay(form.Text(Field::SecondDate), form.DecimalSeparator()); });
  // Stepping the day number carries over month and year ends without special cases.
  form.SetText(Field::SecondDate, JulianDayToDateText(NarrowToDouble(Real(day) + (up ? 1 : -1))));
  form.PerformStart();
}

void StepCellSize(FormControls& form, bool up) {
  const std::int64_t size = ReadField(Field::CellSize, [&] { return TextToInteger(form.Text(Field::CellSize)); });
  form.SetText(Field::CellSize, IntegerToText(up ? size + 1 : size - 1));
  const std::int32_t stepped = ReadField(Field::CellSize, [&] { return TextToInteger(form.Text(Field::CellSize)); });
  // Each bound acts only in its own direction: 65 up becomes 66 and returns to 65, but 10 up stays
  // at 11 and 80 down at 79.
  if (up && stepped >= 65) form.SetText(Field::CellSize, "65");
  if (!up && stepped <= 18) form.SetText(Field::CellSize, "18");
  form.PerformStart();
}

}  // namespace velmora
