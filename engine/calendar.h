#pragma once
// Dates as the fields hold them ("2000.0324" is 24 March 2000, read as one decimal number)
// and Julian days (doubles whose whole part is the Julian Day Number: 1 January 2000 is
// 2451545). Months and days beyond the calendar roll over; texts up to 14 October 1582
// are read in the Julian calendar, later ones in the Gregorian, and Julian days are written
// back the same way: days before 15 October 1582 (2299161) as Julian-calendar dates.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct DateParts {
  std::int32_t Year;
  std::int32_t Month;
  double Day;  // the day with a small positive fraction: "2000.0324" gives 24.0000001005
};

// "2000.0324" -> {2000, 3, 24.0000001...}; "2000.3" -> {2000, 29, 100.0000000995}.
// A text that is not a real raises its conversion error.
DateParts ParseDateText(std::string_view text, char decimalSeparator = '.');

// The Julian day of year, month and day (which may roll over): (2000, 1, 1) -> 2451545.
double JulianDayNumber(double year, double month, double day);

// ParseDateText then JulianDayNumber, as every reader of a date field does.
double DateTextToJulianDay(std::string_view text, char decimalSeparator = '.');

// The date of the whole day nearest to jd: 2451628 -> "2000.0324", 2299160 -> "1582.1004"
// (Julian calendar). The year is written in every digit.
std::string JulianDayToDateText(double julianDay);
// Month, day and the third and fourth characters of the year: 2451628 -> "032400".
std::string JulianDayToShortDate(double julianDay);
// The same text appended to out.
void AppendShortDate(std::string& out, double julianDay);
// The short dates of whole day offsets from a start day: Write(out, k) writes what
// AppendShortDate(NarrowToDouble(Real(k) + startDay)) appends, in integers wherever they
// give it exactly (the everyday dates), for labelling millions of cells. It writes at most
// kLongestShortDate bytes into out and returns their count.
inline constexpr std::size_t kLongestShortDate = 6;
class ShortDatesAfter {
 public:
  explicit ShortDatesAfter(double startDay);
  std::size_t Write(char* out, std::int64_t dayOffset) const;

 private:
  double startDay_;
  std::optional<std::int64_t> firstWholeDay_;  // the whole day of offset 0, when it is fixed
};

// The local date from the system clock.
std::chrono::year_month_day LocalToday();
// A date as a date text, the year cut to four characters: 2024-03-05 -> "2024.0305".
std::string TodayDateText(std::chrono::year_month_day today = LocalToday());

}  // namespace velmora
