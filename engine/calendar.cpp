#include "calendar.h"

#include <cmath>
#include <ctime>

#include "numeric_text.h"
#include "real.h"

namespace velmora {

namespace {

// The Gregorian date of the whole day nearest to jd, by Fliegel and Van Flandern (1968).
// Every value is a whole number, stored as a double; every quotient is cut toward zero.
struct GregorianDate {
  double year;
  double month;
  double day;
};

// Below 2^40 every value and product of the algorithm stays under 2^53, so doubles hold
// them exactly and no real quotient can round onto a whole number: integer division, which
// also cuts toward zero, gives the same dates several times faster.
constexpr Real kExactInIntegers = 0x1p40L;

GregorianDate ToGregorianInIntegers(std::int64_t l) {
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

GregorianDate ToGregorianInReals(double l) {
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

GregorianDate ToGregorian(double julianDay) {
  const Real l = WholePart(Real(julianDay) + 0.5L) + 68569;
  if (std::fabs(l) < kExactInIntegers) return ToGregorianInIntegers(static_cast<std::int64_t>(l));
  return ToGregorianInReals(NarrowToDouble(l));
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
  const GregorianDate date = ToGregorian(julianDay);
  std::string text = RealToText(date.year);
  text += '.';
  AppendTwoDigits(text, date.month);
  AppendTwoDigits(text, date.day);
  return text;
}

std::string JulianDayToShortDate(double julianDay) {
  const GregorianDate date = ToGregorian(julianDay);
  std::string text;
  AppendTwoDigits(text, date.month);
  AppendTwoDigits(text, date.day);
  // The third and fourth characters of the year's text: its last two digits for the
  // four-digit years of everyday use.
  if (date.year >= 1000 && date.year <= 9999) {
    AppendTwoDigits(text, static_cast<int>(date.year) % 100);
  } else {
    const std::string year = RealToText(date.year);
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
