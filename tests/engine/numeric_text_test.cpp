/*
 * Checks the conversions between numbers and text, and the rounding, square root and narrowing
 * helpers, against fixed tables of inputs and results. Accepted texts are compared by value and
 * refused ones by the message that quotes them. The writing of reals gets a second check: a random
 * run in which Significand takes RealToText's output apart and ExactlyRounded derives the same
 * digits from the C library's exact expansion. Both helpers return digits without trailing zeros
 * plus a decimal exponent, so the two notations compare alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "error_matchers.h"
#include "exhaustive.h"
#include "engine/numeric_text.h"

namespace velmora {
namespace {

TEST(IntegerToText, WritesPlainDigits) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(1369), "1369");
  EXPECT_EQ(IntegerToText(-42), "-42");
  EXPECT_EQ(IntegerToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(TextToInteger, ReadsDecimalAndHexadecimalForms) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Hexadecimal digits fill a 32-bit pattern, so $FFFFFFFF reads as -1 and $80000000 as the lowest
  // value, while decimal texts must lie in the signed range. That lowest value is written as
  // -2147483647 - 1 because the literal 2147483648 does not fit an int.
  const Case cases[] = {
      // text           value
      {"0", 0},
      {"930", 930},
      {"0930", 930},
      {"   42", 42},
      {"+7", 7},
      {"-12", -12},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FF", 255},
      {"$ff", 255},
      {"x1F", 31},
      {"X1f", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"$000000001", 1},  // leading zeros are not significant
      {"-$10", -16},
      {" -0x7FFFFFFF", -2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
}

TEST(TextToInteger, RejectsAnythingElseWithTheTextInTheMessage) {
  // Long enough to show that the message carries the whole text, however long, instead of cutting
  // it.
  const std::string longText(5000, '9');
  // Spaces are accepted in front but not behind, and a tab is refused even in front. 2147483648 is
  // one past the top of the range, and $100000000 needs a 33rd bit.
  const char* const texts[] = {
      "",     " ",     "42 ",  "1.5",     "2147483648", "-2147483649", "$100000000", "$",
      "0x",   "x",     "+",    "-",       "abc",        "1e3",         "\t1",        "--1",
      "$G",   "0x-1",  "1 2",  "99999999999999999999",
  };
  for (const char* text : texts) {
    EXPECT_ERROR(TextToInteger(text), "'" + std::string(text) + "' is not a valid integer value");
    EXPECT_FALSE(ParseInteger(text).has_value()) << text;
  }
  EXPECT_ERROR(TextToInteger(longText), "'" + longText + "' is not a valid integer value");
}

TEST(TextToReal, ReadsTheGrammarOfTheFields) {
  struct Case {
    const char* text;
    Real value;
  };
  // The comparison is exact, so 2.0000324E3 and 2000.03240 must both give the very real that the
  // compiler makes of 2000.0324L. A point without digits counts as 0, and an exponent without
  // digits as no exponent.
  const Case cases[] = {
      // text              value
      {"1.5", 1.5L},
      {" 2.5  ", 2.5L},
      {"-3", -3},
      {"+4.", 4},
      {".5", 0.5L},
      {".", 0},
      {"-.", 0},
      {"1E3", 1000},
      {"1e-3", 1e-3L},
      {"2.0000324E3", 2000.0324L},
      {"2000.03240", 2000.0324L},
      {"1E", 1},
      {"1e+", 1},
      {"1e-99999", 0},  // underflow passes silently
      {"123456789012345678", 123456789012345678.0L},
      {"0.1", 0.1L},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << c.text;
}

TEST(TextToReal, RejectsNonNumbersAndValuesBeyondTheRange) {
  // Infinities, NaNs and hexadecimal floats are refused although strtold would read them, so a
  // plain call to it cannot stand in for TextToReal. Overflow is refused too, unlike the underflow
  // accepted above.
  const char* const texts[] = {"",  " ",   "abc",  "inf",   "nan",  "INF",    "NaN",  "0x1p3",
                               "1e99999", "-1e5000", "1,5", "1.5.", "--1", "1 2",  "e5",  "E",
                               "+",  "1e5x", "$10", "1.5 x"};
  for (const char* text : texts) {
    EXPECT_ERROR(TextToReal(text), "'" + std::string(text) + "' is not a valid floating point value");
  }
  const std::string longText(5000, 'x');
  EXPECT_ERROR(TextToReal(longText), "'" + longText + "' is not a valid floating point value");
  // 5000 characters again, but a valid number: length by itself is no reason to refuse.
  const std::string longNumber = "0." + std::string(4998, '3');
  EXPECT_NEAR(static_cast<double>(TextToReal(longNumber)), 1.0 / 3, 1e-15);
}

TEST(TextToReal, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(TextToReal("1,5", ','), 1.5L);
  EXPECT_EQ(TextToReal("2000,0324", ','), 2000.0324L);
  EXPECT_ERROR(TextToReal("1.5", ','), "'1.5' is not a valid floating point value");
}

TEST(RealToText, Writes15SignificantDigitsPlainOrWithAnExponent) {
  struct Case {
    Real value;
    const char* text;
  };
  // Plain notation covers exponents from -4 to 14, judged after rounding to 15 digits.
  // 0.00009999999999999996 has 16 digits, rounds up to 0.0001 and so is written plainly, while
  // 999999999999999.5 rounds to 1E15 and takes an exponent. Negative zero loses its sign.
  const Case cases[] = {
      // value                          text
      {0, "0"},
      {-0.0L, "0"},
      {3363, "3363"},
      {0.5L, "0.5"},
      {-3, "-3"},
      {0.0001L, "0.0001"},
      {1e15L, "1E15"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {1e-5L, "1E-5"},
      {-1.25e-7L, "-1.25E-7"},
      {0.1L, "0.1"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {123456789012345.6L, "123456789012346"},
      {999999999999999.0L, "999999999999999"},
      {999999999999999.5L, "1E15"},  // rounding carries into the next power of ten
      {0.00009999999999999996L, "0.0001"},
      {0.00001234L, "1.234E-5"},
      {2451628.0000001L, "2451628.0000001"},
      {1e4000L, "1E4000"},
      {-1e-300L, "-1E-300"},
  };
  for (const Case& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << static_cast<double>(c.value);
}

TEST(RealToText, RoundsTheExactValueOnceHalvesAwayFromZero) {
  struct Case {
    Real value;
    const char* text;
  };
  // In 1234567890123.125 the 15th digit is the 2 and exactly a half follows, so the result ends in
  // 3 and not in the even 2. The inputs read through TextToReal depend on which real lies nearest
  // the text, so a change in the reader can fail this table as well.
  const Case cases[] = {
      // Exact halves, which halves to even would round down.
      {1234567890123.125L, "1234567890123.13"},
      {-1234567890123.125L, "-1234567890123.13"},
      {1234567890123445.0L, "1.23456789012345E15"},
      {99999999999999.25L, "99999999999999.3"},
      // Just below a half: rounding first to 18 digits would make them halves.
      {TextToReal("1.0000000000000049999"), "1"},
      {TextToReal("0.1234567890123454999"), "0.123456789012345"},
      // The nearest reals to these texts lie just below and just above the half.
      {TextToReal("1.000000000000025"), "1.00000000000002"},
      {TextToReal("0.1234567890123455"), "0.123456789012346"},
  };
  for (const Case& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.text;
}

// The 15 significant digits and the decimal exponent of the first one, from a text in
// either of RealToText's notations: "-0.0125" -> {"125", -2}.
std::pair<std::string, int> Significand(const std::string& text) {
  const std::size_t e = text.find('E');
  const std::string mantissa = text.substr(0, e);
  // Without an E the find gives npos: substr then keeps the whole text, and the exponent starts at
  // 0.
  int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  const std::size_t point = mantissa.find('.');
  const std::size_t wholeEnd = point == std::string::npos ? mantissa.size() : point;
  const std::size_t wholeStart = mantissa[0] == '-' ? 1 : 0;
  std::string digits = mantissa.substr(wholeStart, wholeEnd - wholeStart);
  // The first whole digit stands for ten to the count of whole digits less one. "1234.5" starts at
  // 3; "-0.0125" starts at 0 and loses 2 for the leading zeros of "00125", leaving -2.
  exponent += static_cast<int>(digits.size()) - 1;
  if (point != std::string::npos) digits += mantissa.substr(point + 1);
  // The text must hold a digit other than 0, or first is npos and the substr below throws. The
  // random test meets this, since its values are never 0.
  const std::size_t first = digits.find_first_not_of('0');
  exponent -= static_cast<int>(first);
  digits = digits.substr(first);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent};
}

// The reference: the exact decimal expansion (every binary fraction is a finite decimal,
// and 400 digits hold all of it in this range), rounded half away from zero by hand.
std::pair<std::string, int> ExactlyRounded(Real magnitude) {
  std::string text(512, '\0');
  text.resize(static_cast<std::size_t>(std::snprintf(text.data(), text.size(), "%.400Le", magnitude)));
  // The text has the form d.ddd...e-dd, so this takes 16 digits: the one before the point and 15
  // after it. Index 16 of the text is the 16th digit, because the point takes up index 1.
  std::string digits = text.substr(0, 1) + text.substr(2, 15);
  int exponent = std::stoi(text.substr(text.find('e') + 1));
  if (text[16] >= '5') {  // the 16th digit: 5 and above rounds up, exact halves included
    // Carries from the 15th digit leftwards through nines. If all 15 are nines they become zeros,
    // a 1 goes in front and the exponent rises by one, as 9.99...95 becomes 10.
    int i = 14;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i < 0) {
      digits.insert(0, "1");
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  // Drops the 16th digit, which has served its purpose, and then the trailing zeros, as
  // Significand does.
  digits.resize(15);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent};
}

TEST(RealToText, AgreesWithExactRoundingOnRandomReals) {
  SKIP_UNLESS_EXHAUSTIVE();
  // The fixed seed repeats the same run, so a failure can be reproduced.
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> binaryExponent(-120, 60);
  for (int i = 0; i < 200000; ++i) {
    // The top bit is set so that all 64 bits of the significand are in use and the value lies from
    // 2^e up to 2^(e+1). The lowest possible bit is then 2^-183, which ends within 183 decimals
    // and so within the 400 that ExactlyRounded prints.
    const std::uint64_t m = random() | (std::uint64_t{1} << 63);
    const Real value = std::ldexp(static_cast<Real>(m), binaryExponent(random) - 63);
    ASSERT_EQ(Significand(RealToText(value)), ExactlyRounded(value)) << RealToText(value);
  }
}

TEST(RealToText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(RealToText(1.5L, ','), "1,5");
  EXPECT_EQ(RealToText(1.5e20L, ','), "1,5E20");
  EXPECT_EQ(RealToText(TextToReal(RealToText(0.25L, ','), ','), ','), "0,25");
}

TEST(Rounding, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  struct Case {
    Real value;
    std::int64_t rounded;
  };
  // -0x1p63 is the lowest 64-bit integer and still fits, the edge opposite to the values refused
  // further down.
  const Case cases[] = {{2.5L, 2},   {3.5L, 4},     {-2.5L, -2}, {-3.5L, -4},
                        {0.5L, 0},   {1.5L, 2},     {2.4999L, 2}, {-0.5L, 0},
                        {1552.5L, 1552}, {1553.5L, 1554}, {-0x1p63L, std::numeric_limits<std::int64_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

TEST(Rounding, TruncationAndPartsGoTowardZero) {
  EXPECT_EQ(TruncateToInteger(2.7L), 2);
  EXPECT_EQ(TruncateToInteger(-2.7L), -2);
  EXPECT_EQ(WholePart(-2.7L), -2);
  // The fraction keeps the sign of the value, so the whole part and the fraction add up to it
  // again: -2 + -0.75 = -2.75.
  EXPECT_EQ(FractionalPart(-2.75L), -0.75L);
  EXPECT_EQ(FractionalPart(2.75L), 0.75L);
}

TEST(Rounding, ValuesBeyond64BitsAreInvalidOperations) {
  // 2^63 is one more than the largest 64-bit integer. 2048 is the spacing of doubles from 2^63 on,
  // so the second value is beyond the range even at double precision.
  const Real beyond[] = {0x1p63L, -0x1p63L - 2048, 1e30L, std::numeric_limits<Real>::quiet_NaN()};
  for (Real value : beyond) {
    EXPECT_ERROR(RoundHalfEven(value), "Invalid floating point operation");
    EXPECT_ERROR(TruncateToInteger(value), "Invalid floating point operation");
  }
}

TEST(SquareRoot, IsExactOnSquaresAndRefusesNegatives) {
  EXPECT_EQ(SquareRoot(1369), 37);
  EXPECT_EQ(SquareRoot(9) + 2, 5);
  const Real root2 = SquareRoot(2);  // at full precision, not a double's
  EXPECT_LT(std::fabs(root2 * root2 - 2), 4 * std::numeric_limits<Real>::epsilon());
  EXPECT_NE(root2, static_cast<Real>(std::sqrt(2.0)));
  EXPECT_ERROR(SquareRoot(-1), "Invalid floating point operation");
}

TEST(Narrowing, OverflowIsAnErrorAndUnderflowIsNot) {
  EXPECT_ERROR(NarrowToDouble(1e400L), "Floating point overflow");
  EXPECT_ERROR(NarrowToSingle(1e39L), "Floating point overflow");
  EXPECT_EQ(NarrowToDouble(1e-400L), 0.0);
  // 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one. Near 44921683
  // floats are 4 apart, so 44921684 is the nearest.
  EXPECT_EQ(NarrowToSingle(16777217), 16777216.0f);
  EXPECT_EQ(NarrowToSingle(44921683), 44921684.0f);
}

TEST(RoundTrip, TextOfARealReadsBackToTheSame15Digits) {
  for (Real value : {1.0L / 7, -2.0L / 3, 1e-6L / 3, 12345.678901234567L, 6.02214076e23L}) {
    const std::string text = RealToText(value);
    EXPECT_EQ(RealToText(TextToReal(text)), text);
    // Rounding to 15 digits moves a value by at most 5 parts in 10^15, hence the bound of 1e-14.
    EXPECT_NEAR(static_cast<double>(TextToReal(text) / value), 1.0, 1e-14);
  }
}

}  // namespace
}  // namespace velmora
