#include "engine/price_history.h"

#include <cstdio>

#include "engine/trading_calendar.h"

namespace velmora {

namespace {

std::int64_t PowerOfTen(int exponent) {
  std::int64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// units / 10^decimals written with `shown` decimals (the trailing ones dropped are zeros).
std::string DecimalText(std::int64_t units, int decimals, int shown, char separator) {
  const bool negative = units < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  const std::uint64_t value = magnitude / static_cast<std::uint64_t>(PowerOfTen(decimals - shown));
  const auto unit = static_cast<std::uint64_t>(PowerOfTen(shown));
  std::string text = negative ? "-" : "";
  text += std::to_string(value / unit);
  if (shown > 0) {
    std::string fraction = std::to_string(value % unit);
    text += separator;
    text.append(static_cast<std::size_t>(shown) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

}  // namespace

std::string TickText(std::int64_t grains, PriceForm form) {
  const std::int64_t points = grains / 128, rest = grains % 128;
  char text[40];
  std::snprintf(text, sizeof text, "%lld-%02lld", static_cast<long long>(points), static_cast<long long>(rest / 4));
  std::string written = text;
  const std::int64_t quarter = rest % 4;
  if (form == PriceForm::SixtyFourths && quarter == 2) written += '+';
  if (form == PriceForm::OneTwentyEighths) written += "02+6"[quarter];
  return written;
}

std::string PriceHistory::PriceText(std::int64_t grains, PriceForm form) const {
  if (IsTickForm(form)) return TickText(grains, form);
  return DecimalText(grains, decimals, static_cast<int>(form), decimalSeparator);
}

std::string PriceHistory::PriceForMap(std::int64_t grains, PriceForm form) const {
  if (IsTickForm(form)) return TickText(grains, form);
  return DecimalText(grains, decimals, static_cast<int>(form), '.');
}

std::string PriceHistory::PriceText(const Bar& bar, Bar::Column which) const {
  return PriceText(bar.price[which], bar.form[which]);
}

std::string PriceHistory::VolumeText(const Bar& bar) const {
  if (bar.volume < 0) return "-";
  return DecimalText(bar.volume, volumeDecimals, static_cast<int>(bar.form[Bar::kVolume]), decimalSeparator);
}

std::int64_t PriceHistory::GrainsPerPoint() const { return ticks ? 128 : PowerOfTen(decimals); }

std::string BarDateText(const Bar& bar) { return DateTextOfDay(bar.Day()); }

std::string BarTimeText(const Bar& bar) {
  if (bar.IsDaily()) return "-";
  char text[16];
  const int hours = bar.second / 3600, minutes = bar.second / 60 % 60, seconds = bar.second % 60;
  if (seconds == 0)
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
  else
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  return text;
}

std::string BarWhenText(const Bar& bar) { return BarDateText(bar) + (bar.IsDaily() ? "" : " " + BarTimeText(bar)); }

bool ScaleUpDecimal(std::int64_t& units, int by) {
  __int128 value = units;
  while (by-- > 0) value *= 10;
  constexpr __int128 kLargest = 999'999'999'999'999'999;
  if (value > kLargest || value < -kLargest) return false;
  units = static_cast<std::int64_t>(value);
  return true;
}

}  // namespace velmora
