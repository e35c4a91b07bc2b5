#include "engine/squaring.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/sky_events.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"
#include "engine/text_list.h"
#include "engine/trading_dates.h"

namespace velmora {
namespace {

constexpr std::int64_t kBillion = 1'000'000'000;
constexpr int kMostDecimals = 9;

// A decimal such as "22.5" or "-1" in billionths; none when it is not one or is too large.
std::optional<std::int64_t> ReadBillionths(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  };
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!allDigits(whole) || !allDigits(fraction) || whole.size() > 6 || fraction.size() > kMostDecimals) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  for (int place = 0; place < kMostDecimals; ++place) {
    value = value * 10 + (place < static_cast<int>(fraction.size()) ? fraction[place] - '0' : 0);
  }
  return negative ? -value : value;
}

ExactDegrees ReadDegreesWithin(std::string_view text, std::int64_t most, std::string_view what) {
  const std::optional<std::int64_t> billionths = ReadBillionths(text);
  if (!billionths || *billionths < 0 || *billionths > most * kBillion) {
    throw Error("'" + std::string(text) + "' is not " + std::string(what) + ": it runs from 0 to " +
                std::to_string(most) + " degrees, with at most 9 decimals");
  }
  return {*billionths};
}

// A cell's exact angle as a fraction of degrees: 45 x step / ring (0 / 1 at the centre).
struct RationalAngle {
  __int128 numerator = 0;
  __int128 denominator = 1;
};

RationalAngle AngleOf(std::uint64_t n) {
  if (n <= 1) return {};
  const RingStep at = RingStepOf(n);
  return {__int128{45} * at.step, at.ring};
}

// The value within [0, circle), for a value within a few circles of it (every angle here
// lies in (-360, 360] degrees): a turn or two added or taken away, cheaper than a 128-bit
// division in a search that asks millions of times.
template <typename Int>
Int Wrap(Int value, Int circle) {
  while (value < 0) value += circle;
  while (value >= circle) value -= circle;
  return value;
}

}  // namespace

ExactDegrees ReadAspect(std::string_view text) { return ReadDegreesWithin(text, 360, "an aspect"); }
ExactDegrees ReadOrb(std::string_view text) { return ReadDegreesWithin(text, 180, "an orb"); }
ExactDegrees ReadDegrees(std::string_view text) { return ReadDegreesWithin(text, 360, "a number of degrees"); }

std::int64_t ReadHorizon(std::string_view text) {
  const std::optional<std::int64_t> billionths = ReadBillionths(text);
  if (!billionths || *billionths % kBillion != 0 || *billionths < kBillion ||
      *billionths > kLongestSquaringHorizon * kBillion) {
    throw Error("'" + std::string(text) + "' is not a horizon: it runs from 1 to " +
                std::to_string(kLongestSquaringHorizon) + " days");
  }
  return *billionths / kBillion;
}

std::vector<ExactDegrees> ReadAspects(std::string_view list) {
  std::vector<ExactDegrees> aspects;
  for (const std::string_view aspect : ListItems(list)) aspects.push_back(ReadAspect(aspect));
  return aspects;
}

std::string DegreesText(ExactDegrees degrees) {
  std::string text = std::to_string(degrees.billionths / kBillion);
  if (std::int64_t fraction = degrees.billionths % kBillion; fraction != 0) {
    std::string digits = std::to_string(kBillion + fraction).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.' + digits;
  }
  return text;
}

