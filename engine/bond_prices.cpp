#include "bond_prices.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "numeric_text.h"
#include "spiral.h"

namespace velmora {

std::string StartQuoteText(std::string_view fieldText) {
  std::string quote(fieldText);
  if (TextToInteger(quote) < 10000) quote += "00";
  return quote;
}

std::int32_t StartCount(std::string_view startQuote) {
  const std::int32_t points = TextToInteger(startQuote.substr(0, 3));
  const std::int32_t thirtySeconds =
      TextToInteger(startQuote.substr(std::min<std::size_t>(3, startQuote.size()), 2));
  return points * 32 + thirtySeconds;  // three characters of points cannot overflow
}

namespace {

// Below this a whole count's real text is its exact digits.
constexpr std::int64_t kExactWholeCount = 1'000'000'000'000'000;

void AppendQuote(std::string& out, float count, char decimalSeparator) {
  const float quotient = count / 32;  // exact
  const auto points = static_cast<std::int32_t>(TruncateToInteger(quotient));  // low 32 bits
  const auto remainder = static_cast<float>(FractionalPart(quotient) * 32);     // exact
  AppendIntegerText(out, points);
  if (remainder < 10) out += '0';
  AppendRealText(out, remainder, decimalSeparator);
}

// The count as ThirtySecondsToQuote reads it from the count's real text. For a whole count
// below 10^15 that text is exact, so the round trip through it is skipped.
float CountAsWritten(Real count, char decimalSeparator) {
  if (std::fabs(count) < kExactWholeCount && count == static_cast<Real>(static_cast<std::int64_t>(count))) {
    return NarrowToSingle(count);
  }
  return NarrowToSingle(TextToReal(RealToText(count, decimalSeparator), decimalSeparator));
}

// AppendQuote written into out (kLongestQuote bytes at most); returns its length.
std::size_t CopyQuote(char* out, float count, char decimalSeparator) {
  std::string quote;
  AppendQuote(quote, count, decimalSeparator);
  return quote.copy(out, kLongestQuote);
}

// WriteQuoteOfWholeCount, inlined into the relabelling's loop over every cell.
[[gnu::always_inline]] inline std::size_t WriteQuote(char* out, std::int64_t count) {
  // The conversion rounds to nearest with halves to even, as narrowing the exact real does.
  // The single it gives is whole, so its points and 32nds are its integer quotient and
  // remainder by 32, the remainder with the count's sign as FractionalPart's.
  const auto single = static_cast<std::int64_t>(static_cast<float>(count));
  const auto points = static_cast<std::int32_t>(single / 32);  // low 32 bits, as the real path's
  auto thirtySeconds = static_cast<std::int32_t>(single % 32);
  char* end = std::to_chars(out, out + kLongestQuote, points).ptr;
  // The 32nds' text after a "0" when below 10, as "05" or "0-5".
  if (thirtySeconds < 10) *end++ = '0';
  if (thirtySeconds < 0) {
    *end++ = '-';
    thirtySeconds = -thirtySeconds;
  }
  if (thirtySeconds >= 10) *end++ = static_cast<char>('0' + thirtySeconds / 10);
  *end++ = static_cast<char>('0' + thirtySeconds % 10);
  return static_cast<std::size_t>(end - out);
}

}  // namespace

std::size_t WriteQuoteOfWholeCount(char* out, std::int64_t count) { return WriteQuote(out, count); }

std::string ThirtySecondsToQuote(std::string_view countText, char decimalSeparator) {
  std::string quote;
  AppendQuote(quote, NarrowToSingle(TextToReal(countText, decimalSeparator)), decimalSeparator);
  return quote;
}

void ApplyBondPrices(CellMatrix& matrix, std::int32_t startCount, bool downward,
                     char decimalSeparator) {
  // Every quote, from either path, fits a cell's slot: it is written there directly.
  const auto newText = [=](std::string_view text, char* out) -> std::size_t {
    if (const auto v = SignedDigits(text)) {
      const std::int64_t count = downward ? (std::int64_t{startCount} + 1) - *v : *v + startCount - 1;
      if (downward && count < 0) {
        *out = '0';
        return 1;
      }
      if (count > -kExactWholeCount && count < kExactWholeCount) return WriteQuote(out, count);
      return CopyQuote(out, CountAsWritten(static_cast<Real>(count), decimalSeparator), decimalSeparator);
    }
    const Real v = TextToReal(text, decimalSeparator);
    const Real count = downward ? (Real(startCount) + 1) - v : v + startCount - 1;
    // The quote is worked out (and may fail) even where a negative count shows "0".
    const std::size_t length = CopyQuote(out, CountAsWritten(count, decimalSeparator), decimalSeparator);
    if (!(downward && count < 0)) return length;
    *out = '0';
    return 1;
  };
  // Whole numbers, the quotes of any earlier press included, never fail, so a square of
  // them is shared out among the cores.
  matrix.RewriteCells(newText, [](std::string_view text) { return SignedDigits(text).has_value(); },
                      HoldsSpiral(matrix));
}

}  // namespace velmora
