#include "engine/numeric_text.h"

#include <locale.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/error.h"

namespace velmora {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// At most 8 significant hexadecimal digits, read as a 32-bit two's complement pattern.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (value != 0 || digit != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Decimal digits as a magnitude up to 2^31 (enough for -2147483648).
std::optional<std::uint32_t> ParseDecimalDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  constexpr std::uint64_t kLimit = 2147483648u;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > kLimit) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

bool HasHexPrefix(std::string_view s) {
  return !s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X');
}

bool HasZeroXPrefix(std::string_view s) {
  return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// The decimal digits of |value| rounded to 15 significant digits, halves away from zero,
// trailing zeros dropped, and the decimal exponent of the first digit.
struct DecimalDigits {
  std::array<char, 15> digits;
  int count;
  int exponent;
};

// Whether magnitude lies exactly halfway between two neighbours of 15 significant digits
// whose first digit is at 10^exponent, that is, 2 * magnitude * 10^(14 - exponent) is an
// odd integer. With magnitude = m * 2^e (m a 64-bit integer) this is exact arithmetic on
// m and e: the powers of two must cancel, and the powers of five must divide m.
bool IsHalfway(Real magnitude, int exponent) {
  int binaryExponent = 0;
  const Real fraction = std::frexp(magnitude, &binaryExponent);  // [0.5, 1)
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const int p = 14 - exponent;
  if (std::countr_zero(m) + (binaryExponent - 64) + 1 + p != 0) return false;
  if (p >= 0) return true;
  std::uint64_t odd = m >> std::countr_zero(m);
  for (int i = 0; i < -p; ++i) {
    if (odd % 5 != 0) return false;
    odd /= 5;
  }
  return true;
}

DecimalDigits RoundTo15Digits(Real magnitude) {
  // The C library rounds the exact binary value once, halves to even; only an exact half
  // whose last kept digit is even still needs rounding away from zero.
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.14Le", magnitude);
  DecimalDigits result{};
  result.digits[0] = text[0];
  for (int i = 1; i < 15; ++i) result.digits[i] = text[i + 1];  // skip the point
  result.exponent = std::atoi(text.data() + 17);                 // after "d.ddddddddddddddde"
  // An even last digit never carries: 9 is odd, so 999...9 was already rounded up.
  if ((result.digits[14] - '0') % 2 == 0 && IsHalfway(magnitude, result.exponent)) ++result.digits[14];
  result.count = 15;
  while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
  return result;
}

}  // namespace

std::string IntegerToText(std::int64_t value) {
  std::string text;
  AppendIntegerText(text, value);
  return text;
}

void AppendIntegerText(std::string& out, std::int64_t value) {
  std::array<char, 24> buffer;
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  out.append(buffer.data(), end);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);

  std::uint32_t magnitude = 0;
  if (HasHexPrefix(rest) || HasZeroXPrefix(rest)) {
    const auto hex = ParseHexDigits(rest.substr(HasZeroXPrefix(rest) ? 2 : 1));
    if (!hex) return std::nullopt;
    magnitude = *hex;
  } else {
    const auto decimal = ParseDecimalDigits(rest);
    if (!decimal || (*decimal == 2147483648u && !negative)) return std::nullopt;
    magnitude = *decimal;
  }
  // Unsigned negation keeps two's complement: "-$80000000" and "-2147483648" both work.
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::int32_t TextToInteger(std::string_view text) {
  if (const auto value = ParseInteger(text)) return *value;
  throw Error(InvalidIntegerMessage(text));
}

std::optional<Real> ParseReal(std::string_view text, char decimalSeparator) noexcept {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view s = text.substr(begin, end - begin);

  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || negative)) ++i;
  const std::size_t wholeStart = i;
  std::uint64_t wholeValue = 0;  // exact while there are at most 18 digits
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    wholeValue = wholeValue * 10 + static_cast<std::uint64_t>(s[i] - '0');
  }
  const std::string_view whole = s.substr(wholeStart, i - wholeStart);
  // Whole numbers of up to 18 digits are exact in a real: the cells' common case.
  if (i == s.size() && !whole.empty() && whole.size() <= 18) {
    const Real magnitude = static_cast<Real>(wholeValue);
    return negative ? -magnitude : magnitude;
  }

  bool hasSeparator = false;
  std::string_view fraction;
  if (i < s.size() && s[i] == decimalSeparator) {
    hasSeparator = true;
    const std::size_t fractionStart = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    fraction = s.substr(fractionStart, i - fractionStart);
  }
  if (whole.empty() && fraction.empty() && !hasSeparator) return std::nullopt;

  std::string normalised = negative ? "-" : "";  // the same number in the C library's notation
  normalised += whole.empty() ? std::string_view("0") : whole;
  normalised += '.';
  normalised += fraction;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    normalised += 'e';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normalised += s[i++];
    const std::size_t exponentStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    const std::string_view exponent = s.substr(exponentStart, i - exponentStart);
    normalised += exponent.empty() ? std::string_view("0") : exponent;
  }
  if (i != s.size()) return std::nullopt;

  const Real value = strtold_l(normalised.c_str(), nullptr, CLocale());
  if (std::isinf(value)) return std::nullopt;  // beyond the real range
  return value;                                // underflow passes silently
}

