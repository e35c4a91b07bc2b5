#include "calendar.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

#include "numeric_text.h"
#include "real.h"

namespace velmora {

namespace {

// A calendar date of whole numbers, each stored as a double.
struct CalendarDate {
  double year;
  double month;
  double day;
};

// The first day of the Gregorian calendar, 15 October 1582; earlier days are written in
// the Julian calendar, as date texts before it are read.
constexpr double kFirstGregorianDay = 2299161;

// Below 2^40 every value and product of the algorithms stays under 2^53, so doubles hold
// them exactly and no real quotient can round onto a whole number: integer division, which
// also cuts toward zero, gives the same dates several times faster.
constexpr Real kExactInIntegers = 0x1p40L;

// The Gregorian date by Fliegel and Van Flandern (1968), from l = day number + 68569.
// Every quotient is cut toward zero.
CalendarDate GregorianInIntegers(std::int64_t l) {
  const std::int64_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::int64_t i = (l + 1) * 4000 / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * l / 2447;
  const std::int64_t day = l - 2447 * j / 80;
  l = j / 11;
  const std::int64_t month = j + 2 - 12 * l;
  const std::int64_t year = (n - 49) * 100 + i + l;
  return {static_cast<double>(year), static_cast<double>(month), static_cast<double>(day)};
}

CalendarDate GregorianInReals(double l) {
  const double n = NarrowToDouble(WholePart(4 * Real(l) / 146097));
  l = NarrowToDouble(l - WholePart((146097 * Real(n) + 3) / 4));
  const double i = NarrowToDouble(WholePart((Real(l) + 1) * 4000 / 1461001));
  l = NarrowToDouble(l - WholePart(1461 * Real(i) / 4) + 31);
  const double j = NarrowToDouble(WholePart(80 * Real(l) / 2447));
  const double day = NarrowToDouble(l - WholePart(2447 * Real(j) / 80));
  l = NarrowToDouble(WholePart(Real(j) / 11));
  const double month = NarrowToDouble(j + 2 - 12 * Real(l));
  const double year = NarrowToDouble((Real(n) - 49) * 100 + i + l);
  return {year, month, day};
}

// The Julian-calendar date of a day number, by the same scheme with the Julian leap rule
// alone; quotients are floored so that years before -4800 come out right too.
template <typename Number, typename Floor>
CalendarDate JulianCalendarDate(Number dayNumber, Floor floorDiv) {
  const Number c = dayNumber + 32082;               // days since 1 March -4800
  const Number d = floorDiv(4 * c + 3, 1461);       // years since then
  const Number e = c - floorDiv(1461 * d, 4);       // [0, 365]: day of that year
  const Number m = floorDiv(5 * e + 2, 153);        // [0, 11]: month from March
  const Number carry = floorDiv(m, 10);             // [0, 1]: January and February
  return {NarrowToDouble(d - 4800 + carry), NarrowToDouble(m + 3 - 12 * carry),
          NarrowToDouble(e - floorDiv(153 * m + 2, 5) + 1)};
}

CalendarDate ToCalendarDate(double julianDay) {
  const Real whole = WholePart(Real(julianDay) + 0.5L);
  const bool exact = std::fabs(whole) < kExactInIntegers;
  if (whole < kFirstGregorianDay) {
    if (exact) {
      return JulianCalendarDate(static_cast<std::int64_t>(whole), [](std::int64_t a, std::int64_t b) {
        return a / b - (a % b < 0 ? 1 : 0);
      });
    }
    return JulianCalendarDate(whole, [](Real a, Real b) { return std::floor(a / b); });
  }
  const Real l = whole + 68569;
  if (exact) return GregorianInIntegers(static_cast<std::int64_t>(l));
  return GregorianInReals(NarrowToDouble(l));
}

// A whole year in every digit, however large, with "-" before a negative one: a year
// of 10^16 is "10000000000000000", never "1E16", so the text reads back as a date.
void AppendYearText(std::string& out, double year) {
  std::array<char, 320> digits;  // the largest double has 309 digits
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), year + 0.0,
                                 std::chars_format::fixed).ptr;
  out.append(digits.data(), end);
}

// Month and day in two digits: "0" before a value below 10 ("03", "24", "0-5").
void AppendTwoDigits(std::string& out, double value) {
  if (value >= 0 && value < 100 && value == static_cast<int>(value)) {  // the common case
    const int whole = static_cast<int>(value);
    out += static_cast<char>('0' + whole / 10);
    out += static_cast<char>('0' + whole % 10);
    return;
  }
  if (!(value >= 10)) out += '0';
  AppendRealText(out, value);
}

}  // namespace

DateParts ParseDateText(std::string_view text, char decimalSeparator) {
  const double x = NarrowToDouble(TextToReal(text, decimalSeparator));
  const auto year = static_cast<std::int32_t>(TruncateToInteger(x));
  double t = NarrowToDouble((Real(x) - year) * 100);
  if (!(t >= 0)) t = -t;  // a negative year reads month and day as a positive one does
  const auto month = static_cast<std::int32_t>(TruncateToInteger(t));
  const double day = NarrowToDouble((Real(t) - month) * 100 + 0.0000001L);
  return {year, month, day};
}

double JulianDayNumber(double year, double month, double day) {
  const double c = NarrowToDouble((Real(year) + 4800) * 12 + month - 3);  // months since March -4800
  const Real a = WholePart(Real(c) / 12);
  const double p = NarrowToDouble(((c - 12 * a) * 2 + 7 + 365 * Real(c)) / 12);
  double j = NarrowToDouble(WholePart(p) + day + WholePart(Real(c) / 48) - 32083);
  if (j > 2299171) {  // from 15 October 1582: the Gregorian correction
    j = NarrowToDouble(WholePart(Real(c) / 4800) + j - WholePart(Real(c) / 1200) + 38);
  }
  return j;
}

double DateTextToJulianDay(std::string_view text, char decimalSeparator) {
  const DateParts parts = ParseDateText(text, decimalSeparator);
  return JulianDayNumber(parts.Year, parts.Month, parts.Day);
}

std::string JulianDayToDateText(double julianDay) {
  const CalendarDate date = ToCalendarDate(julianDay);
  std::string text;
  AppendYearText(text, date.year);
  text += '.';
  AppendTwoDigits(text, date.month);
  AppendTwoDigits(text, date.day);
  return text;
}

std::string JulianDayToShortDate(double julianDay) {
  const CalendarDate date = ToCalendarDate(julianDay);
  std::string text;
  AppendTwoDigits(text, date.month);
  AppendTwoDigits(text, date.day);
  // The third and fourth characters of the year's text: its last two digits for the
  // four-digit years of everyday use.
  if (date.year >= 1000 && date.year <= 9999) {
    AppendTwoDigits(text, static_cast<int>(date.year) % 100);
  } else {
    std::string year;
    AppendYearText(year, date.year);
    if (year.size() > 2) text.append(year, 2, 2);
  }
  return text;
}

std::chrono::year_month_day LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::string TodayDateText(std::chrono::year_month_day today) {
  const auto twoDigits = [](unsigned value) {
    std::string text = value < 10 ? "0" : "";
    return text += IntegerToText(value);
  };
  return IntegerToText(static_cast<int>(today.year())).substr(0, 4) + "." +
         twoDigits(static_cast<unsigned>(today.month())) +
         twoDigits(static_cast<unsigned>(today.day()));
}

}  // namespace velmora