namespace {

// The aspect nearest the angle between two cells, within the orb, in integers of type Int:
// billionths of a degree over the product of the two rings.
template <typename Int>
const ExactDegrees* NearestAspect(const std::vector<ExactDegrees>& aspects, ExactDegrees orb, const RationalAngle& price,
                                  const RationalAngle& angle) {
  const auto scale = static_cast<Int>(angle.denominator * price.denominator);
  const Int circle = 360 * scale * kBillion;
  const Int apart = Wrap(static_cast<Int>((angle.numerator * price.denominator - price.numerator * angle.denominator) * kBillion), circle);
  const Int within = orb.billionths * scale;
  const ExactDegrees* nearest = nullptr;
  Int nearestDistance = 0;
  for (const ExactDegrees& aspect : aspects) {
    const Int off = Wrap(apart - aspect.billionths * scale, circle);
    const Int distance = std::min(off, circle - off);
    if (distance <= within && (!nearest || distance < nearestDistance)) {
      nearest = &aspect;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Every value NearestAspect meets lies within three circles of 0 (each angle within a turn
// of it): in 64 bits while the product of the rings stays under this, as it does for the
// cells of every price and count of days a chart holds; in 128 bits past it.
constexpr __int128 kMostScaleIn64Bits = 8'000'000;

const ExactDegrees* AspectOfAngles(const std::vector<ExactDegrees>& aspects, ExactDegrees orb, const RationalAngle& price,
                                   const RationalAngle& angle) {
  if (angle.denominator * price.denominator <= kMostScaleIn64Bits) return NearestAspect<std::int64_t>(aspects, orb, price, angle);
  return NearestAspect<__int128>(aspects, orb, price, angle);
}

}  // namespace

const ExactDegrees* AspectOfCount(const std::vector<ExactDegrees>& aspects, ExactDegrees orb, std::uint64_t priceCell,
                                  std::int64_t count) {
  return AspectOfAngles(aspects, orb, AngleOf(priceCell), AngleOf(static_cast<std::uint64_t>(count)));
}

namespace {

SquaringRow RowOf(std::chrono::sys_days date, std::int64_t count, const ExactDegrees& aspect) {
  const auto number = static_cast<std::uint64_t>(count);
  return {date, count, SpiralRing(number), CellAngle(number), aspect};
}

}  // namespace

std::vector<SquaringRow> SquaringRows(const SquaringQuery& query, const TradingCalendar& calendar) {
  if (query.aspects.empty()) throw Error("Choose at least one aspect");
  const std::vector<std::chrono::sys_days> days = TradingDaysFrom(calendar, query.pivot, query.horizon + 1);
  const RationalAngle price = AngleOf(query.priceCell);
  std::vector<SquaringRow> rows;
  for (std::int64_t count = 1; count <= query.horizon; ++count) {
    if (const ExactDegrees* aspect = AspectOfAngles(query.aspects, query.orb, price, AngleOf(static_cast<std::uint64_t>(count)))) {
      rows.push_back(RowOf(days[static_cast<std::size_t>(count)], count, *aspect));
    }
  }
  return rows;
}

std::vector<SquaringRow> SquaringRowsInDegrees(const SquaringQuery& query, Body body) {
  if (query.aspects.empty()) throw Error("Choose at least one aspect");
  const double pivot = static_cast<double>(JulianDayNumberOf(query.pivot)) - 0.5;
  std::vector<SquaringRow> rows;
  for (const DegreesMoved& moment : MomentsOfDegreesMoved(body, pivot, 1, static_cast<int>(query.horizon), false)) {
    const auto count = static_cast<std::int64_t>(std::llround(moment.moved));
    if (const ExactDegrees* aspect = AspectOfCount(query.aspects, query.orb, query.priceCell, count)) {
      rows.push_back(RowOf(DayOfMoment(moment.julianDay), count, *aspect));
    }
  }
  return rows;
}

std::array<std::string, 5> SquaringRowTexts(const SquaringRow& row, char decimalSeparator) {
  std::string degrees = DegreesText(row.aspect);
  std::replace(degrees.begin(), degrees.end(), '.', decimalSeparator);
  return {DateTextOfDay(row.date), std::to_string(row.count), std::to_string(row.ring),
          RealToText(row.angle, decimalSeparator), degrees};
}

std::string SquaringTableText(const std::vector<SquaringRow>& rows, char decimalSeparator) {
  std::string text = "date\tcount\tring\tangle\taspect\n";
  for (const SquaringRow& row : rows) {
    const std::array<std::string, 5> cells = SquaringRowTexts(row, decimalSeparator);
    for (std::size_t i = 0; i < cells.size(); ++i) text += cells[i] + (i + 1 < cells.size() ? '\t' : '\n');
  }
  return text;
}

}  // namespace velmora
