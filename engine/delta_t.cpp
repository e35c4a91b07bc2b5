#include "engine/delta_t.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmora {
namespace {

// Terrestrial minus universal time as observed (IERS, at the start of each year): every
// five years from 1900, then each year.
struct DeltaTPoint {
  double year;
  double seconds;
};
constexpr DeltaTPoint kObservedDeltaT[] = {
    {1900, -2.72}, {1905, 3.86},  {1910, 10.46}, {1915, 17.20}, {1920, 21.16}, {1925, 23.62}, {1930, 24.02},
    {1935, 23.93}, {1940, 24.33}, {1945, 26.77}, {1950, 29.15}, {1955, 31.07}, {1960, 33.15}, {1965, 35.73},
    {1970, 40.18}, {1971, 41.17}, {1972, 42.23}, {1973, 43.37}, {1974, 44.49}, {1975, 45.48}, {1976, 46.46},
    {1977, 47.52}, {1978, 48.53}, {1979, 49.59}, {1980, 50.54}, {1981, 51.38}, {1982, 52.17}, {1983, 52.96},
    {1984, 53.79}, {1985, 54.34}, {1986, 54.87}, {1987, 55.32}, {1988, 55.82}, {1989, 56.30}, {1990, 56.86},
    {1991, 57.57}, {1992, 58.31}, {1993, 59.12}, {1994, 59.98}, {1995, 60.78}, {1996, 61.63}, {1997, 62.30},
    {1998, 62.97}, {1999, 63.47}, {2000, 63.83}, {2001, 64.09}, {2002, 64.30}, {2003, 64.47}, {2004, 64.57},
    {2005, 64.69}, {2006, 64.85}, {2007, 65.15}, {2008, 65.46}, {2009, 65.78}, {2010, 66.07}, {2011, 66.32},
    {2012, 66.60}, {2013, 66.91}, {2014, 67.28}, {2015, 67.64}, {2016, 68.10}, {2017, 68.59}, {2018, 68.97},
    {2019, 69.22}, {2020, 69.36}, {2021, 69.36}, {2022, 69.29}, {2023, 69.20}, {2024, 69.18}, {2025, 69.14},
    {2026, 69.10},
};

// Morrison and Stephenson's long-term parabola.
double LongTermDeltaT(double year) {
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

// Espenak and Meeus's fits to the historical values before 1900, and their extrapolation
// after the observed table (to 2150, then the parabola).
double FittedDeltaT(double y) {
  if (y < -500) return LongTermDeltaT(y);
  if (y < 500) {
    const double u = y / 100.0;
    return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000.0) / 100.0;
    return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double t = y - 1600.0;
    return 120.0 + t * (-0.9808 + t * (-0.01532 + t / 7129.0));
  }
  if (y < 1800) {
    const double t = y - 1700.0;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000.0)));
  }
  if (y < 1860) {
    const double t = y - 1800.0;
    return 13.72 +
           t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 + t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y <= 1900) {  // to the table's first year, where the table takes over
    const double t = y - 1860.0;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  }
  if (y < 2050) {
    const double t = y - 2000.0;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  if (y < 2150) return LongTermDeltaT(y) - 0.5628 * (2150.0 - y);
  return LongTermDeltaT(y);
}

// The fit, moved to meet the table's nearer end and fading to itself over a century.
double JoinedDeltaT(double year, const DeltaTPoint& end) {
  const double gap = end.seconds - FittedDeltaT(end.year);
  const double fade = std::max(0.0, 1.0 - std::abs(year - end.year) / 100.0);
  return FittedDeltaT(year) + gap * fade;
}

}  // namespace

double DeltaTSeconds(double year) {
  const DeltaTPoint& first = std::begin(kObservedDeltaT)[0];
  const DeltaTPoint& last = std::end(kObservedDeltaT)[-1];
  if (year <= first.year) return JoinedDeltaT(year, first);
  if (year >= last.year) return JoinedDeltaT(year, last);
  std::size_t next = 1;
  while (kObservedDeltaT[next].year < year) ++next;
  const DeltaTPoint& a = kObservedDeltaT[next - 1];
  const DeltaTPoint& b = kObservedDeltaT[next];
  return a.seconds + (b.seconds - a.seconds) * (year - a.year) / (b.year - a.year);
}

}  // namespace velmora
