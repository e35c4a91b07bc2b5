#include "engine/price_map.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/error.h"

namespace velmora {

namespace {

using Int = __int128;

// The significant digits of a typed value, and its decimals; and the significant digits
// a number is written with, as RealToText writes a real.
constexpr int kMostDigits = 15;

Int PowerOfTen(int exponent) {
  Int power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

std::string DigitsOf(Int value) {  // value >= 0
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value > 0);
  std::ranges::reverse(digits);
  return digits;
}

int TicksPerPoint(PriceNotation notation) {
  switch (notation) {
    case PriceNotation::Decimal: return 0;
    case PriceNotation::ThirtySeconds: return 32;
    case PriceNotation::SixtyFourths: return 64;
    case PriceNotation::OneTwentyEighths: return 128;
  }
  return 0;
}

std::string_view TickName(PriceNotation notation) {
  switch (notation) {
    case PriceNotation::ThirtySeconds: return "32nds";
    case PriceNotation::SixtyFourths: return "64ths";
    default: return "128ths";
  }
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

[[noreturn]] void RefuseBelowZero(std::string_view what, std::string_view price, PriceNotation notation) {
  throw Error(std::string(what) + " " + std::string(price) + " is below 0: prices in " + std::string(TickName(notation)) +
              " start at 0-00");
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

Int DigitsValue(std::string_view digits) {
  Int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// magnitude / 10^scale in fixed notation with scale decimals, written at out, returning
// the end: its digits at once, then the point among them ("10851" at 4 decimals is
// 1.0851, "1" is 0.0001).
template <typename Unsigned>
char* WriteUnsignedDecimal(char* out, Unsigned magnitude, int scale, char separator) {
  char digits[24];
  char* const last = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const auto count = static_cast<int>(last - digits);
  if (scale == 0) return std::copy(digits, last, out);
  if (count <= scale) {
    *out++ = '0';
    *out++ = separator;
    out = std::fill_n(out, scale - count, '0');
    return std::copy(digits, last, out);
  }
  out = std::copy(digits, last - scale, out);
  *out++ = separator;
  return std::copy(last - scale, last, out);
}

// units / 10^scale in fixed notation with scale decimals, written at out (which has room
// for the text, at most kLongestPriceText bytes), returning the end; zero has no sign.
char* WriteDecimal(char* out, Int units, int scale, char separator) {
  if (units < 0) *out++ = '-';
  Int magnitude = units < 0 ? -units : units;
  if (magnitude <= std::numeric_limits<std::uint64_t>::max()) {
    return WriteUnsignedDecimal(out, static_cast<std::uint64_t>(magnitude), scale, separator);
  }
  // Past 64 bits the digits go straight to their places, last first.
  int digits = 1;
  for (Int rest = magnitude / 10; rest > 0; rest /= 10) ++digits;
  digits = std::max(digits, scale + 1);  // "0.0001": zeros up to the first digit
  char* const end = out + digits + (scale > 0 ? 1 : 0);
  char* place = end;
  for (int index = 0; index < digits; ++index) {
    if (scale > 0 && index == scale) *--place = separator;
    *--place = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  }
  return end;
}

void AppendDecimal(std::string& out, Int units, int scale, char separator) {
  char text[kLongestPriceText];
  out.append(text, WriteDecimal(text, units, scale, separator));
}

}  // namespace

PriceNotation TickNotation(std::string_view ticks) {
  if (ticks == "32") return PriceNotation::ThirtySeconds;
  if (ticks == "64") return PriceNotation::SixtyFourths;
  if (ticks == "128") return PriceNotation::OneTwentyEighths;
  throw Error(Quoted(ticks) + " is not a tick notation: 32, 64 or 128");
}

__int128 NearestWhole(const ExactRatio& ratio) {
  // floor(x + 1/2) = floor((2n + d) / 2d), floored for negative values too.
  const Int twice = 2 * ratio.numerator + ratio.denominator;
  const Int divisor = 2 * ratio.denominator;
  Int quotient = twice / divisor;
  if (twice % divisor != 0 && twice < 0) --quotient;
  return quotient;
}

Real RatioToReal(const ExactRatio& ratio) {
  return static_cast<Real>(ratio.numerator) / static_cast<Real>(ratio.denominator);
}

std::string RatioText(const ExactRatio& ratio, char decimalSeparator) {
  if (ratio.numerator == 0) return "0";
  const bool negative = ratio.numerator < 0;
  const Int magnitude = negative ? -ratio.numerator : ratio.numerator;
  // The digits of the value from its first significant one, one more than kept, and the
  // power of ten of the first: value = 0.d1d2... x 10^(point).
  const Int whole = magnitude / ratio.denominator;
  Int rest = magnitude % ratio.denominator;
  std::string digits = whole > 0 ? DigitsOf(whole) : std::string();
  int point = static_cast<int>(digits.size());
  while (digits.size() <= kMostDigits) {
    rest *= 10;
    const char digit = static_cast<char>('0' + static_cast<int>(rest / ratio.denominator));
    rest %= ratio.denominator;
    if (digits.empty() && digit == '0') {
      --point;  // a leading zero of a value below 1
    } else {
      digits += digit;
    }
  }
  // Halves away from zero: the first dropped digit decides.
  const bool up = digits[kMostDigits] >= '5';
  digits.resize(kMostDigits);
  if (up) {
    int i = kMostDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++point;
    } else {
      ++digits[i];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = negative ? "-" : "";
  const int exponent = point - 1;  // of the first digit
  if (exponent >= kMostDigits || exponent < -4) {
    text += digits[0];
    if (digits.size() > 1) text += decimalSeparator + digits.substr(1);
    return text + "E" + std::to_string(exponent);
  }
  if (point <= 0) return text + "0" + decimalSeparator + std::string(-point, '0') + digits;
  if (static_cast<int>(digits.size()) <= point) return text + digits + std::string(point - digits.size(), '0');
  return text + digits.substr(0, point) + decimalSeparator + digits.substr(point);
}

std::optional<ScaleSuggestion> SuggestScale(std::string_view price, char decimalSeparator) {
  std::optional<PriceMap::Decimal> value;
  try {
    value = PriceMap::Read(price, decimalSeparator);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (value->units <= 0) return std::nullopt;
  const std::string digits = DigitsOf(value->units);
  const int wholeDigits = std::max(0, static_cast<int>(digits.size()) - value->scale);
  if (digits.size() <= 5 && wholeDigits >= 3) return std::nullopt;
  const std::string reason = wholeDigits < 3 ? "fewer than 3 digits before the point" : "more than 5 significant digits";
  // I = 10^exponent; the number P / I = units x 10^(-scale - exponent).
  int exponent = -value->scale;
  const auto number = [&] {
    const int shift = -value->scale - exponent;
    return shift >= 0 ? ExactRatio{value->units * PowerOfTen(shift), 1} : ExactRatio{value->units, PowerOfTen(-shift)};
  };
  const auto below = [&](Int bound) { const ExactRatio n = number(); return n.numerator < bound * n.denominator; };
  while (!below(100000)) ++exponent;
  while (below(100)) --exponent;
  std::string increment;
  AppendDecimal(increment, exponent >= 0 ? PowerOfTen(exponent) : 1, exponent >= 0 ? 0 : -exponent, decimalSeparator);
  return ScaleSuggestion{increment, RatioText(number(), decimalSeparator), reason};
}

PriceMap::Decimal PriceMap::Read(std::string_view text, char separator) {
  const bool negative = text.starts_with('-');
  const std::string_view body = negative ? text.substr(1) : text;
  const std::size_t dash = body.find('-');
  Decimal value;
  if (dash != std::string_view::npos) {
    // Ticks: points, "-", two digits of 32nds, and a quarter of a 32nd: 0, 2, + or 6.
    const std::string_view points = body.substr(0, dash);
    const std::string_view ticks = body.substr(dash + 1);
    if (!AllDigits(points) || ticks.size() < 2 || ticks.size() > 3 || !AllDigits(ticks.substr(0, 2))) {
      throw Error(Quoted(text) + " is not a price: write it in decimals (1.0850) or in 32nds (99-03, 99-03+, 99-032)");
    }
    if (points.size() > kMostDigits) throw Error(Quoted(text) + " has more than 15 significant digits");
    const Int thirtySeconds = DigitsValue(ticks.substr(0, 2));
    if (thirtySeconds > 31) throw Error(Quoted(text) + " is not a price in 32nds: the 32nds run from 00 to 31");
    int quarters = 0;
    if (ticks.size() == 3) {
      const std::string_view kQuarters = "02+6";
      const std::size_t quarter = kQuarters.find(ticks[2]);
      if (quarter == std::string_view::npos) {
        throw Error(Quoted(text) + " is not a price: after the 32nds comes 0, 2, + or 6 (0, 1/4, 1/2, 3/4 of a 32nd)");
      }
      quarters = static_cast<int>(quarter);
    }
    // In 128ths, and so in 7 decimals (1/128 = 0.0078125).
    value = {(DigitsValue(points) * 128 + thirtySeconds * 4 + quarters) * 78125, 7};
    while (value.scale > 0 && value.units % 10 == 0) {
      value.units /= 10;
      --value.scale;
    }
  } else {
    const std::size_t mark = body.find(separator);
    const std::string_view whole = body.substr(0, mark);
    const std::string_view decimals = mark == std::string_view::npos ? std::string_view() : body.substr(mark + 1);
    if (!AllDigits(whole) || (mark != std::string_view::npos && !AllDigits(decimals))) {
      throw Error(Quoted(text) + " is not a price: write it in decimals (1.0850) or in 32nds (99-03, 99-03+, 99-032)");
    }
    const std::string digits = std::string(whole) + std::string(decimals);
    const std::size_t significant = digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
    if (significant > kMostDigits) throw Error(Quoted(text) + " has more than 15 significant digits");
    if (decimals.size() > kMostDigits) throw Error(Quoted(text) + " has more than 15 decimals");
    value = {DigitsValue(digits), static_cast<int>(decimals.size())};
  }
  if (negative) value.units = -value.units;
  return value;
}

bool PriceMap::ToGrains(const Decimal& price, Int& grains) const {
  const int ticks = TicksPerPoint(notation_);
  if (ticks == 0) {
    if (price.scale > decimals_) return false;
    grains = price.units * PowerOfTen(decimals_ - price.scale);
    return true;
  }
  const Int scaled = price.units * ticks;
  const Int power = PowerOfTen(price.scale);
  if (scaled % power != 0) return false;
  grains = scaled / power;
  return true;
}

PriceMap::PriceMap(std::string_view start, std::string_view increment, PriceNotation notation, char decimalSeparator)
    : notation_(notation), separator_(decimalSeparator) {
  const Decimal first = Read(start, separator_);
  const Decimal step = Read(increment, separator_);
  if (step.units == 0) throw Error("The increment cannot be 0");
  decimals_ = std::max(first.scale, step.scale);
  const auto grains = [this](const Decimal& value, std::string_view name, std::string_view text) {
    Int counted = 0;
    if (!ToGrains(value, counted)) {
      throw Error(std::string(name) + " " + std::string(text) + " is not a whole number of " + std::string(TickName(notation_)));
    }
    return counted;
  };
  start_ = grains(first, "Start", start);
  step_ = grains(step, "Increment", increment);
  if (notation_ != PriceNotation::Decimal && start_ < 0) RefuseBelowZero("Start", start, notation_);
}

std::string PriceMap::WriteGrains(Int grains, int decimals) const {
  std::string text;
  AppendGrains(text, grains, decimals);
  return text;
}

void PriceMap::AppendGrains(std::string& out, Int grains, int decimals) const {
  const int ticks = TicksPerPoint(notation_);
  if (ticks == 0) return AppendDecimal(out, grains, decimals, separator_);
  if (grains < 0) {
    // Named in decimals, as no tick text is below 0: whole 128ths have 7 decimals at most.
    Int units = grains * PowerOfTen(7) / ticks;
    int scale = 7;
    for (; scale > 0 && units % 10 == 0; --scale) units /= 10;
    std::string text;
    AppendDecimal(text, units, scale, separator_);
    RefuseBelowZero("Price", text, notation_);
  }
  const Int in128ths = grains * (128 / ticks);
  out += DigitsOf(in128ths / 128);
  out += '-';
  const int thirtySeconds = static_cast<int>(in128ths % 128 / 4);
  out += static_cast<char>('0' + thirtySeconds / 10);
  out += static_cast<char>('0' + thirtySeconds % 10);
  const int quarters = static_cast<int>(in128ths % 4);
  if (notation_ == PriceNotation::OneTwentyEighths) out += "02+6"[quarters];
  if (notation_ == PriceNotation::SixtyFourths && quarters == 2) out += '+';
}

std::string PriceMap::PriceOfNumber(std::uint64_t number) const {
  std::string text;
  AppendPriceOfNumber(text, number);
  return text;
}

void PriceMap::AppendPriceOfNumber(std::string& out, std::uint64_t number) const {
  AppendGrains(out, start_ + step_ * static_cast<Int>(number - 1), decimals_);
}

char* PriceMap::WritePriceOfNumber(char* out, std::uint64_t number) const {
  const Int grains = start_ + step_ * static_cast<Int>(number - 1);
  if (notation_ == PriceNotation::Decimal) return WriteDecimal(out, grains, decimals_, separator_);
  std::string text;
  AppendGrains(text, grains, decimals_);
  return std::copy(text.begin(), text.end(), out);
}

char* PriceMap::WriteCellPriceOfNumber(char* out, std::uint64_t number) const {
  if (notation_ != PriceNotation::Decimal) return WritePriceOfNumber(out, number);
  // A price that fits a cell has at most 15 digits: its grains, and the steps to them, fit
  // 64 bits, and most fit 32.
  const auto grains =
      static_cast<std::int64_t>(start_) + static_cast<std::int64_t>(step_) * static_cast<std::int64_t>(number - 1);
  if (grains < 0) *out++ = '-';
  const auto magnitude = static_cast<std::uint64_t>(grains < 0 ? -grains : grains);
  if (magnitude <= std::numeric_limits<std::uint32_t>::max()) {
    return WriteUnsignedDecimal(out, static_cast<std::uint32_t>(magnitude), decimals_, separator_);
  }
  return WriteUnsignedDecimal(out, magnitude, decimals_, separator_);
}

std::string PriceMap::PriceOfReal(Real number) const {
  const Real grains = std::round(static_cast<Real>(start_) + static_cast<Real>(step_) * (number - 1));
  if (!std::isfinite(grains) || std::fabs(grains) > 1e36L) throw Error(std::string(kOverflow));
  return WriteGrains(static_cast<Int>(grains), decimals_);
}

Real PriceMap::PriceValue(Real number) const {
  const int ticks = TicksPerPoint(notation_);
  Real grainsPerPoint = ticks;
  if (ticks == 0) grainsPerPoint = static_cast<Real>(PowerOfTen(decimals_));
  return (static_cast<Real>(start_) + static_cast<Real>(step_) * (number - 1)) / grainsPerPoint;
}

PriceMap::Decimal PriceMap::CheckedPrice(std::string_view price) const {
  const Decimal value = Read(price, separator_);
  if (notation_ == PriceNotation::Decimal) return value;
  Int grains = 0;
  if (value.units < 0) RefuseBelowZero("Price", price, notation_);
  if (!ToGrains(value, grains)) {
    throw Error("Price " + std::string(price) + " is not a whole number of " + std::string(TickName(notation_)));
  }
  return value;
}

std::string PriceMap::Rewrite(std::string_view price) const {
  const Decimal value = CheckedPrice(price);
  const int decimals = std::max(decimals_, value.scale);
  if (notation_ == PriceNotation::Decimal) return WriteGrains(value.units * PowerOfTen(decimals - value.scale), decimals);
  Int grains = 0;
  ToGrains(value, grains);
  return WriteGrains(grains, decimals_);
}

ExactRatio PriceMap::NumberOfPrice(std::string_view price) const {
  const Decimal value = CheckedPrice(price);
  // (P - S) / I with P = units / 10^scale and S, I in grains of 10^-decimals_ or 1/ticks.
  Int numerator = 0;
  Int denominator = 0;
  const int ticks = TicksPerPoint(notation_);
  if (ticks == 0) {
    const int scale = std::max(decimals_, value.scale);
    numerator = value.units * PowerOfTen(scale - value.scale) - start_ * PowerOfTen(scale - decimals_);
    denominator = step_ * PowerOfTen(scale - decimals_);
  } else {
    numerator = value.units * ticks - start_ * PowerOfTen(value.scale);
    denominator = step_ * PowerOfTen(value.scale);
  }
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  return {numerator + denominator, denominator};
}

ExactRatio PriceMap::IncrementsOfPrice(std::string_view price) const {
  const Decimal value = CheckedPrice(price);
  const Int step = step_ < 0 ? -step_ : step_;
  const int ticks = TicksPerPoint(notation_);
  if (ticks != 0) return {value.units * ticks, step * PowerOfTen(value.scale)};
  const int scale = std::max(decimals_, value.scale);
  return {value.units * PowerOfTen(scale - value.scale), step * PowerOfTen(scale - decimals_)};
}

Real PriceMap::NumberOfIncrements(Real increments) const {
  const Real step = static_cast<Real>(step_);
  return (increments * std::fabs(step) - static_cast<Real>(start_)) / step + 1;
}

std::vector<Level> LevelsOnMap(const PriceMap& map, std::string_view price, Real step, int count) {
  std::vector<Level> levels = PriceLevels(RatioToReal(map.IncrementsOfPrice(price)), step, count);
  for (Level& level : levels) level.price = map.NumberOfIncrements(level.price);
  return levels;
}

std::optional<Real> NearestCellOf(Real number) {
  const Real nearest = std::floor(number + 0.5L);
  if (!(nearest >= 1 && nearest < 0x1p63L)) return std::nullopt;
  return nearest;
}

ExactRatio PriceMap::NumberOnSquare(std::string_view price) const {
  const ExactRatio number = NumberOfPrice(price);
  const auto refuse = [&](std::string_view where) {
    throw Error("Price " + Rewrite(price) + " stands at number " + RatioText(number, separator_) + ", " +
                std::string(where));
  };
  if (number.numerator < number.denominator) refuse("before the square's first cell (1)");
  if (NearestWhole(number) > std::numeric_limits<std::int64_t>::max()) refuse("past the last number of a cell");
  return number;
}

}  // namespace velmora
