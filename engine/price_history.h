#pragma once
// A market's price history: bars of a day or of a time within a day, with their prices held
// exactly as whole counts of the file's grain (a unit of its finest decimal, or 1/128 of a
// point for files in ticks), each price remembering how the file wrote it so that it is
// written back digit for digit.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// How a price was written: in decimals (with that many digits after the separator) or in
// ticks ("99-03" in 32nds, "99-03+" in 64ths, "99-032" in 128ths).
enum class PriceForm : std::uint8_t { Decimals0 = 0, ThirtySeconds = 100, SixtyFourths, OneTwentyEighths };
inline PriceForm DecimalForm(int decimals) { return static_cast<PriceForm>(decimals); }
inline bool IsTickForm(PriceForm form) { return form >= PriceForm::ThirtySeconds; }
// The decimals a form writes (none for ticks).
inline int DecimalsOf(PriceForm form) { return IsTickForm(form) ? 0 : static_cast<int>(form); }

// The most decimals a price may have: 18 digits of a 64-bit count.
inline constexpr int kMostPriceDecimals = 12;
// Units of a decimal written with `by` more decimals, exactly; false where that passes 18
// digits, the most a price or a volume holds.
bool ScaleUpDecimal(std::int64_t& units, int by);

struct Bar {
  static constexpr std::int32_t kDaily = -1;
  enum Column { kOpen, kHigh, kLow, kClose, kVolume };

  std::int32_t day = 0;               // days since 1970-01-01 (the Gregorian calendar)
  std::int32_t second = kDaily;       // the second of the day, or kDaily
  std::int64_t price[4] = {};         // open, high, low, close in the history's grains
  std::int64_t volume = -1;           // in units of 10^-volumeDecimals, -1 for none
  PriceForm form[5] = {};             // how the file wrote each of the five

  std::int64_t Open() const { return price[kOpen]; }
  std::int64_t High() const { return price[kHigh]; }
  std::int64_t Low() const { return price[kLow]; }
  std::int64_t Close() const { return price[kClose]; }
  std::chrono::sys_days Day() const { return std::chrono::sys_days{std::chrono::days{day}}; }
  bool IsDaily() const { return second == kDaily; }
};

struct PriceHistory {
  std::vector<Bar> bars;              // oldest first, no two at the same time
  bool ticks = false;                 // a grain is 1/128 of a point, else 10^-decimals
  int decimals = 0;
  int volumeDecimals = 0;
  std::int64_t skippedRows = 0;       // rows marked null or left empty
  char decimalSeparator = '.';        // as the file wrote its prices

  // A count of grains as a price, written in the given form.
  std::string PriceText(std::int64_t grains, PriceForm form) const;
  // The same, with a point whatever the file used, for the price map to read.
  std::string PriceForMap(std::int64_t grains, PriceForm form) const;
  std::string PriceText(const Bar& bar, Bar::Column which) const;
  std::string VolumeText(const Bar& bar) const;
  // Grains per point: 128 for ticks, 10^decimals otherwise.
  std::int64_t GrainsPerPoint() const;
};

// 1/128ths of a point written in ticks of a form: "99-03", "99-03+", "99-032".
std::string TickText(std::int64_t in128ths, PriceForm form);

// "2024.0117" and "09:30" (with ":SS" when the second is not 0), or "-" for a daily bar.
std::string BarDateText(const Bar& bar);
std::string BarTimeText(const Bar& bar);
// "2024.0117" for a daily bar, "2024.0117 09:30" for a bar of a time.
std::string BarWhenText(const Bar& bar);

}  // namespace velmora
