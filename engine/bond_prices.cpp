#include "bond_prices.h"

#include <algorithm>
#include <cmath>

#include "numeric_text.h"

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

std::string QuoteOfCount(float count, char decimalSeparator) {
  const float quotient = count / 32;  // exact
  const auto points = static_cast<std::int32_t>(TruncateToInteger(quotient));  // low 32 bits
  const auto remainder = static_cast<float>(FractionalPart(quotient) * 32);     // exact
  std::string quote = IntegerToText(points);
  if (remainder < 10) quote += '0';
  AppendRealText(quote, remainder, decimalSeparator);
  return quote;
}

// The count as ThirtySecondsToQuote reads it from the count's real text. For a whole count
// below 10^15 that text is exact, so the round trip through it is skipped.
float CountAsWritten(Real count, char decimalSeparator) {
  if (std::fabs(count) < 1e15L && count == static_cast<Real>(static_cast<std::int64_t>(count))) {
    return NarrowToSingle(count);
  }
  return NarrowToSingle(TextToReal(RealToText(count, decimalSeparator), decimalSeparator));
}

}  // namespace

std::string ThirtySecondsToQuote(std::string_view countText, char decimalSeparator) {
  return QuoteOfCount(NarrowToSingle(TextToReal(countText, decimalSeparator)), decimalSeparator);
}

void ApplyBondPrices(CellMatrix& matrix, std::int32_t startCount, bool downward,
                     char decimalSeparator) {
  matrix.RewriteCells([=](std::string_view text) {
    const Real v = TextToReal(text, decimalSeparator);
    const Real count = downward ? (Real(startCount) + 1) - v : v + startCount - 1;
    std::string quote = QuoteOfCount(CountAsWritten(count, decimalSeparator), decimalSeparator);
    return downward && count < 0 ? std::string("0") : quote;
  });
}

}  // namespace velmora
