#include "engine/tool_lines.h"

#include "engine/error.h"
#include "engine/gann_fan.h"
#include "engine/natural_squares.h"
#include "engine/numeric_text.h"
#include "engine/price_time_squaring.h"

namespace velmora {

ToolSpec ReadToolSpec(std::string_view text) {
  if (text.starts_with("fan:")) return {ToolSpec::Kind::Fan, ReadFan(text)};
  if (text.starts_with("squaring:")) return {ToolSpec::Kind::Squaring, ReadPriceSquaring(text)};
  if (text.starts_with("square:")) {
    const NaturalSquare square = ReadNaturalSquare(text);
    return {ToolSpec::Kind::Square, square.anchor, square.size};
  }
  throw Error("'" + std::string(text) + "' is not a tool: fan:DATE,low, fan:DATE,high, squaring:DATE,low, "
              "squaring:DATE,high or square:DATE,low,144");
}

std::string ToolSpecText(const ToolSpec& tool) {
  switch (tool.kind) {
    case ToolSpec::Kind::Fan: return FanText(tool.anchor);
    case ToolSpec::Kind::Squaring: return PriceSquaringText(tool.anchor);
    case ToolSpec::Kind::Square: return NaturalSquareText({tool.anchor, tool.size});
  }
  return {};
}

std::vector<ToolLine> ToolLinesAt(const PriceHistory& history, const ToolSpec& tool, const PriceUnit& unit,
                                  std::int64_t bar, std::string_view barName) {
  const std::string name = ToolSpecText(tool);
  std::vector<ToolLine> lines;
  const auto price = [&](std::string line, const ExactRatio& exact) {
    lines.push_back({name, std::move(line), static_cast<std::int64_t>(NearestWhole(exact)), 0});
  };
  switch (tool.kind) {
    case ToolSpec::Kind::Square: {
      // The first square's lines: up and down in price, and on in time.
      const ToolAnchor anchor = AnchorOn(history, tool.anchor, name);
      for (const int sign : {1, -1})
        for (std::int64_t m = 1; m <= 24; ++m)
          if (IsSquareLine(m))
            price((sign > 0 ? "+" : "-") + RatioText(SquareUnits(tool.size, m)), SquarePrice(anchor, unit, tool.size, sign * m));
      for (std::int64_t m = 1; m <= 24; ++m)
        if (IsSquareLine(m)) lines.push_back({name, RatioText(SquareUnits(tool.size, m)) + " bars", {}, SquareBar(anchor, tool.size, m)});
      break;
    }
    case ToolSpec::Kind::Squaring: {
      // Time lines: a date a fraction, whatever the bar asked for.
      const ToolAnchor anchor = AnchorOn(history, tool.anchor, name);
      for (const SquaringFraction fraction : kSquaringFractions)
        lines.push_back({name, SquaringFractionText(fraction), {}, PriceSquaringBar(anchor, fraction, unit)});
      break;
    }
    case ToolSpec::Kind::Fan: {
      const FanAnchor anchor = AnchorOfFan(history, tool.anchor);
      if (bar < anchor.bar) throw Error(std::string(barName) + " comes before " + name + ": a fan's lines run from its anchor on");
      for (const FanRatio ratio : kFanRatios) price(FanRatioText(ratio), FanPrice(anchor, ratio, unit, bar));
      break;
    }
  }
  return lines;
}

}  // namespace velmora
