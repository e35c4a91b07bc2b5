#include "engine/delta_t.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace velmora {
namespace {

// Terrestrial minus universal time as observed (IERS, at the start of each year): every
// five years from 1955, then each year.
struct DeltaTPoint {
  double year;
  double seconds;
};
constexpr DeltaTPoint kObservedDeltaT[] = {
    {1955, 31.07}, {1960, 33.15}, {1965, 35.73}, {1970, 40.18}, {1971, 41.17}, {1972, 42.23}, {1973, 43.37},
    {1974, 44.49}, {1975, 45.48}, {1976, 46.46}, {1977, 47.52}, {1978, 48.53}, {1979, 49.59}, {1980, 50.54},
    {1981, 51.38}, {1982, 52.17}, {1983, 52.96}, {1984, 53.79}, {1985, 54.34}, {1986, 54.87}, {1987, 55.32},
    {1988, 55.82}, {1989, 56.30}, {1990, 56.86}, {1991, 57.57}, {1992, 58.31}, {1993, 59.12}, {1994, 59.98},
    {1995, 60.78}, {1996, 61.63}, {1997, 62.30}, {1998, 62.97}, {1999, 63.47}, {2000, 63.83}, {2001, 64.09},
    {2002, 64.30}, {2003, 64.47}, {2004, 64.57}, {2005, 64.69}, {2006, 64.85}, {2007, 65.15}, {2008, 65.46},
    {2009, 65.78}, {2010, 66.07}, {2011, 66.32}, {2012, 66.60}, {2013, 66.91}, {2014, 67.28}, {2015, 67.64},
    {2016, 68.10}, {2017, 68.59}, {2018, 68.97}, {2019, 69.22}, {2020, 69.36}, {2021, 69.36}, {2022, 69.29},
    {2023, 69.20}, {2024, 69.18}, {2025, 69.14}, {2026, 69.10},
};

// The reconstruction's cubic splines (Table S15.2020): from `from` to the next row's year,
// ΔT = a0 + a1 t + a2 t^2 + a3 t^3 with t running from 0 to 1 over the segment.
struct SplineSegment {
  double from;
  double a0, a1, a2, a3;
};
constexpr SplineSegment kReconstruction[] = {
    {-720, 20371.848, -9999.586, 776.247, 409.160}, {-100, 11557.668, -5822.270, 1303.151, -503.433},
    {400, 6535.116, -5671.519, -298.291, 1085.087}, {1000, 1650.393, -753.210, 184.811, -25.346},
    {1150, 1056.647, -459.628, 108.771, -24.641},   {1300, 681.149, -421.345, 61.953, -29.414},
    {1500, 292.343, -192.841, -6.572, 16.197},      {1600, 109.127, -78.697, 10.505, 3.018},
    {1650, 43.952, -68.089, 38.333, -2.127},        {1720, 12.068, 2.507, 41.731, -37.939},
    {1800, 18.367, -3.481, -1.126, 1.918},          {1810, 15.678, 0.021, 4.629, -3.812},
    {1820, 16.516, -2.157, -6.806, 3.250},          {1830, 10.804, -6.018, 2.944, -0.096},
    {1840, 7.634, -0.416, 2.658, -0.539},           {1850, 9.338, 1.642, 0.261, -0.883},
    {1855, 10.357, -0.486, -2.389, 1.558},          {1860, 9.040, -0.591, 2.284, -2.477},
    {1865, 8.255, -3.456, -5.148, 2.720},           {1870, 2.371, -5.593, 3.011, -0.914},
    {1875, -1.126, -2.314, 0.269, -0.039},          {1880, -3.210, -1.893, 0.152, 0.563},
    {1885, -4.388, 0.101, 1.842, -1.438},           {1890, -3.884, -0.531, -2.474, 1.871},
    {1895, -5.017, 0.134, 3.138, -0.232},           {1900, -1.977, 5.715, 2.443, -1.257},
    {1905, 4.923, 6.828, -1.329, 0.720},            {1910, 11.142, 6.330, 0.831, -0.825},
    {1915, 17.479, 5.518, -1.643, 0.262},           {1920, 21.617, 3.020, -0.856, 0.008},
    {1925, 23.789, 1.333, -0.831, 0.127},           {1930, 24.418, 0.052, -0.449, 0.142},
    {1935, 24.164, -0.419, -0.022, 0.702},          {1940, 24.426, 1.645, 2.086, -1.106},
    {1945, 27.050, 2.499, -1.232, 0.614},           {1950, 28.932, 1.127, 0.220, -0.277},
    {1953, 30.002, 0.737, -0.610, 0.631},
};
// The last segment's end: the rest of the table, from 1956, gives way to the observed values.
constexpr double kReconstructionEnd = 1956;

double Reconstructed(double year) {
  std::size_t row = std::size(kReconstruction) - 1;
  while (row > 0 && kReconstruction[row].from > year) --row;
  const SplineSegment& s = kReconstruction[row];
  const double to = row + 1 < std::size(kReconstruction) ? kReconstruction[row + 1].from : kReconstructionEnd;
  const double t = (year - s.from) / (to - s.from);
  return s.a0 + t * (s.a1 + t * (s.a2 + t * s.a3));
}

// The addendum's long-term trend: the length of day growing 1.72 ms a century with an
// oscillation of 3.5 ms over 14 centuries, integrated (t in centuries from 1825); the
// constant is the caller's.
double LongTermTrend(double year) {
  const double t = (year - 1825.0) / 100.0;
  const double omega = 2 * std::numbers::pi / 14;
  // 1 ms a day over a Julian century is 36.525 s.
  return 36.525 * (1.72 / 2 * t * t + 3.5 / omega * std::cos(omega * (t + 0.75)));
}

constexpr double kFirstObserved = 1955, kJoinFrom = 1950;

}  // namespace

double DeltaTSeconds(double year) {
  const DeltaTPoint& first = std::begin(kObservedDeltaT)[0];
  const DeltaTPoint& last = std::end(kObservedDeltaT)[-1];
  const double firstReconstructed = kReconstruction[0].from;
  if (year < firstReconstructed) return LongTermTrend(year) + Reconstructed(firstReconstructed) - LongTermTrend(firstReconstructed);
  if (year < kJoinFrom) return Reconstructed(year);
  if (year < kFirstObserved) {
    const double gap = first.seconds - Reconstructed(kFirstObserved);
    return Reconstructed(year) + gap * (year - kJoinFrom) / (kFirstObserved - kJoinFrom);
  }
  if (year >= last.year) return LongTermTrend(year) + last.seconds - LongTermTrend(last.year);
  std::size_t next = 1;
  while (kObservedDeltaT[next].year < year) ++next;
  const DeltaTPoint& a = kObservedDeltaT[next - 1];
  const DeltaTPoint& b = kObservedDeltaT[next];
  return a.seconds + (b.seconds - a.seconds) * (year - a.year) / (b.year - a.year);
}

}  // namespace velmora
