// The commands about numbers and prices on the square: quote, cell, levels and price.

#include <cmath>
#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/command_support.h"
#include "engine/bond_prices.h"
#include "engine/numeric_text.h"
#include "engine/price_rotation.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"

namespace cli {

namespace {

// Where a number sits: "ring", "column", "row" and "angle" lines.
std::string PlaceLines(std::uint64_t number) {
  const velmora::SpiralOffset place = velmora::PositionOfNumber(number);
  return "ring\t" + std::to_string(velmora::SpiralRing(number)) + "\ncolumn\t" + std::to_string(place.column) +
         "\nrow\t" + std::to_string(place.row) + "\nangle\t" + velmora::RealToText(velmora::CellAngle(number)) + '\n';
}

}  // namespace

int Quote(const Arguments& args) {
  std::cout << velmora::ThirtySecondsToQuote(args.Positional(0)) << '\n';
  return 0;
}

int Cell(const Arguments& args) {
  const std::string_view text = args.Positional(0);
  const std::int32_t n = velmora::TextToInteger(text);
  if (n < 1) throw velmora::Error("'" + std::string(text) + "' is not a number of the square: numbers start at 1");
  const auto number = static_cast<std::uint64_t>(n);
  std::cout << "number\t" << n << '\n' << PlaceLines(number) << "root angle\t"
            << velmora::RealToText(velmora::RootAngle(n)) << "\nline\t" << velmora::LineName(velmora::LineOf(number)) << '\n';
  return 0;
}

int Levels(const Arguments& args) {
  const std::optional<velmora::PriceMap> map = PriceMapOf(args);
  const std::string_view priceText = args.Positional(0);
  const velmora::Real step = velmora::TextToReal(args.Value("--step").value_or("45"));
  const int count = velmora::LevelCount(args.Value("--count").value_or("8"));
  // On a price map each level is written back as a price, with its nearest cell ("-" off
  // the square).
  const std::vector<velmora::Level> levels = map ? velmora::LevelsOnMap(*map, priceText, step, count)
                                                 : velmora::PriceLevels(velmora::TextToReal(priceText), step, count);
  std::string out;
  for (const velmora::Level& level : levels) {
    velmora::AppendRealText(out, level.angle);
    out += '\t';
    if (map) {
      out += map->PriceOfReal(level.price);
      out += '\t';
      if (const std::optional<velmora::Real> nearest = velmora::NearestCellOf(level.price)) {
        velmora::AppendRealText(out, *nearest);
      } else {
        out += '-';
      }
    } else {
      velmora::AppendRealText(out, level.price);
    }
    out += '\n';
  }
  std::cout << out;
  return 0;
}

int Price(const Arguments& args) {
  const velmora::PriceMap map = RequiredPriceMap(args);
  const std::string_view price = args.Positional(0);
  const velmora::ExactRatio number = map.NumberOnSquare(price);
  const auto cell = static_cast<std::uint64_t>(velmora::NearestWhole(number));
  std::cout << "price\t" << map.Rewrite(price) << "\nnumber\t" << velmora::RatioText(number) << "\ncell\t" << cell
            << '\n' << PlaceLines(cell) << "line\t" << velmora::LineName(velmora::LineOf(cell)) << "\nroot angle\t"
            << velmora::RealToText(velmora::RootAngle(velmora::RatioToReal(number))) << '\n';
  return 0;
}

}  // namespace cli
