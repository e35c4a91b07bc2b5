#pragma once
// The nutation in longitude of the IAU 1980 theory (Meeus, Astronomical Algorithms, table
// 22.A): its 30 largest terms, within 0.03" of the whole series. Written here because
// libnova's ln_get_nutation keeps its last answer in static variables and gives it again
// for any day within 0.1 of it: not safe from several threads, and its answer depends on
// what was asked before.

namespace velmora {

// Degrees, at a Julian Ephemeris Day.
double NutationInLongitude(double julianEphemerisDay);

}  // namespace velmora
