/*
 * Reads and writes the text of a range's square, sizes its first box on a history and locates
 * points along its sides. RangeBoxOn finds both anchors' bars, then converts between price and
 * time through the price unit as the style asks. BoxPrice and BoxBar measure from the resulting
 * corner, with fractions kept exact throughout, so rounding is left to the caller.
 */
#include "engine/range_squares.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/error.h"

namespace velmora {

namespace {

constexpr std::array<std::pair<std::string_view, BoxStyle>, 4> kStyles = {
    {{"price", BoxStyle::Price}, {"time", BoxStyle::Time}, {"pricetime", BoxStyle::PriceAndTime}, {"inverse", BoxStyle::Inverse}}};

// Reducing after each step keeps the terms small for the next product.
ExactRatio Times(const ExactRatio& a, const ExactRatio& b) { return Reduced({a.numerator * b.numerator, a.denominator * b.denominator}); }
ExactRatio Plus(const ExactRatio& a, const ExactRatio& b) {
  return Reduced({a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator});
}

// The parts of a text between commas.
std::vector<std::string_view> Parts(std::string_view text) {
  // A trailing comma yields an empty last part, so "time," gives two parts and is refused later
  // for its empty count.
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

RangeSquare ReadRangeSquare(std::string_view text) {
  const auto refuse = [&] {
    throw Error("'" + std::string(text) +
                "' is not a square of a range: box:DATE,low|high,DATE,low|high,STYLE[,N] with STYLE price, time, "
                "pricetime or inverse and N from 1 to 50 (box:2024.0102,low,2024.0315,high,time)");
  };
  if (!text.starts_with("box:")) refuse();
  const std::optional<AnchorPair> anchors = ReadAnchorPair(text.substr(4));
  // refuse always throws, so the lines after each check may rely on it, here on anchors holding a
  // value.
  if (!anchors || anchors->rest.empty()) refuse();
  RangeSquare square{anchors->from, anchors->to};
  const std::vector<std::string_view> parts = Parts(anchors->rest);
  if (parts.size() > 2) refuse();
  const auto style = std::find_if(kStyles.begin(), kStyles.end(), [&](const auto& named) { return named.first == parts[0]; });
  if (style == kStyles.end()) refuse();
  square.style = style->second;
  if (parts.size() == 2) {
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), square.repeats);
    if (error != std::errc{} || end != parts[1].data() + parts[1].size() || square.repeats < 1 || square.repeats > 50) refuse();
  }
  return square;
}

std::string RangeSquareText(const RangeSquare& square) {
  const auto style = std::find_if(kStyles.begin(), kStyles.end(), [&](const auto& named) { return named.second == square.style; });
  // A count of 4 is left out because RangeSquare starts with it, so reading the text back gives
  // the same square.
  return "box:" + AnchorPairText(square.from, square.to) + "," + std::string(style->first) +
         (square.repeats == 4 ? "" : "," + std::to_string(square.repeats));
}

RangeBox RangeBoxOn(const PriceHistory& history, const RangeSquare& square, const PriceUnit& unit) {
  const std::string name = RangeSquareText(square);
  const ToolAnchor a = AnchorOn(history, square.from, name), b = AnchorOn(history, square.to, name);
  if (b.bar <= a.bar) throw Error("In " + name + " the second day comes before the first or on it: a range runs forward");
  const ExactRatio& pu = unit.grainsPerBar;
  const ExactRatio priceApart{std::abs(static_cast<long long>(b.grains - a.grains)), 1};
  const ExactRatio barsApart{b.bar - a.bar, 1};
  // With 3235 grains between the prices and a unit of 3235/163, this is 3235 x 163 / 3235 = 163
  // bars.
  const ExactRatio priceInBars = Reduced({priceApart.numerator * pu.denominator, pu.numerator});  // ΔP / PU
  const ExactRatio barsInPrice = Times(barsApart, pu);                                             // Δt · PU
  RangeBox box{a, {}, {}};
  switch (square.style) {
    case BoxStyle::Price: box.width = priceInBars, box.height = priceApart; break;
    case BoxStyle::Time: box.width = barsApart, box.height = barsInPrice; break;
    case BoxStyle::PriceAndTime: box.width = barsApart, box.height = priceApart; break;
    case BoxStyle::Inverse: box.width = priceInBars, box.height = barsInPrice; break;
  }
  // Equal prices are refused only where the style uses their distance; BoxStyle::Time takes both
  // sides from the bars, so it passes and its box stands upward.
  if (box.width.numerator == 0 || box.height.numerator == 0)
    throw Error("In " + name + " the two prices are alike: the square's side comes to nothing");
  // Direction is carried by the height's sign alone; the width stays positive because b lies after
  // a.
  if (b.grains < a.grains) box.height.numerator = -box.height.numerator;
  return box;
}

std::string SideFractionText(SideFraction fraction) {
  return std::to_string(fraction.numerator) + "/" + std::to_string(fraction.denominator);
}

// From 1000 grains with a height of -400, a share of 1/4 gives 1000 - 100 = 900.
ExactRatio BoxPrice(const RangeBox& box, const ExactRatio& share) { return Plus({box.start.grains, 1}, Times(box.height, share)); }

// Units above 1 reach the repeated squares: from bar 10 with a width of 163, 3/2 gives 10 + 489/2,
// or 254.5.
ExactRatio BoxBar(const RangeBox& box, const ExactRatio& units) { return Plus({box.start.bar, 1}, Times(box.width, units)); }

}  // namespace velmora
