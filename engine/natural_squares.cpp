/*
 * Reads and writes a natural square's text and places its grid lines in price and time. Lines are
 * numbered by m, in 24ths of a side from the anchor. Results stay exact ratios until SquareBar
 * rounds to a bar.
 */
#include "engine/natural_squares.h"

#include <charconv>

#include "engine/error.h"

namespace velmora {

NaturalSquare ReadNaturalSquare(std::string_view text) {
  const auto refuse = [&] {
    throw Error("'" + std::string(text) +
                "' is not a natural square: square:DATE,low,S or square:DATE,high,S with S 144, 52, 90 or 360 "
                "(square:2024.1118,low,144)");
  };
  // The anchor has a comma of its own, so the last one splits off the size.
  const auto comma = text.rfind(',');
  if (comma == std::string_view::npos) refuse();
  int size = 0;
  const std::string_view sizeText = text.substr(comma + 1);
  const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (error != std::errc{} || end != sizeText.data() + sizeText.size() || (size != 144 && size != 52 && size != 90 && size != 360))
    refuse();
  NaturalSquare square;
  try {
    square.anchor = ReadAnchorDay(text.substr(0, comma), "square", "a natural square");
  } catch (const Error&) {
    // The anchor's own error is replaced by one showing the whole form.
    refuse();
  }
  square.size = size;
  return square;
}

std::string NaturalSquareText(const NaturalSquare& square) {
  return AnchorDayText("square", square.anchor) + "," + std::to_string(square.size);
}

bool IsSquareLine(std::int64_t m) {
  // The remainder of a negative m is negative, so 24 is added back: -3 becomes 21, an eighth.
  const std::int64_t within = ((m % 24) + 24) % 24;
  return within % 3 == 0 || within % 8 == 0;  // the eighths (3, 6 ... 24) and the thirds (8, 16)
}

ExactRatio SquareUnits(int size, std::int64_t m) { return Reduced({__int128{size} * m, 24}); }

ExactRatio SquarePrice(const ToolAnchor& anchor, const PriceUnit& unit, int size, std::int64_t m) {
  // P0 + m S / 24 PU, over PU's denominator times 24.
  const ExactRatio& pu = unit.grainsPerBar;
  // With 1000 grains, a unit of 25/2, size 144 and m 3: (48000 + 10800) / 48 = 1225.
  return Reduced({__int128{anchor.grains} * pu.denominator * 24 + __int128{size} * m * pu.numerator, pu.denominator * 24});
}

std::int64_t SquareBar(const ToolAnchor& anchor, int size, std::int64_t m) {
  return anchor.bar + static_cast<std::int64_t>(NearestWhole(SquareUnits(size, m)));
}

}  // namespace velmora
