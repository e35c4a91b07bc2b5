#pragma once
// The moments the bodies' longitudes make: exact aspects between two bodies, stations
// (where a body turns retrograde or direct), and the times a body has moved so many
// degrees from its place at a pivot. Each body's longitude is sampled over the span at a
// step its motion allows (two days for the Moon and Mercury, up to eight for the outer
// planets), from the sampled sky (engine/sampled_sky.h), and read between the samples by
// 8-point interpolation, within a few arcseconds of the theory (5" for the Moon, 9
// seconds of its motion; under 0.3" for the others); the moments are found on it to the
// second, and the stations and degrees then placed on the sampled sky itself.

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/ephemeris.h"

namespace velmora {

struct SkyEvent {
  double julianDay;  // UT
  Body body;
  std::optional<Body> other;  // an aspect's second body; none at a station or an ingress
  double aspect = 0;          // the aspect's degrees, 0 to 180
  bool turnsRetrograde = false;  // at a station: retrograde from here, else direct
  std::optional<int> sign;    // at an ingress, the sign entered: 0 (Aries) to 11 (Pisces)
  bool IsStation() const { return !other && !sign; }
};

// The longest span AspectsAndStations looks through: a hundred years of every body take
// 7 s of CPU, a thousand would take a minute.
inline constexpr int kLongestEventSpanYears = 200;
// The most events a search may give: more would take minutes and gigabytes. A search whose
// reckoning (from the bodies' mean motions) passes it is refused before it starts.
inline constexpr std::int64_t kMostSkyEvents = 2'000'000;

// Every exact aspect from `from` to `to` (Julian Days, UT) between each pair of the
// bodies (the first's longitude less the second's is the aspect or its opposite: 90
// stands for 90 and 270), and every station of each body, in time order. A span outside
// a body's dates, longer than kLongestEventSpanYears, or reckoned to give more than
// kMostSkyEvents, raises an Error. A stop requested on `stop` ends the search within
// moments, with the events found so far.
std::vector<SkyEvent> AspectsAndStations(double from, double to, const std::vector<Body>& bodies,
                                         const std::vector<double>& aspects, bool heliocentric,
                                         std::stop_token stop = {});

// Every ingress from `from` to `to` of each of the bodies (its longitude passing a multiple
// of 30 degrees, either way, into the sign it then enters), geocentric, in time order; the
// span is checked as AspectsAndStations checks it, and a stop ends the search as there.
std::vector<SkyEvent> Ingresses(double from, double to, const std::vector<Body>& bodies, std::stop_token stop = {});

// Both searches at once, geocentric, on one sampling of the sky (which is what they cost).
struct SkyMoments {
  std::vector<SkyEvent> events;
  std::vector<SkyEvent> ingresses;
};
SkyMoments EventsAndIngresses(double from, double to, const std::vector<Body>& bodies,
                              const std::vector<double>& aspects, std::stop_token stop = {});

// A moment as "2024.0111<TAB>11:57": its date and time (UT) to the nearest minute; and
// the day of that date.
std::string MomentText(double julianDayUt);
std::chrono::sys_days DayOfMoment(double julianDayUt);
// An event as a row "date<TAB>HH:MM<TAB>body<TAB>body<TAB>aspect", a station's as
// "date<TAB>HH:MM<TAB>body<TAB>-<TAB>R" (turning retrograde) or "...<TAB>D", an ingress's
// as "date<TAB>HH:MM<TAB>body<TAB>-<TAB>Leo" (the sign entered).
std::string SkyEventRow(const SkyEvent& event);

struct DegreesMoved {
  double moved;      // degrees: step, 2 step, ...
  double julianDay;  // UT
};

// Each moment the body has moved step, 2 step ... count x step degrees of longitude from
// its place at `pivot` (the node, which moves backward, counts its degrees backward),
// in time order: a retrograde loop gives one degree several moments, each listed.
std::vector<DegreesMoved> MomentsOfDegreesMoved(Body body, double pivot, double step, int count, bool heliocentric);

}  // namespace velmora
