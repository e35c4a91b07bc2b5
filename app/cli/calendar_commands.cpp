// The commands about dates and time: days, julian, tradingdays, squaring, sun, season,
// planets, aspects and degrees.

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/command_support.h"
#include "engine/calendar.h"
#include "engine/ephemeris.h"
#include "engine/form_actions.h"
#include "engine/numeric_text.h"
#include "engine/sky_events.h"
#include "engine/squaring.h"
#include "engine/sun.h"

namespace cli {

int Days(const Arguments& args) {
  std::cout << velmora::DayCountText(args.Positional(0), args.Positional(1)) << '\n';
  return 0;
}

int Julian(const Arguments& args) {
  // The Julian Day Number of the whole day the date names, as the date text beside it: the
  // date fields' reading of "2000.0101" carries a ten-millionth of a day it does not mean.
  const double day = velmora::DateTextToJulianDay(args.Positional(0));
  std::cout << std::llround(day) << '\t' << velmora::JulianDayToDateText(day) << '\t'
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
  if (const std::optional<std::string_view> body = args.Value("--body")) {
    if (args.Value("--calendar") || args.Value("--holidays")) throw UsageError{"--body counts degrees, not the days of a calendar"};
    std::cout << velmora::SquaringTableText(velmora::SquaringRowsInDegrees(query, velmora::BodyNamed(*body)));
  } else {
    std::cout << velmora::SquaringTableText(velmora::SquaringRows(query, CalendarOf(args, "calendar")));
  }
  return 0;
}

int Sun(const Arguments& args) {
  const std::string longitude = velmora::SunLongitudeText(velmora::DayOfDateText(args.Positional(0)));
  std::cout << "longitude\t" << longitude << '\n';
  return 0;
}

namespace {

constexpr double kJulianDayOfUnixEpoch = 2440587.5;
// The most steps `degrees` lists: a degree at a time, three turns of the zodiac.
constexpr std::int64_t kMostDegreeSteps = 1080;

// "HH:MM" (UT) as a fraction of a day, refused otherwise.
double DayFractionOf(std::string_view text) {
  const auto refused = [&] { return velmora::Error("'" + std::string(text) + "' is not a time such as 14:30"); };
  if (text.size() != 5 || text[2] != ':') throw refused();
  const std::optional<std::int64_t> hours = velmora::ParseInteger(text.substr(0, 2));
  const std::optional<std::int64_t> minutes = velmora::ParseInteger(text.substr(3, 2));
  if (!hours || !minutes || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59) throw refused();
  return static_cast<double>(*hours * 60 + *minutes) / 1440.0;
}

// The bodies of --bodies (names with commas between, each once however often named),
// else all of them.
std::vector<velmora::Body> BodiesOf(const Arguments& args, bool heliocentric) {
  std::vector<velmora::Body> bodies;
  if (const std::optional<std::string_view> list = args.Value("--bodies")) {
    for (std::size_t from = 0; from <= list->size();) {
      const std::size_t comma = std::min(list->find(',', from), list->size());
      const velmora::Body body = velmora::BodyNamed(list->substr(from, comma - from));
      if (std::ranges::find(bodies, body) == bodies.end()) bodies.push_back(body);
      from = comma + 1;
    }
  } else if (heliocentric) {
    bodies.assign(velmora::kPlanets.begin(), velmora::kPlanets.end());
  } else {
    bodies.assign(velmora::kBodies.begin(), velmora::kBodies.end());
  }
  return bodies;
}

// The bodies of --bodies, or by default those whose places are known from `from` to `to`:
// a body left out (Pluto outside its series) is said once on stderr, and the rest go on.
std::vector<velmora::Body> BodiesKnown(const Arguments& args, bool heliocentric, double from, double to) {
  std::vector<velmora::Body> bodies = BodiesOf(args, heliocentric);
  // Outside the theories' years every body is refused, as asked.
  const bool theoriesHold = velmora::PlaceIsKnown(velmora::Body::Sun, from) && velmora::PlaceIsKnown(velmora::Body::Sun, to);
  if (args.Value("--bodies") || !theoriesHold) return bodies;
  std::erase_if(bodies, [&](velmora::Body body) {
    if (velmora::PlaceIsKnown(body, from) && velmora::PlaceIsKnown(body, to)) return false;
    std::cerr << "velmora-cli: " << velmora::BodyName(body)
              << " is left out: its place is worked out for the years 1885 to 2099 only\n";
    return true;
  });
  return bodies;
}

// The value to that many decimals, with no sign on a zero.
std::string Fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  value = std::round(value * scale) / scale + 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// 0h UT of a date text's day, as a Julian Day.
double MidnightOf(std::string_view dateText) {
  return static_cast<double>(velmora::JulianDayNumberOf(velmora::DayOfDateText(dateText))) - 0.5;
}

}  // namespace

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
  std::cout << velmora::MomentText(kJulianDayOfUnixEpoch + static_cast<double>(reached.time_since_epoch().count()) / 86400.0) << '\n';
  return 0;
}

