#pragma once
// The chart's state as its part keeps it: the price history's file with its size and
// checksum (SHA-256, hex), so that a changed file is noticed; which part of a slashed date
// is the month ("mdy", "dmy", or empty where the file said); the pivot rule; the chosen
// pivot; the orb of its squaring time lines, in degrees as written ("5", "2.5"); the price
// unit a bar as its exact ratio of grains ("3235/163", empty for none). And the view
// (with whether the scale is locked to the unit), which the file keeps but undo does not.

#include <QString>
#include <cstdint>
#include <optional>

struct ChosenPivot {
  std::int64_t bar = 0;
  bool high = true;
  friend bool operator==(const ChosenPivot&, const ChosenPivot&) = default;
};

struct ChartView {
  double firstBar = 0;   // the bar at the left edge (a fraction scrolls part of a bar)
  double barPixels = 6;  // the width of one bar
  bool candles = false;
  bool lockScale = false;  // the price axis scaled so that the price unit spans a bar's width
  bool closesLine = false;  // a line through the closes instead of the bars
  bool logScale = false;    // prices on a logarithmic scale (where all in view are above 0)
  friend bool operator==(const ChartView&, const ChartView&) = default;
};

struct ChartTexts {
  QString dataPath;
  std::int64_t dataSize = 0;
  QString dataChecksum;
  QString slashedDates;
  QString rule = "bars:2,2";
  std::optional<ChosenPivot> chosenPivot;
  QString squaringOrb = "5";
  QString priceUnit;
  // The chosen pivot's bar's date (and time, for bars of times), as "2024.0117 09:30": it
  // is put back on that bar of a file changed since.
  QString chosenPivotWhen;
  // The period of the bars shown ("week", as BarPeriodText writes it; empty for the file's
  // own): the pivots, the chosen pivot and the price unit are of its bars.
  QString period;
  friend bool operator==(const ChartTexts&, const ChartTexts&) = default;
};
