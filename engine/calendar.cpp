#include "calendar.h"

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

GregorianDate ToGregorian(double julianDay) {
  double l = NarrowToDouble(WholePart(Real(julianDay) + 0.5L) + 68569);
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

// Month and day in two digits: "03", "24".
std::string TwoDigits(double value) {
  std::string text = value >= 10 ? "" : "0";
  return text += RealToText(value);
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
  return RealToText(date.year) + "." + TwoDigits(date.month) + TwoDigits(date.day);
}

std::string JulianDayToShortDate(double julianDay) {
  const GregorianDate date = ToGregorian(julianDay);
  const std::string year = RealToText(date.year);
  return TwoDigits(date.month) + TwoDigits(date.day) + (year.size() > 2 ? year.substr(2, 2) : "");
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
