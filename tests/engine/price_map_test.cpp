#include "engine/price_map.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "error_matchers.h"
#include "engine/form_actions.h"
#include "engine/headless_form.h"
#include "engine/spiral.h"

namespace velmora {
namespace {

// An independent exact value: a reduced fraction, read from the texts by its own rules.
struct Fraction {
  __int128 n = 0;
  __int128 d = 1;
};

__int128 Gcd(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t < 0 ? -t : t;
  }
  return a == 0 ? 1 : a;
}

Fraction Reduced(__int128 n, __int128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const __int128 g = Gcd(n, d);
  return {n / g, d / g};
}
Fraction operator+(Fraction a, Fraction b) { return Reduced(a.n * b.d + b.n * a.d, a.d * b.d); }
Fraction operator-(Fraction a, Fraction b) { return Reduced(a.n * b.d - b.n * a.d, a.d * b.d); }
Fraction operator*(Fraction a, Fraction b) { return Reduced(a.n * b.n, a.d * b.d); }
Fraction operator/(Fraction a, Fraction b) { return Reduced(a.n * b.d, a.d * b.n); }
bool operator==(Fraction a, Fraction b) { return a.n == b.n && a.d == b.d; }

// "1.0850" -> 1085/1000; "99-03+" -> 99 + 3.5/32.
Fraction Value(const std::string& text) {
  const bool negative = text[0] == '-';
  const std::string body = negative ? text.substr(1) : text;
  Fraction value;
  if (const std::size_t dash = body.find('-'); dash != std::string::npos) {
    const std::string ticks = body.substr(dash + 1);
    const int quarter = ticks.size() == 3 ? static_cast<int>(std::string("02+6").find(ticks[2])) : 0;
    value = Fraction{std::stoll(body.substr(0, dash))} + Reduced(std::stoll(ticks.substr(0, 2)) * 4 + quarter, 128);
  } else {
    const std::size_t point = body.find('.');
    const std::string digits = point == std::string::npos ? body : body.substr(0, point) + body.substr(point + 1);
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(body.size() - point - 1);
    __int128 scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    __int128 units = 0;
    for (char c : digits) units = units * 10 + (c - '0');
    value = Reduced(units, scale);
  }
  return negative ? Fraction{} - value : value;
}

int Decimals(const std::string& text) {
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The fraction in fixed notation with that many decimals, which must be exact.
std::string Fixed(Fraction value, int decimals) {
  __int128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const Fraction scaled = value * Fraction{scale};
  EXPECT_EQ(scaled.d, 1);
  const bool negative = scaled.n < 0;
  std::string digits;
  for (__int128 u = negative ? -scaled.n : scaled.n; digits.empty() || u > 0; u /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
  }
  while (static_cast<int>(digits.size()) <= decimals) digits.insert(digits.begin(), '0');
  if (decimals > 0) digits.insert(digits.end() - decimals, '.');
  return negative ? "-" + digits : digits;
}

std::string RandomDecimal(std::mt19937_64& random, bool allowNegative) {
  const int decimals = static_cast<int>(random() % 8);
  const int digits = 1 + static_cast<int>(random() % 15);
  std::string text;
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
  while (static_cast<int>(text.size()) <= decimals) text.insert(text.begin(), '0');
  if (decimals > 0) text.insert(text.end() - decimals, '.');
  if (allowNegative && random() % 2) text.insert(text.begin(), '-');
  return text;
}

TEST(PriceMap, DecimalPricesAreExactWithTheTypedDecimals) {
  struct Case {
    std::string start, increment;
    std::uint64_t number;
    std::string price;
  };
  const Case cases[] = {
      {"1.0850", "0.0001", 1, "1.0850"}, {"1.0850", "0.0001", 2, "1.0851"}, {"100", "0.25", 2, "100.25"},
      {"100", "0.25", 3, "100.50"},      {"-0.25", "0.25", 2, "0.00"},      {"0.5", "-0.25", 4, "-0.25"},
      {"4820.50", "0.25", 100020001, "25009820.50"},
  };
  for (const Case& c : cases) EXPECT_EQ(PriceMap(c.start, c.increment).PriceOfNumber(c.number), c.price) << c.start;
  // Random maps of up to 15 significant digits, over the numbers of squares up to 10001.
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 3000; ++i) {
    const std::string start = RandomDecimal(random, true);
    std::string increment = RandomDecimal(random, true);
    if (Value(increment).n == 0) increment = "1";
    const std::uint64_t number = 1 + random() % 100020001;
    const Fraction expected = Value(start) + Value(increment) * Fraction{static_cast<__int128>(number - 1)};
    const int decimals = std::max(Decimals(start), Decimals(increment));
    ASSERT_EQ(PriceMap(start, increment).PriceOfNumber(number), Fixed(expected, decimals))
        << start << " " << increment << " " << number;
  }
}

TEST(PriceMap, TickPricesInThirtySecondsSixtyFourthsAndOneTwentyEighths) {
  struct Case {
    std::string start, increment;
    PriceNotation notation;
    std::uint64_t number;
    std::string price;
  };
  const Case cases[] = {
      {"99-03", "0-01", PriceNotation::ThirtySeconds, 30, "100-00"},
      {"99-03+", "0-00+", PriceNotation::SixtyFourths, 1, "99-03+"},
      {"99-03+", "0-00+", PriceNotation::SixtyFourths, 2, "99-04"},
      {"99.109375", "0.015625", PriceNotation::SixtyFourths, 3, "99-04+"},
      {"99-03", "0-002", PriceNotation::OneTwentyEighths, 2, "99-032"},
      {"99-03", "0-002", PriceNotation::OneTwentyEighths, 3, "99-03+"},
      {"99-03", "0-002", PriceNotation::OneTwentyEighths, 4, "99-036"},
      {"99-03", "0-002", PriceNotation::OneTwentyEighths, 5, "99-040"},
      {"0-00", "0-01", PriceNotation::ThirtySeconds, 100020001, "3125625-00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceMap(c.start, c.increment, c.notation).PriceOfNumber(c.number), c.price) << c.start << " " << c.number;
  }
  // Against the fraction: the price's 128ths, written back as points, 32nds and quarters.
  for (std::uint64_t number = 1; number < 2000; number += 7) {
    const Fraction value = Value("12-31+") + Value("0-006") * Fraction{static_cast<__int128>(number - 1)};
    const __int128 in128ths = (value * Fraction{128}).n;
    std::string expected = std::to_string(static_cast<long long>(in128ths / 128)) + "-";
    const int thirtySeconds = static_cast<int>(in128ths % 128 / 4);
    expected += static_cast<char>('0' + thirtySeconds / 10);
    expected += static_cast<char>('0' + thirtySeconds % 10);
    expected += "02+6"[in128ths % 4];
    EXPECT_EQ(PriceMap("12-31+", "0-006", PriceNotation::OneTwentyEighths).PriceOfNumber(number), expected);
  }
  // Decimals from a tick start: as many as the exact value has.
  EXPECT_EQ(PriceMap("99-03+", "0.5").PriceOfNumber(2), "99.609375");
}

TEST(PriceMap, ThePriceOfANumberAndTheNumberOfAPriceAreExact) {
  const auto expectRatio = [](const ExactRatio& ratio, Fraction expected) {
    EXPECT_EQ(Reduced(ratio.numerator, ratio.denominator), expected);
  };
  expectRatio(PriceMap("1.0850", "0.0001").NumberOfPrice("1.0860"), {11, 1});
  expectRatio(PriceMap("1.0850", "0.0001").NumberOfPrice("1.08505"), {3, 2});
  expectRatio(PriceMap("100", "-0.25").NumberOfPrice("99"), {5, 1});
  expectRatio(PriceMap("99-03+", "0-00+", PriceNotation::SixtyFourths).NumberOfPrice("99-05"), {4, 1});
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    const std::string start = RandomDecimal(random, true);
    std::string increment = RandomDecimal(random, true);
    if (Value(increment).n == 0) increment = "0.5";
    const std::string price = RandomDecimal(random, true);
    const ExactRatio ratio = PriceMap(start, increment).NumberOfPrice(price);
    ASSERT_EQ(Reduced(ratio.numerator, ratio.denominator), (Value(price) - Value(start)) / Value(increment) + Fraction{1})
        << start << " " << increment << " " << price;
    ASSERT_GT(ratio.denominator, 0);
  }
}

TEST(PriceMap, ATypedPriceIsWrittenAsTheMapWritesPrices) {
  EXPECT_EQ(PriceMap("1.0850", "0.0001").Rewrite("1.09"), "1.0900");
  EXPECT_EQ(PriceMap("1.0850", "0.0001").Rewrite("1.08505"), "1.08505");
  EXPECT_EQ(PriceMap("1.0850", "0.0001").Rewrite("-0"), "0.0000");
  EXPECT_EQ(PriceMap("99", "0-01", PriceNotation::SixtyFourths).Rewrite("99.5"), "99-16");
  EXPECT_EQ(PriceMap("99", "0-01", PriceNotation::OneTwentyEighths).Rewrite("99-16"), "99-160");
}

TEST(PriceMap, RatiosAsFifteenSignificantDigits) {
  struct Case {
    ExactRatio ratio;
    std::string text;
  };
  const __int128 e15 = 1'000'000'000'000'000;
  const Case cases[] = {
      {{3, 2}, "1.5"},
      {{1, 3}, "0.333333333333333"},
      {{2, 3}, "0.666666666666667"},
      {{-5, 2}, "-2.5"},
      {{e15, 1}, "1E15"},
      {{2 * e15 - 1, 2}, "1E15"},  // 999999999999999.5 rounds up
      {{123456789012345678, 1}, "1.23456789012346E17"},
      {{1, 10000}, "0.0001"},
      {{1, 100000}, "1E-5"},
      {{32401, 1}, "32401"},
      {{0, 7}, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(RatioText(c.ratio), c.text) << c.text;
  EXPECT_EQ(RatioText({3, 2}, ','), "1,5");
  EXPECT_EQ(NearestWhole({3, 2}), 2);  // halves up
  EXPECT_EQ(NearestWhole({5, 4}), 1);
  EXPECT_EQ(NearestWhole({-3, 2}), -1);
}

TEST(PriceMap, BadMapsAndPricesAreRefusedWithTheirText) {
  EXPECT_ERROR(PriceMap("1.0850", "0"), "The increment cannot be 0");
  EXPECT_ERROR(PriceMap("abc", "1"), "'abc' is not a price: write it in decimals (1.0850) or in 32nds (99-03, 99-03+, 99-032)");
  EXPECT_ERROR(PriceMap("1.", "1"), "'1.' is not a price: write it in decimals (1.0850) or in 32nds (99-03, 99-03+, 99-032)");
  EXPECT_ERROR(PriceMap("1234567890123456", "1"), "'1234567890123456' has more than 15 significant digits");
  EXPECT_ERROR(PriceMap("0.0000000000000001", "1"), "'0.0000000000000001' has more than 15 decimals");
  EXPECT_ERROR(PriceMap("99-32", "0-01", PriceNotation::ThirtySeconds),
               "'99-32' is not a price in 32nds: the 32nds run from 00 to 31");
  EXPECT_ERROR(PriceMap("99-03x", "0-01"),
               "'99-03x' is not a price: after the 32nds comes 0, 2, + or 6 (0, 1/4, 1/2, 3/4 of a 32nd)");
  EXPECT_ERROR(PriceMap("99-3", "0-01"), "'99-3' is not a price: write it in decimals (1.0850) or in 32nds (99-03, 99-03+, 99-032)");
  EXPECT_ERROR(PriceMap("99.01", "0-01", PriceNotation::ThirtySeconds), "Start 99.01 is not a whole number of 32nds");
  EXPECT_ERROR(PriceMap("99", "0-00+", PriceNotation::ThirtySeconds), "Increment 0-00+ is not a whole number of 32nds");
  EXPECT_ERROR(PriceMap("-0-01", "0-01", PriceNotation::ThirtySeconds), "Start -0-01 is below 0: prices in 32nds start at 0-00");
  EXPECT_ERROR(TickNotation("16"), "'16' is not a tick notation: 32, 64 or 128");
  const PriceMap down("0-01", "-0-01", PriceNotation::ThirtySeconds);
  EXPECT_EQ(down.PriceOfNumber(2), "0-00");
  EXPECT_ERROR(down.PriceOfNumber(3), "Price -0.03125 is below 0: prices in 32nds start at 0-00");
  EXPECT_ERROR(down.NumberOfPrice("0.01"), "Price 0.01 is not a whole number of 32nds");
  EXPECT_ERROR(down.NumberOfPrice("-1"), "Price -1 is below 0: prices in 32nds start at 0-00");
}

// A price with more than 5 significant digits or fewer than 3 before the point is offered
// the scale that puts it from 100 up to 100,000 on the square.
TEST(PriceMap, APricesLevelsAreItsOwnWhereverTheMapStarts) {
  // 406 in whole points is 406 increments from zero on every map of increment 1: -90
  // degrees is (sqrt 406 - 0.5)^2 = 386.10, as without a map. In quarter points it is
  // 1624 increments: (sqrt 1624 - 0.5)^2 / 4 = 395.99.
  struct Case {
    const char *start, *increment, *price, *at90Below;
    PriceNotation notation = PriceNotation::Decimal;
  };
  const std::vector<Case> cases{
      {"1", "1", "406", "386"},          {"360", "1", "406", "386"},         {"406", "1", "406", "386"},
      {"1", "0.25", "406", "395.99"},    {"300", "0.25", "406", "395.99"},   {"360", "-0.25", "406", "395.99"},
      {"1.0000", "0.0001", "1.0850", "1.0746"}, {"1.0850", "0.0001", "1.0850", "1.0746"},
      {"99-00", "0-01", "110-08", "108-13", PriceNotation::ThirtySeconds},
      {"1-00", "0-01", "110-08", "108-13", PriceNotation::ThirtySeconds}};
  for (const Case& c : cases) {
    const PriceMap map(c.start, c.increment, c.notation);
    const std::vector<Level> levels = LevelsOnMap(map, c.price, 45, 2);
    ASSERT_EQ(levels.size(), 5u) << c.start << " " << c.increment;
    EXPECT_EQ(levels[0].angle, -90);
    EXPECT_EQ(map.PriceOfReal(levels[0].price), c.at90Below) << c.start << " " << c.increment;
    EXPECT_EQ(map.PriceOfReal(levels[2].price), map.Rewrite(c.price)) << c.start << " " << c.increment;
  }
  EXPECT_NEAR(static_cast<double>(PriceLevels(406, 45, 2)[0].price), 386.1006, 1e-4);
  // The level's number is the map's: 1.0850 stands at 851 on a map from 1.0000.
  EXPECT_NEAR(static_cast<double>(LevelsOnMap(PriceMap("1.0000", "0.0001"), "1.0850", 45, 1)[1].price), 851, 1e-9);
}

TEST(SuggestScale, APowerOfTenFromThePricesLastDecimal) {
  struct Case {
    std::string price, increment, number;
  };
  const Case cases[] = {
      {"1.0850", "0.0001", "10850"},   {"1.08505", "0.0001", "10850.5"}, {"0.65", "0.001", "650"},
      {"12345.678", "1", "12345.678"}, {"99", "0.1", "990"},            {"2350.405", "0.1", "23504.05"},
      {"0.0001", "0.000001", "100"},   {"123456", "10", "12345.6"},
  };
  for (const Case& c : cases) {
    const std::optional<ScaleSuggestion> scale = SuggestScale(c.price);
    ASSERT_TRUE(scale) << c.price;
    EXPECT_EQ(scale->increment, c.increment) << c.price;
    EXPECT_EQ(scale->number, c.number) << c.price;
  }
  for (std::string_view price : {"4820.5", "100", "99999", "0", "-1.5", "abc"}) EXPECT_FALSE(SuggestScale(price)) << price;
  EXPECT_EQ(SuggestScale("1,0850", ',')->increment, "0,0001");
  EXPECT_EQ(SuggestScale("1.0850")->reason, "fewer than 3 digits before the point");
  EXPECT_EQ(SuggestScale("12345.678")->reason, "more than 5 significant digits");
}

// Prices performs Start, then writes each cell's price; a tick map that would go below 0
// changes no cell of the spiral that Start wrote.
TEST(RunPrices, EveryCellShowsThePriceOfItsSpiralNumber) {
  HeadlessForm form;
  form.SetText(Field::SquareSize, "5");
  // Each way a price that fits a cell is written there: below 0, without decimals, with
  // fewer digits than decimals, past 32 bits of grains, in ticks, with a decimal comma.
  const std::vector<PriceMap> maps = {
      PriceMap("1.0850", "0.0001"),          PriceMap("0.5", "-0.25"),
      PriceMap("100", "1"),                  PriceMap("-0.0013", "0.0001"),
      PriceMap("123456789.12", "0.01"),      PriceMap("99999999999.9", "-0.1"),
      PriceMap("0-10", "0-01", PriceNotation::ThirtySeconds), PriceMap("1,0850", "0,0001", PriceNotation::Decimal, ','),
  };
  for (const PriceMap& map : maps) {
    RunPrices(form, map);
    for (std::int32_t col = 0; col < 5; ++col) {
      for (std::int32_t row = 0; row < 5; ++row) {
        EXPECT_EQ(form.Cells().CellText(col, row), map.PriceOfNumber(SpiralNumberAt(5, col, row)))
            << map.PriceOfNumber(1) << " at " << col << ", " << row;
      }
    }
  }
  RunPrices(form, maps.front());
  EXPECT_EQ(form.Cells().CellText(2, 2), "1.0850");
  EXPECT_EQ(form.Cells().CellText(1, 2), "1.0851");
  EXPECT_ERROR(RunPrices(form, PriceMap("0-10", "-0-01", PriceNotation::ThirtySeconds)),
               "Price -0.4375 is below 0: prices in 32nds start at 0-00");  // 10/32 - 24/32
  EXPECT_TRUE(HoldsSpiral(form.Cells()));
  // Prices longer than a cell's slot are written over Start's numbers, each its own.
  const PriceMap longPrices("1234567890123.45", "0.01");
  RunPrices(form, longPrices);
  EXPECT_EQ(form.Cells().CellText(2, 2), "1234567890123.45");
  EXPECT_EQ(form.Cells().CellText(0, 4), longPrices.PriceOfNumber(SpiralNumberAt(5, 0, 4)));
}

}  // namespace
}  // namespace velmora
