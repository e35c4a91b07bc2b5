#include "bond_prices.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "numeric_text.h"
#include "relabel_cells.h"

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
  if (std::fabs(count) < 1e15L && count == static_cast<Real>(static_cast<std::int64_t>(count))) {
    return NarrowToSingle(count);
  }
  return NarrowToSingle(TextToReal(RealToText(count, decimalSeparator), decimalSeparator));
}

// AppendQuote(out, CountAsWritten(count)) for a whole count below 10^18: in integers where
// a single holds the count exactly (below 2^24), since the 32nds are then count mod 32.
void AppendQuoteOfWholeCount(std::string& out, std::int64_t count, char decimalSeparator) {
  if (count > -(1 << 24) && count < (1 << 24)) {
    const std::int64_t remainder = count % 32;  // with the count's sign, as FractionalPart's
    char quote[24];  // built whole, then appended once: this runs for every cell
    char* end = std::to_chars(quote, quote + sizeof quote, count / 32).ptr;
    if (remainder < 10) *end++ = '0';
    end = std::to_chars(end, quote + sizeof quote, remainder).ptr;
    out.append(quote, end);
    return;
  }
  AppendQuote(out, CountAsWritten(static_cast<Real>(count), decimalSeparator), decimalSeparator);
}

}  // namespace

std::string ThirtySecondsToQuote(std::string_view countText, char decimalSeparator) {
  std::string quote;
  AppendQuote(quote, NarrowToSingle(TextToReal(countText, decimalSeparator)), decimalSeparator);
  return quote;
}

void ApplyBondPrices(CellMatrix& matrix, std::int32_t startCount, bool downward,
                     char decimalSeparator) {
  RelabelCells(matrix, [=](std::string_view text, std::string& out) {
    if (const auto v = PlainDigits(text)) {
      const std::int64_t count = downward ? (std::int64_t{startCount} + 1) - *v : *v + startCount - 1;
      AppendQuoteOfWholeCount(out, count, decimalSeparator);
      if (downward && count < 0) out = "0";
      return;
    }
    const Real v = TextToReal(text, decimalSeparator);
    const Real count = downward ? (Real(startCount) + 1) - v : v + startCount - 1;
    // The quote is worked out (and may fail) even where a negative count shows "0".
    AppendQuote(out, CountAsWritten(count, decimalSeparator), decimalSeparator);
    if (downward && count < 0) out = "0";
  });
}

}  // namespace velmora
