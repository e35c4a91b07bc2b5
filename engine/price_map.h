#pragma once
// The price map: the square's cells as the prices of a market. The cell of spiral number n
// stands for the price S + I x (n - 1), from a start S and an increment I (either sign,
// not 0), and a price P stands at number (P - S) / I + 1. The arithmetic is exact: prices
// are whole counts of the map's grain (a unit of its last decimal, or one tick: 1/32,
// 1/64 or 1/128), held in 128-bit integers, so that every digit written is right.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/price_rotation.h"
#include "engine/real.h"

namespace velmora {

// The longest text of a price: a sign, 38 digits of a 128-bit count and a separator.
inline constexpr int kLongestPriceText = 48;
// The most bytes CellMatrix::OverwriteCells takes for a cell.
inline constexpr int kCellTextBytes = 15;

// How the map writes its prices: in decimals, or in ticks of a 32nd ("99-03"), a 64th
// ("99-03+") or a 128th ("99-032", "99-03+", "99-036").
enum class PriceNotation { Decimal, ThirtySeconds, SixtyFourths, OneTwentyEighths };

// "32", "64", "128" as the command line names the tick notations.
PriceNotation TickNotation(std::string_view ticks);

// An exact ratio, denominator above 0: the number at which a price stands.
struct ExactRatio {
  __int128 numerator = 0;
  __int128 denominator = 1;
};

// The ratio to 15 significant digits, halves away from zero, as RealToText writes a real:
// "1.5", "32401", "1.23456789012346E15".
std::string RatioText(const ExactRatio& ratio, char decimalSeparator = '.');
// The nearest whole number, halves up; the ratio as a real.
__int128 NearestWhole(const ExactRatio& ratio);
Real RatioToReal(const ExactRatio& ratio);

// The scale a price is commonly put on the square at: for a price typed with more than 5
// significant digits or fewer than 3 before the point, an increment I (a power of ten)
// and the number P / I at which the price then stands, from 100 up to 100,000. I starts
// as a unit of the price's last typed decimal (1.0850 -> 0.0001, so 10850) and moves by
// powers of ten until the number lies in that range. None for other prices, and for a
// price of 0 or below or one that cannot be read.
struct ScaleSuggestion {
  std::string increment;
  std::string number;
  std::string reason;  // "fewer than 3 digits before the point", "more than 5 significant digits"
};
std::optional<ScaleSuggestion> SuggestScale(std::string_view price, char decimalSeparator = '.');

class PriceMap {
 public:
  // Reads the start and the increment, each in decimals ("1.0850", "-0.25") or in tick
  // notation ("99-03+", "0-002"), at most 15 significant digits. A tick map's start and
  // increment are whole ticks and its start is not below 0. Raises an Error naming the
  // text that cannot be read.
  PriceMap(std::string_view start, std::string_view increment, PriceNotation notation = PriceNotation::Decimal,
           char decimalSeparator = '.');

  PriceNotation Notation() const { return notation_; }

  // The price of spiral number n as the map writes it: fixed notation with as many
  // decimals as the more precise of start and increment was typed with, or ticks. A tick
  // map's price below 0 raises an Error naming it.
  std::string PriceOfNumber(std::uint64_t number) const;
  // The same text appended to out, or written at out (which has room for the text, at
  // most kLongestPriceText bytes) returning its end; safe to call from several threads.
  void AppendPriceOfNumber(std::string& out, std::uint64_t number) const;
  char* WritePriceOfNumber(char* out, std::uint64_t number) const;
  // A price known to fit a cell (at most kCellTextBytes), written at out as that many bytes
  // (those after the price undefined), returning the price's end.
  char* WriteCellPriceOfNumber(char* out, std::uint64_t number) const;
  // The price nearest to S + I x (number - 1) for a real number, written the same way.
  std::string PriceOfReal(Real number) const;
  // The price S + I x (number - 1) as a real, for placing it on a chart.
  Real PriceValue(Real number) const;
  // A typed price written as the map writes prices (a decimal price keeps any further
  // decimals it was typed with). A tick map refuses a price below 0 or between ticks.
  std::string Rewrite(std::string_view price) const;
  // The exact number at which a typed price stands: (P - S) / I + 1.
  ExactRatio NumberOfPrice(std::string_view price) const;
  // The same, for a price on the square: one before the first cell (a number below 1)
  // or past the last number a cell can have (2^63) raises an Error naming it.
  ExactRatio NumberOnSquare(std::string_view price) const;
  // A typed price counted in increments from zero, P / |I|, exactly: what its levels turn,
  // wherever the map starts.
  ExactRatio IncrementsOfPrice(std::string_view price) const;
  // The spiral number of a count of increments from zero: (u x |I| - S) / I + 1.
  Real NumberOfIncrements(Real increments) const;

 private:
  // A price read exactly: units / 10^scale.
  struct Decimal {
    __int128 units = 0;
    int scale = 0;
  };
  static Decimal Read(std::string_view text, char separator);
  friend std::optional<ScaleSuggestion> SuggestScale(std::string_view price, char decimalSeparator);
  // A typed price in grains; false where it lies between two grains.
  bool ToGrains(const Decimal& price, __int128& grains) const;
  void AppendGrains(std::string& out, __int128 grains, int decimals) const;
  std::string WriteGrains(__int128 grains, int decimals) const;
  // The typed price's grains, refusing what a tick map does not write.
  Decimal CheckedPrice(std::string_view price) const;

  PriceNotation notation_;
  char separator_;
  int decimals_ = 0;     // a decimal map's grain is 10^-decimals_
  __int128 start_ = 0;   // in grains
  __int128 step_ = 0;    // the increment, in grains
};

// A price's levels on a map: the price counted in increments from zero turned around the
// square (as PriceLevels turns it), each level given as its spiral number on the map (for
// PriceOfReal and PriceValue; below 1 where it lies before the square's first cell), so
// that a price's levels do not depend on where the map starts. A price below zero raises
// PriceLevels' error.
std::vector<Level> LevelsOnMap(const PriceMap& map, std::string_view price, Real step, int count);
// The cell nearest a level's number (halves up), or none where that lies off the square
// (below 1, or past the last number a cell can have).
std::optional<Real> NearestCellOf(Real number);

}  // namespace velmora
