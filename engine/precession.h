#pragma once
// Ecliptic places carried from the mean ecliptic and equinox of J2000 to those of a date
// by the IAU 2006 precession (Capitaine, Wallace and Chapront 2003: the ecliptic's own
// motion as well as the equinox's, so that a body off the ecliptic keeps its place).

namespace velmora {

struct EclipticPlace {
  double longitude;  // degrees, in [0, 360)
  double latitude;   // degrees
};

// A place on the J2000 ecliptic referred to the mean ecliptic and equinox of a Julian
// Ephemeris Day.
EclipticPlace PrecessFromJ2000(EclipticPlace place, double julianEphemerisDay);

}  // namespace velmora
