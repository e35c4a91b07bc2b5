#include "engine/calendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/numeric_text.h"
#include "engine/real.h"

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

// A calendar date in whole numbers.
struct WholeDate {
  std::int64_t year;
  std::int64_t month;
  std::int64_t day;
};

// The Gregorian date of a day number from 2299161 to 2^40 by Neri and Schneider's
// Euclidean affine functions (2022): unsigned products and shifts instead of a chain of
// divisions. For whole days it gives Fliegel and Van Flandern's dates (GregorianInReals).
WholeDate GregorianInIntegers(std::int64_t dayNumber) {
  const auto n = static_cast<std::uint64_t>(dayNumber - 1721120);  // days since 1 March of year 0
  const std::uint64_t n1 = 4 * n + 3;
  const std::uint64_t century = n1 / 146097;                       // centuries since then
  const std::uint64_t n2 = n1 % 146097 / 4 * 4 + 3;                // [3, 146095]: 4 x day of the century + 3
  const std::uint64_t p2 = 2939745 * n2;
  const std::uint64_t yearOfCentury = p2 >> 32;                    // [0, 99]
  const std::uint64_t dayOfYear = (p2 & 0xFFFFFFFF) / 2939745 / 4;  // [0, 365], from 1 March
  const std::uint64_t n3 = 2141 * dayOfYear + 197913;
  const auto month = static_cast<std::int64_t>(n3 >> 16);          // [3, 14]: March to February
  const auto day = static_cast<std::int64_t>((n3 & 0xFFFF) / 2141) + 1;  // [1, 31]
  const bool january = dayOfYear >= 306;  // January or February: the next year's
  return {static_cast<std::int64_t>(100 * century + yearOfCentury) + (january ? 1 : 0),
          january ? month - 12 : month, day};
}

CalendarDate GregorianInReals(double l) {
  const double n = NarrowToDouble(WholePart(4 * Real(l) / 146097));  // 400-year cycles since -4800
  l = NarrowToDouble(l - WholePart((146097 * Real(n) + 3) / 4));       // [0, 36524]: day of the century
  const double i = NarrowToDouble(WholePart((Real(l) + 1) * 4000 / 1461001));  // [0, 99]: year of it
  l = NarrowToDouble(l - WholePart(1461 * Real(i) / 4) + 31);          // [31, 396]: day of that year
  const double j = NarrowToDouble(WholePart(80 * Real(l) / 2447));     // [1, 12]: month from March
  const double day = NarrowToDouble(l - WholePart(2447 * Real(j) / 80));  // [1, 31]
  l = NarrowToDouble(WholePart(Real(j) / 11));                         // [0, 1]: January and February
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

// The date of a whole day number below kExactInIntegers in magnitude.
CalendarDate DateOfDayNumber(std::int64_t whole) {
  if (whole < kFirstGregorianDay) {
    return JulianCalendarDate(whole, [](std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); });
  }
  const WholeDate date = GregorianInIntegers(whole);
  return {static_cast<double>(date.year), static_cast<double>(date.month), static_cast<double>(date.day)};
}

CalendarDate ToCalendarDate(double julianDay) {
  const Real whole = WholePart(Real(julianDay) + 0.5L);
  if (std::fabs(whole) < kExactInIntegers) return DateOfDayNumber(static_cast<std::int64_t>(whole));
  if (whole < kFirstGregorianDay) {
    return JulianCalendarDate(whole, [](Real a, Real b) { return std::floor(a / b); });
  }
  return GregorianInReals(NarrowToDouble(whole + 68569));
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

// Month, day and the third and fourth characters of the year: "032400".
void AppendShortDate(std::string& text, const CalendarDate& date) {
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
  std::string text;
  AppendShortDate(text, julianDay);
  return text;
}

void AppendShortDate(std::string& text, double julianDay) { AppendShortDate(text, ToCalendarDate(julianDay)); }

ShortDatesAfter::ShortDatesAfter(double startDay) : startDay_(startDay) {
  // A day below 2^32 is narrowed from its exact value with an error below 2^-20 in all, so
  // when the start's fraction is further than that from a half, every whole day offset
  // lands on the same side of it: the nearest whole day is the offset plus a fixed one.
  const double whole = std::floor(startDay);
  const double fraction = startDay - whole;
  if (std::fabs(startDay) < 0x1p32 && std::fabs(fraction - 0.5) > 0x1p-20) {
    firstWholeDay_ = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  }
}

std::size_t ShortDatesAfter::Write(char* out, std::int64_t dayOffset) const {
  if (firstWholeDay_ && dayOffset > -0x100000000LL && dayOffset < 0x100000000LL) {
    const std::int64_t dayNumber = *firstWholeDay_ + dayOffset;
    if (dayNumber >= kFirstGregorianDay && dayNumber < 0xFFFFFFFFLL) {  // the everyday case
      const WholeDate date = GregorianInIntegers(dayNumber);  // month and day of two digits
      const auto digit = [](std::int64_t value) { return static_cast<char>('0' + value); };
      out[0] = digit(date.month / 10);
      out[1] = digit(date.month % 10);
      out[2] = digit(date.day / 10);
      out[3] = digit(date.day % 10);
      // The year's text, of which the third and fourth characters go after the day.
      char year[24];
      const std::size_t yearLength = static_cast<std::size_t>(std::to_chars(year, year + sizeof year, date.year).ptr - year);
      const std::size_t kept = std::min<std::size_t>(yearLength, 4) - std::min<std::size_t>(yearLength, 2);
      std::copy_n(year + 2, kept, out + 4);
      return 4 + kept;
    }
  }
  std::string text;
  AppendShortDate(text, NarrowToDouble(Real(dayOffset) + startDay_));
  return static_cast<std::size_t>(std::copy(text.begin(), text.end(), out) - out);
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
