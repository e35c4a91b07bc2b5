#pragma once
// Squaring price with time: the days after a pivot whose count, read as a number on the
// square, stands at an aspect to the pivot price's angle. The count d of days after the
// pivot (calendar days or trading days), or of degrees a body has moved since, is the
// number d; its cell angle less the price's cell angle is compared with each aspect
// exactly, on rational angles.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ephemeris.h"
#include "engine/real.h"
#include "engine/trading_calendar.h"

namespace velmora {

// Degrees typed as a decimal with at most 9 decimals, held exactly in billionths.
struct ExactDegrees {
  std::int64_t billionths = 0;
};

// The most days a squaring table looks ahead.
inline constexpr std::int64_t kLongestSquaringHorizon = 100'000;

// Reads an aspect (0 to 360 degrees), an orb (0 to 180) or a horizon (1 to 100,000);
// anything else raises an Error naming the text.
ExactDegrees ReadAspect(std::string_view text);
ExactDegrees ReadOrb(std::string_view text);
// Degrees of the circle (0 to 360) for anything else, such as a longitude of the Sun.
ExactDegrees ReadDegrees(std::string_view text);
std::int64_t ReadHorizon(std::string_view text);
// The aspects of a comma-separated list ("0,90,180,270").
std::vector<ExactDegrees> ReadAspects(std::string_view list);
// Degrees as the table writes them: "90", "22.5".
std::string DegreesText(ExactDegrees degrees);

struct SquaringQuery {
  std::uint64_t priceCell = 1;  // the number of the pivot price's cell
  std::chrono::sys_days pivot;
  std::int64_t horizon = 365;
  std::vector<ExactDegrees> aspects;
  ExactDegrees orb;
};

struct SquaringRow {
  std::chrono::sys_days date;  // the count-th day after the pivot, or the day of count degrees
  std::int64_t count = 0;
  std::int64_t ring = 0;
  Real angle = 0;              // the count's cell angle
  ExactDegrees aspect;         // the nearest matching aspect, the first listed on a tie
};

// The aspect nearest the angle of count's cell from priceCell's, within the orb (the first
// listed on a tie), worked out exactly on rational angles; none outside every orb.
const ExactDegrees* AspectOfCount(const std::vector<ExactDegrees>& aspects, ExactDegrees orb, std::uint64_t priceCell,
                                  std::int64_t count);

// The rows of the counts 1 .. horizon that stand within the orb of an aspect, in count
// order. The calendar gives the days (every day, or its trading days).
std::vector<SquaringRow> SquaringRows(const SquaringQuery& query, const TradingCalendar& calendar);
// The rows of the counts 1 .. horizon in degrees of a body's geocentric longitude, moved
// from its place at 0h UT of the pivot day: count d's date is the day (UT) of the moment
// it has moved d degrees, a degree passed again in a retrograde loop giving a row for
// each pass, in time order. A span outside the body's dates raises its Error.
std::vector<SquaringRow> SquaringRowsInDegrees(const SquaringQuery& query, Body body);

// The rows' cells as written: date text (2024.0117), count, ring, exact angle, aspect.
std::array<std::string, 5> SquaringRowTexts(const SquaringRow& row, char decimalSeparator = '.');
// The table as tab-separated lines under "date<TAB>count<TAB>ring<TAB>angle<TAB>aspect".
std::string SquaringTableText(const std::vector<SquaringRow>& rows, char decimalSeparator = '.');

}  // namespace velmora
