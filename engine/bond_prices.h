#pragma once
// Bonds: relabels the cells as bond quotes in points and 32nds ("10503" is 105 3/32).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cell_matrix.h"

namespace velmora {

// The start quote as the field keeps it: a value below 10000 gets "00" appended
// ("105" -> "10500"). A text that is not an integer raises its conversion error.
std::string StartQuoteText(std::string_view fieldText);

// Points (characters 1 to 3) x 32 + 32nds (characters 4 and 5), by position:
// "10503" -> 3363, "10599" -> 3459. Either part failing to convert raises its error.
std::int32_t StartCount(std::string_view startQuote);

// The quote of a count of 32nds given as a real text, the count held as a single:
// "3363" -> "10503", "-1" -> "00-1", "-33" -> "-10-1", "44921683" -> "140380220".
std::string ThirtySecondsToQuote(std::string_view countText, char decimalSeparator = '.');

// The longest quote: 11 characters of points, a "0" and three of 32nds ("-2147483648" "0" "-31").
inline constexpr std::size_t kLongestQuote = 15;

// ThirtySecondsToQuote of a whole count (|count| < 10^15) in integers, written into out
// (kLongestQuote bytes at most); returns its length.
std::size_t WriteQuoteOfWholeCount(char* out, std::int64_t count);

// One press of Bonds on one cell: the quote of v + start - 1 (upward) or start + 1 - v
// (downward, where a negative count shows "0") for the cell's value v, written into out
// (kLongestQuote bytes at most); returns its length. A text that is not a real raises its
// conversion error before anything is written; a whole number never fails.
class BondPress {
 public:
  BondPress(std::int32_t startCount, bool downward, char decimalSeparator = '.')
      : startCount_(startCount), downward_(downward), separator_(decimalSeparator) {}
  std::size_t operator()(std::string_view text, char* out) const;
  // The text a whole number shows after `presses` presses, as operator() gives it press
  // after press, written into out (kLongestQuote bytes at most): between presses the quotes
  // are carried as the numbers their texts read as, so only the last is written.
  std::size_t AfterPresses(std::int64_t number, std::int32_t presses, char* out) const;

 private:
  std::int64_t CountOf(std::int64_t v) const;                  // the count a whole number v gives
  std::size_t QuoteOfWhole(std::int64_t v, char* out) const;  // the press of a whole number

  std::int32_t startCount_;
  bool downward_;
  char separator_;
};

// Whether some of `presses` presses can fail on a square whose cells hold the whole numbers
// 1 to largest (a spiral): false only where none can (it may be true where none does).
bool BondPressesMayFail(std::int64_t largest, std::int32_t startCount, bool downward, std::int32_t presses);

// Each cell value v becomes the quote of v + start - 1 (upward) or start + 1 - v
// (downward, where a negative count shows "0"). Pressed again, the quotes are read as
// plain numbers, so presses compound. A cell that is not a real (a negative quote
// left by an upward press) ends the walk with its conversion error.
void ApplyBondPrices(CellMatrix& matrix, std::int32_t startCount, bool downward,
                     char decimalSeparator = '.');

}  // namespace velmora