int Planets(const Arguments& args) {
  const bool heliocentric = args.Flag("--helio");
  double julianDay = MidnightOf(args.Positional(0));
  if (const std::optional<std::string_view> time = args.OptionalPositional(1)) julianDay += DayFractionOf(*time);
  // Every row is worked out before any is printed, so that a refusal prints nothing.
  std::string rows;
  for (const velmora::Body body : BodiesKnown(args, heliocentric, julianDay, julianDay)) {
    const velmora::BodyPlace place =
        heliocentric ? velmora::HeliocentricPlace(body, julianDay) : velmora::GeocentricPlace(body, julianDay);
    const double longitude = std::round(place.longitude * 1000) >= 360000 ? 0.0 : place.longitude;
    rows += std::string(velmora::BodyName(body)) + '\t' + Fixed(longitude, 3) + '\t' + Fixed(place.latitude, 3) + '\t' +
            Fixed(place.speed, 4) + '\t' + (place.Retrograde() ? "R" : "D") + '\n';
  }
  std::cout << rows;
  return 0;
}

int Aspects(const Arguments& args) {
  const bool heliocentric = args.Flag("--helio");
  const double from = MidnightOf(args.Positional(0));
  const double to = MidnightOf(args.Positional(1));
  if (to <= from) {
    throw velmora::Error("The span from '" + std::string(args.Positional(0)) + "' to '" + std::string(args.Positional(1)) +
                         "' is empty: TO must come after FROM");
  }
  std::vector<double> aspects;
  for (const velmora::ExactDegrees aspect : velmora::ReadAspects(args.Value("--aspects").value_or("0,60,90,120,180"))) {
    aspects.push_back(static_cast<double>(aspect.billionths) / 1e9);
  }
  const std::vector<velmora::Body> bodies = BodiesKnown(args, heliocentric, from, to);
  std::vector<velmora::SkyEvent> events;
  if (args.Flag("--ingresses")) {
    if (heliocentric) throw velmora::Error("Ingresses are found seen from the Earth: leave out --helio");
    velmora::SkyMoments moments = velmora::EventsAndIngresses(from, to, bodies, aspects);
    events = std::move(moments.events);
    events.insert(events.end(), moments.ingresses.begin(), moments.ingresses.end());
    std::ranges::stable_sort(events, {}, &velmora::SkyEvent::julianDay);
  } else {
    events = velmora::AspectsAndStations(from, to, bodies, aspects, heliocentric);
  }
  std::string rows;
  for (const velmora::SkyEvent& event : events) rows += velmora::SkyEventRow(event) + '\n';
  std::cout << rows;
  return 0;
}

int Degrees(const Arguments& args) {
  const bool heliocentric = args.Flag("--helio");
  const double pivot = MidnightOf(args.Positional(0));
  const std::optional<std::string_view> bodyName = args.Value("--body");
  if (!bodyName) throw UsageError{"degrees needs --body"};
  const velmora::Body body = velmora::BodyNamed(*bodyName);
  const std::string_view stepText = args.Value("--step").value_or("");
  const velmora::ExactDegrees step = velmora::ReadDegrees(stepText);
  if (step.billionths <= 0) throw velmora::Error("'" + std::string(stepText) + "' is not a step of degrees: it must be above 0");
  const std::string_view countText = args.Value("--count").value_or("");
  const std::optional<std::int64_t> count = velmora::ParseInteger(countText);
  if (!count || *count < 1 || *count > kMostDegreeSteps) {
    throw velmora::Error("'" + std::string(countText) + "' is not a count of steps from 1 to " + std::to_string(kMostDegreeSteps));
  }
  std::string rows;
  for (const velmora::DegreesMoved& moment : velmora::MomentsOfDegreesMoved(
           body, pivot, static_cast<double>(step.billionths) / 1e9, static_cast<int>(*count), heliocentric)) {
    rows += velmora::DegreesText({std::llround(moment.moved * 1e9)}) + '\t' + velmora::MomentText(moment.julianDay) + '\n';
  }
  std::cout << rows;
  return 0;
}

}  // namespace cli