Real TextToReal(std::string_view text, char decimalSeparator) {
  if (const auto value = ParseReal(text, decimalSeparator)) return *value;
  throw Error(InvalidRealMessage(text));
}

std::optional<std::int64_t> PlainDigits(std::string_view text) noexcept {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<std::int64_t> SignedDigits(std::string_view text) noexcept {
  if (!text.starts_with('-')) return PlainDigits(text);
  const std::optional<std::int64_t> digits = PlainDigits(text.substr(1));
  if (!digits) return std::nullopt;
  return -*digits;
}

std::string RealToText(Real value, char decimalSeparator) {
  std::string text;
  AppendRealText(text, value, decimalSeparator);
  return text;
}

// Whole values below 10^15 have at most 15 digits: their plain digits are exact.
constexpr std::int64_t kPlainWholeLimit = 1'000'000'000'000'000;

void AppendWholeText(std::string& text, std::int64_t value, char decimalSeparator) {
  if (value > -kPlainWholeLimit && value < kPlainWholeLimit) {
    AppendIntegerText(text, value);
  } else {
    AppendRealText(text, static_cast<Real>(value), decimalSeparator);
  }
}

void AppendRealText(std::string& text, Real value, char decimalSeparator) {
  // Whole values below 10^15 have at most 15 digits: their plain digits are exact. Zero
  // and negative zero give "0".
  if (std::fabs(value) < 1e15L) {
    const auto whole = static_cast<std::int64_t>(value);
    if (static_cast<Real>(whole) == value) {
      AppendIntegerText(text, whole);
      return;
    }
  }
  if (std::isnan(value)) {
    text += "NAN";
    return;
  }
  if (std::isinf(value)) {
    text += value < 0 ? "-INF" : "INF";
    return;
  }

  const DecimalDigits d = RoundTo15Digits(std::fabs(value));
  const std::string_view digits(d.digits.data(), static_cast<std::size_t>(d.count));
  if (value < 0) text += '-';
  if (d.exponent >= -4 && d.exponent < 15) {
    if (d.exponent < 0) {
      text += '0';
      text += decimalSeparator;
      text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      text += digits;
    } else {
      const auto wholeDigits = static_cast<std::size_t>(d.exponent + 1);
      if (digits.size() <= wholeDigits) {
        text += digits;
        text.append(wholeDigits - digits.size(), '0');
      } else {
        text += digits.substr(0, wholeDigits);
        text += decimalSeparator;
        text += digits.substr(wholeDigits);
      }
    }
  } else {
    text += digits[0];
    if (digits.size() > 1) {
      text += decimalSeparator;
      text += digits.substr(1);
    }
    text += 'E';
    AppendIntegerText(text, d.exponent);
  }
}

namespace {

[[noreturn]] void ThrowInvalidOperation() { throw Error(std::string(kInvalidOperation)); }

}  // namespace

std::int64_t RoundHalfEven(Real value) {
  const Real rounded = std::nearbyint(value);  // halves to even in the default rounding mode
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) ThrowInvalidOperation();
  return static_cast<std::int64_t>(rounded);
}

std::int64_t TruncateToInteger(Real value) {
  // Exactly the values whose whole part lies in [-2^63, 2^63); NaN fails too.
  if (!(value > -0x1p63L - 1 && value < 0x1p63L)) ThrowInvalidOperation();
  return static_cast<std::int64_t>(value);  // the conversion truncates toward zero
}

Real WholePart(Real value) {
  // Within 64 bits the integer conversion truncates exactly and far faster than truncl.
  if (std::fabs(value) < 0x1p63L) return static_cast<Real>(static_cast<std::int64_t>(value));
  return std::trunc(value);
}

Real FractionalPart(Real value) { return value - WholePart(value); }

Real SquareRoot(Real value) {
  if (value < 0) ThrowInvalidOperation();
  return std::sqrt(value);
}

}  // namespace velmora
