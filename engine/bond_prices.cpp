#include "engine/bond_prices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/numeric_text.h"
#include "engine/spiral.h"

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

// A whole count below 10^15 held as a single. The conversion rounds to nearest with halves
// to even, as narrowing the exact real does; the single it gives is whole.
std::int64_t AsSingle(std::int64_t count) { return static_cast<std::int64_t>(static_cast<float>(count)); }

// The quote of a whole count below 10^15 as the next press reads its text: the number its
// digits show, or empty where they show none (negative 32nds, "00-1").
std::optional<std::int64_t> QuoteAsNumber(std::int64_t count) {
  const std::int64_t single = AsSingle(count);
  const std::int64_t points = static_cast<std::int32_t>(single / 32);  // low 32 bits
  const std::int64_t thirtySeconds = single % 32;
  if (thirtySeconds < 0) return std::nullopt;
  return points >= 0 ? points * 100 + thirtySeconds : points * 100 - thirtySeconds;
}

// WriteQuoteOfWholeCount, inlined into the relabelling's loop over every cell.
[[gnu::always_inline]] inline std::size_t WriteQuote(char* out, std::int64_t count) {
  // The single's points and 32nds are its integer quotient and remainder by 32, the
  // remainder with the count's sign as FractionalPart's.
  const std::int64_t single = AsSingle(count);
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

std::int64_t BondPress::CountOf(std::int64_t v) const {
  return downward_ ? (std::int64_t{startCount_} + 1) - v : v + startCount_ - 1;
}

std::size_t BondPress::QuoteOfWhole(std::int64_t v, char* out) const {
  const std::int64_t count = CountOf(v);
  if (downward_ && count < 0) {
    *out = '0';
    return 1;
  }
  if (count > -kExactWholeCount && count < kExactWholeCount) return WriteQuote(out, count);
  return CopyQuote(out, CountAsWritten(static_cast<Real>(count), separator_), separator_);
}

std::size_t BondPress::operator()(std::string_view text, char* out) const {
  if (const auto v = SignedDigits(text)) return QuoteOfWhole(*v, out);
  const Real v = TextToReal(text, separator_);
  const Real count = downward_ ? (Real(startCount_) + 1) - v : v + startCount_ - 1;
  // The quote is worked out (and may fail) even where a negative count shows "0".
  const std::size_t length = CopyQuote(out, CountAsWritten(count, separator_), separator_);
  if (!(downward_ && count < 0)) return length;
  *out = '0';
  return 1;
}

std::size_t BondPress::AfterPresses(std::int64_t number, std::int32_t presses, char* out) const {
  if (presses == 0) return static_cast<std::size_t>(std::to_chars(out, out + kLongestQuote, number).ptr - out);
  std::int64_t v = number;
  for (std::int32_t press = 1; press < presses; ++press) {
    const std::int64_t count = CountOf(v);
    const bool whole = count > -kExactWholeCount && count < kExactWholeCount;
    const std::optional<std::int64_t> read = whole ? QuoteAsNumber(count) : std::nullopt;
    if (downward_ && count < 0) {
      v = 0;  // "0"
    } else if (read) {
      v = *read;
    } else {
      // A quote that is not a whole number's digits: the rest press by press, as texts.
      std::size_t length = QuoteOfWhole(v, out);
      for (++press; press <= presses; ++press) length = (*this)(std::string_view(out, length), out);
      return length;
    }
  }
  return QuoteOfWhole(v, out);
}

bool BondPressesMayFail(std::int64_t largest, std::int32_t startCount, bool downward, std::int32_t presses) {
  // Downward counts below zero show "0" and the others give quotes of 32nds from 0 up,
  // whole numbers all; so do the first press's quotes of whole numbers. Upward from a
  // start of 1 or more, a quote's number grows with the number it was made from, so while
  // the largest number's quotes keep their points within 32 bits every quote is a whole
  // number from 0 up, and so is every count read from one. The last press's quotes are
  // never read.
  if (downward || presses <= 1) return false;
  if (startCount < 1) return true;
  std::int64_t v = largest;
  for (std::int32_t press = 1; press < presses; ++press) {
    const std::int64_t count = v + startCount - 1;
    if (count >= kExactWholeCount) return true;
    if (AsSingle(count) / 32 > std::numeric_limits<std::int32_t>::max()) return true;
    v = *QuoteAsNumber(count);  // a count from 0 up: its quote is a whole number
  }
  return false;
}

void ApplyBondPrices(CellMatrix& matrix, std::int32_t startCount, bool downward,
                     char decimalSeparator) {
  // Whole numbers, the quotes of any earlier press included, never fail, so a square of
  // them is shared out among the cores. Every quote fits a cell's slot: it is written there.
  matrix.RewriteCells(BondPress(startCount, downward, decimalSeparator),
                      [](std::string_view text) { return SignedDigits(text).has_value(); }, HoldsSpiral(matrix));
}

}  // namespace velmora
