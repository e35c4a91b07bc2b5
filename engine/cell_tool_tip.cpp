/*
 * Builds a cell's tool tip from its text, its spiral number and the reading. CellToolTipText
 * appends the lines to one string in a fixed order: the reading's kind chooses the date, quote or
 * root angle lines, while ring, angle and line name come from the spiral number alone. The date
 * and quote helpers answer with an empty value when the text does not fit, and the tip then goes
 * without that line.
 */
#include "engine/cell_tool_tip.h"

#include <cmath>
#include <optional>

#include "engine/calendar.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"
#include "engine/sun.h"
#include "engine/trading_dates.h"

namespace velmora {

Real CellPrice(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator) {
  // A negative number counts as no price: "-5" on spiral number 12 gives 12.
  const std::optional<Real> price = ParseReal(cellText, decimalSeparator);
  return price && *price >= 0 ? *price : Real(spiralNumber);
}

std::string QuoteInThirtySeconds(std::string_view quote, char decimalSeparator) {
  // Points, then two characters of 32nds, as the quotes are written.
  if (quote.size() < 3) return {};
  // "10503" splits into "105" and "03"; the length test above leaves at least one character for
  // the points.
  const std::optional<std::int64_t> points = PlainDigits(quote.substr(0, quote.size() - 2));
  const std::optional<std::int64_t> thirtySeconds = PlainDigits(quote.substr(quote.size() - 2));
  if (!points || !thirtySeconds || *thirtySeconds > 31) return {};
  std::string text;
  AppendIntegerText(text, *points);
  text += '-';
  text += quote.substr(quote.size() - 2);
  text += ", ";
  AppendIntegerText(text, *points);
  // With no 32nds the trimming below would erase every digit and leave a bare separator.
  if (*thirtySeconds > 0) {
    // n/32 = n x 0.03125: five decimals at most, trailing zeros dropped.
    std::string decimals = std::to_string(*thirtySeconds * 3125);
    // Leading zeros keep the place value: 3 gives 9375, then "09375"; 16 gives "50000", trimmed to
    // "5".
    decimals.insert(0, 5 - decimals.size(), '0');
    decimals.erase(decimals.find_last_not_of('0') + 1);
    text += decimalSeparator;
    text += decimals;
  }
  text += " points";
  return text;
}

std::string ShortAngleText(Real degrees, char decimalSeparator) {
  constexpr Real kTenThousandths = 10000;
  // Rounding comes before the full-turn test: 359.99996 becomes 3600000 ten-thousandths, so 360,
  // and only then 0.
  const Real rounded = std::round(degrees * kTenThousandths) / kTenThousandths;
  // An angle just below a full turn rounds to 360, which is 0.
  return RealToText(rounded >= 360 ? rounded - 360 : rounded, decimalSeparator);
}

namespace {

// The Julian day a date cell stands for, when the cell shows that day (a relabelling that
// failed part way leaves other cells as they were).
std::optional<double> DayOfCell(std::string_view cellText, std::uint64_t spiralNumber, const CellReading& reading) {
  double day = 0;
  try {
    if (reading.tradingDays) {
      const std::chrono::sys_days start = DayOfJulianDayNumber(static_cast<std::int64_t>(reading.datesStartDay));
      day = static_cast<double>(JulianDayNumberOf(
          TradingDayAfter(*reading.tradingDays, start, static_cast<std::int64_t>(spiralNumber - 1))));
    } else {
      // Spiral number 1 is the start day itself; with a step of 7, number 3 lies 14 days later.
      day = NarrowToDouble(Real(spiralNumber - 1) * reading.dateStepDays + reading.datesStartDay);
    }
  } catch (const Error&) {
    return std::nullopt;
  }
  if (JulianDayToShortDate(day) != cellText) return std::nullopt;
  return day;
}

// The Sun's longitude at 0h UT of a Julian day; empty outside its years.
std::string SunLongitudeOfDay(double julianDay, char decimalSeparator) {
  try {
    // Floor, not the cast alone, picks the day: the cast would move a negative fractional day up
    // by one.
    return SunLongitudeText(DayOfJulianDayNumber(static_cast<std::int64_t>(std::floor(julianDay))), decimalSeparator);
  } catch (const Error&) {
    return {};
  }
}

}  // namespace

std::string CellToolTipText(std::string_view cellText, std::uint64_t spiralNumber, const CellReading& reading,
                            char decimalSeparator, std::string_view mapPrice) {
  std::string text = "Text: ";
  text += cellText;
  // Skips a label whose value is empty, so optional values can be passed in untested.
  const auto line = [&text](std::string_view label, const std::string& value) {
    if (value.empty()) return;
    text += '\n';
    text += label;
    text += ": ";
    text += value;
  };
  if (reading.kind == CellReading::Kind::Dates) {
    if (const std::optional<double> day = DayOfCell(cellText, spiralNumber, reading)) {
      line("Date", JulianDayToDateText(*day));
      line("Sun's longitude", SunLongitudeOfDay(*day, decimalSeparator));
    }
  }
  if (reading.kind == CellReading::Kind::Bonds) line("Quote", QuoteInThirtySeconds(cellText, decimalSeparator));
  line("Price on the map", std::string(mapPrice));
  line("Spiral number", IntegerToText(static_cast<std::int64_t>(spiralNumber)));
  line("Ring", IntegerToText(SpiralRing(spiralNumber)));
  line("Angle", ShortAngleText(CellAngle(spiralNumber), decimalSeparator));
  const std::optional<Real> value = ParseReal(cellText, decimalSeparator);
  // The kind is tested as well because a date or a quote made of digits also parses as a number.
  if (reading.kind == CellReading::Kind::Numbers && value && *value >= 0) {
    line("Root angle", ShortAngleText(RootAngle(*value), decimalSeparator) + " (of " + std::string(cellText) + ")");
  }
  line("Line", std::string(LineName(LineOf(spiralNumber))));
  return text;
}

}  // namespace velmora
