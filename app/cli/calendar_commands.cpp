// The commands about dates and time: days, julian, tradingdays, squaring, sun and season.

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/command_support.h"
#include "engine/calendar.h"
#include "engine/form_actions.h"
#include "engine/numeric_text.h"
#include "engine/squaring.h"
#include "engine/sun.h"

namespace cli {

int Days(const Arguments& args) {
  std::cout << velmora::DayCountText(args.Positional(0), args.Positional(1)) << '\n';
  return 0;
}

int Julian(const Arguments& args) {
  const double day = velmora::DateTextToJulianDay(args.Positional(0));
  std::cout << velmora::RealToText(day) << '\t' << velmora::JulianDayToDateText(day) << '\t'
            << velmora::JulianDayToShortDate(day) << '\n';
  return 0;
}

int TradingDays(const Arguments& args) {
  const std::chrono::sys_days first = velmora::DayOfDateText(args.Positional(0));
  const std::chrono::sys_days second = velmora::DayOfDateText(args.Positional(1));
  std::cout << CalendarOf(args).TradingDaysBetween(first, second) << '\n';
  return 0;
}

int Squaring(const Arguments& args) {
  const std::optional<velmora::PriceMap> map = PriceMapOf(args);
  const velmora::ExactRatio number = (map ? *map : velmora::PriceMap("1", "1")).NumberOnSquare(args.Positional(0));
  velmora::SquaringQuery query;
  query.priceCell = static_cast<std::uint64_t>(velmora::NearestWhole(number));
  query.pivot = velmora::DayOfDateText(args.Positional(1));
  query.horizon = velmora::ReadHorizon(args.Value("--horizon").value_or("365"));
  query.aspects = velmora::ReadAspects(args.Value("--aspects").value_or("0,90,180,270"));
  query.orb = velmora::ReadOrb(args.Value("--orb").value_or("0"));
  std::cout << velmora::SquaringTableText(velmora::SquaringRows(query, CalendarOf(args, "calendar")));
  return 0;
}

int Sun(const Arguments& args) {
  const std::string longitude = velmora::SunLongitudeText(velmora::DayOfDateText(args.Positional(0)));
  std::cout << "longitude\t" << longitude << '\n';
  return 0;
}

int Season(const Arguments& args) {
  const velmora::ExactDegrees degrees = velmora::ReadDegrees(args.Positional(0));
  const std::string_view yearText = args.Positional(1);
  const std::optional<std::int64_t> year = velmora::ParseInteger(yearText);
  if (!year || *year < velmora::kFirstSunYear || *year > velmora::kLastSunYear) {
    throw velmora::Error("'" + std::string(yearText) + "' is not a year from " + std::to_string(velmora::kFirstSunYear) +
                         " to " + std::to_string(velmora::kLastSunYear));
  }
  const velmora::SunInstant reached =
      velmora::SeasonMinute(static_cast<double>(degrees.billionths) / 1e9, static_cast<int>(*year));
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(reached);
  const std::chrono::hh_mm_ss time{reached - day};
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()));
  std::cout << velmora::DateTextOfDay(day) << '\t' << clock << '\n';
  return 0;
}

}  // namespace cli
