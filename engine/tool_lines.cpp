#include "engine/tool_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/bar_places.h"
#include "engine/error.h"
#include "engine/gann_fan.h"
#include "engine/natural_squares.h"
#include "engine/numeric_text.h"
#include "engine/pivot_projections.h"
#include "engine/price_line.h"
#include "engine/price_time_squaring.h"

namespace velmora {

namespace {

// A planet's lines at a bar place (a bar to come at its day and the last day's time), within
// the history's prices.
std::vector<ToolLine> PlanetLinesAt(const PriceHistory& history, const PlanetLine& planet, const std::string& name,
                                    std::int64_t bar, std::optional<LowHigh> prices) {
  if (history.bars.empty()) return {};
  const double moment = PlaceJulianDay(history, LastDayBars(history), bar);
  if (!prices) {
    prices.emplace();
    for (const Bar& at : history.bars) prices->Take(at.Low(), at.High());
  }
  std::vector<ToolLine> lines;
  for (const PlanetPrice& price : PlanetPricesAt(planet, GrainsPerDegree(history, planet), moment, prices->low, prices->high))
    lines.push_back({name, PlanetPriceName(planet, price), static_cast<std::int64_t>(std::floor(price.grains + 0.5L)), 0, {}});
  return lines;
}

}  // namespace

ToolSpec ReadToolSpec(std::string_view text) {
  ToolSpec tool;
  if (text.starts_with("fan:")) {
    tool.anchor = ReadFan(text);
  } else if (text.starts_with("squaring:")) {
    tool.kind = ToolSpec::Kind::Squaring, tool.anchor = ReadPriceSquaring(text);
  } else if (text.starts_with("box:")) {
    tool.kind = ToolSpec::Kind::Box, tool.box = ReadRangeSquare(text), tool.anchor = tool.box.from;
  } else if (text.starts_with("measure:")) {
    tool.kind = ToolSpec::Kind::Measure, tool.measure = ReadMeasure(text), tool.anchor = tool.measure.from;
  } else if (text.starts_with("levels:")) {
    tool.kind = ToolSpec::Kind::Levels, tool.anchor = ReadAnchorDay(text, "levels", "a pivot's levels");
  } else if (text.starts_with("planet:")) {
    tool.kind = ToolSpec::Kind::Planet, tool.planet = ReadPlanetLine(text);
  } else if (text.starts_with("square:")) {
    const NaturalSquare square = ReadNaturalSquare(text);
    tool.kind = ToolSpec::Kind::Square, tool.anchor = square.anchor, tool.size = square.size;
  } else {
    throw Error("'" + std::string(text) + "' is not a tool: fan:DATE,low, fan:DATE,high, squaring:DATE,low, "
                "squaring:DATE,high, square:DATE,low,144, box:DATE,low,DATE,high,time, measure:DATE,low,DATE,high, "
                "levels:DATE,high or planet:BODY,geo,PRICE_PER_DEGREE");
  }
  return tool;
}

std::string ToolSpecText(const ToolSpec& tool) {
  switch (tool.kind) {
    case ToolSpec::Kind::Fan: return FanText(tool.anchor);
    case ToolSpec::Kind::Squaring: return PriceSquaringText(tool.anchor);
    case ToolSpec::Kind::Square: return NaturalSquareText({tool.anchor, tool.size});
    case ToolSpec::Kind::Box: return RangeSquareText(tool.box);
    case ToolSpec::Kind::Measure: return MeasureText(tool.measure);
    case ToolSpec::Kind::Levels: return AnchorDayText("levels", tool.anchor);
    case ToolSpec::Kind::Planet: return PlanetLineText(tool.planet);
  }
  return {};
}

std::vector<ToolLine> ToolLinesAt(const PriceHistory& history, const ToolSpec& tool, const std::optional<PriceUnit>& unitGiven,
                                  std::int64_t bar, std::string_view barName, const std::optional<LowHigh>& prices) {
  const std::string name = ToolSpecText(tool);
  if (tool.kind == ToolSpec::Kind::Planet) return PlanetLinesAt(history, tool.planet, name, bar, prices);
  // The unit, for the tools drawn at one.
  const auto unit = [&]() -> const PriceUnit& {
    if (!unitGiven) throw Error(name + " is drawn at a price unit: give one (--unit PU)");
    return *unitGiven;
  };
  std::vector<ToolLine> lines;
  const auto price = [&](std::string line, const ExactRatio& exact) {
    lines.push_back({name, std::move(line), static_cast<std::int64_t>(NearestWhole(exact)), 0, {}});
  };
  switch (tool.kind) {
    case ToolSpec::Kind::Square: {
      // The first square's lines: up and down in price, and on in time.
      const ToolAnchor anchor = AnchorOn(history, tool.anchor, name);
      for (const int sign : {1, -1})
        for (std::int64_t m = 1; m <= 24; ++m)
          if (IsSquareLine(m))
            price((sign > 0 ? "+" : "-") + RatioText(SquareUnits(tool.size, m)), SquarePrice(anchor, unit(), tool.size, sign * m));
      for (std::int64_t m = 1; m <= 24; ++m)
        if (IsSquareLine(m)) lines.push_back({name, RatioText(SquareUnits(tool.size, m)) + " bars", {}, SquareBar(anchor, tool.size, m), {}});
      break;
    }
    case ToolSpec::Kind::Squaring: {
      // Time lines: a date a fraction, whatever the bar asked for.
      const ToolAnchor anchor = AnchorOn(history, tool.anchor, name);
      for (const SquaringFraction fraction : kSquaringFractions)
        lines.push_back({name, SquaringFractionText(fraction), {}, PriceSquaringBar(anchor, fraction, unit()), {}});
      break;
    }
    case ToolSpec::Kind::Box: {
      const RangeBox box = RangeBoxOn(history, tool.box, unit());
      for (const SideFraction f : kSideFractions) price("price " + SideFractionText(f), BoxPrice(box, {f.numerator, f.denominator}));
      price("price 1", BoxPrice(box, {1, 1}));
      const auto place = [&](const ExactRatio& units) { return static_cast<std::int64_t>(NearestWhole(BoxBar(box, units))); };
      for (const SideFraction f : kSideFractions)
        lines.push_back({name, "time " + SideFractionText(f), {}, place({f.numerator, f.denominator}), {}});
      for (int k = 1; k <= tool.box.repeats; ++k) lines.push_back({name, "end " + std::to_string(k), {}, place({k, 1}), {}});
      // The diagonals of the square the bar stands in: from the corner at A's price, and
      // from the far side back to it.
      const ExactRatio units = Reduced({(__int128{bar} - box.start.bar) * box.width.denominator, box.width.numerator});
      if (bar >= box.start.bar && units.numerator < __int128{tool.box.repeats} * units.denominator) {
        const ExactRatio within = Reduced({units.numerator % units.denominator, units.denominator});
        price("diagonal 1", BoxPrice(box, within));
        price("diagonal 2", BoxPrice(box, {within.denominator - within.numerator, within.denominator}));
      }
      break;
    }
    case ToolSpec::Kind::Levels: {
      const ToolAnchor anchor = AnchorOn(history, tool.anchor, name);
      const PivotPlace place{anchor.bar, anchor.high};
      for (const Level& level : PivotLevels(history, place, std::nullopt))
        lines.push_back({name, LevelAngleText(level.angle), LevelGrains(history, level), 0, {}});
      const std::int64_t lastDayBars = LastDayBars(history);
      for (const PivotDay& day : PivotDays(history, place, std::nullopt, kToolDaysCalendar, kToolDaysOrb))
        lines.push_back({name, day.label, {}, BarPlaceOfDay(history, lastDayBars, day.day), {}});
      break;
    }
    case ToolSpec::Kind::Measure: {
      const MeasureFacts facts = MeasureOn(history, tool.measure, unit());
      const auto fact = [&](std::string line, std::string text) { lines.push_back({name, std::move(line), {}, 0, std::move(text)}); };
      fact("price", SignedPriceText(history, facts.grains));
      fact("percent", RealToText(facts.percent) + "%");
      fact("bars", std::to_string(facts.bars));
      fact("days", std::to_string(facts.days));
      fact("weekdays", std::to_string(facts.weekdays));
      fact("units", RatioText(*facts.units));
      fact("angle", RealToText(facts.angle));
      break;
    }
    case ToolSpec::Kind::Planet: break;
    case ToolSpec::Kind::Fan: {
      const FanAnchor anchor = AnchorOfFan(history, tool.anchor);
      if (bar < anchor.bar) throw Error(std::string(barName) + " comes before " + name + ": a fan's lines run from its anchor on");
      for (const FanRatio ratio : kFanRatios) price(FanRatioText(ratio), FanPrice(anchor, ratio, unit(), bar));
      break;
    }
  }
  return lines;
}

std::vector<LineTouch> ToolTouches(const PriceHistory& history, const ToolSpec& tool, const PriceUnit& unit) {
  std::vector<LineTouch> touches;
  if (tool.kind != ToolSpec::Kind::Fan) return touches;
  const FanAnchor anchor = AnchorOfFan(history, tool.anchor);
  const std::string name = ToolSpecText(tool);
  for (auto bar = anchor.bar + 1; bar < static_cast<std::int64_t>(history.bars.size()); ++bar) {
    const Bar& at = history.bars[static_cast<std::size_t>(bar)];
    for (const FanRatio ratio : kFanRatios) {
      // Exactly: low <= P <= high, over P's denominator.
      const ExactRatio price = FanPrice(anchor, ratio, unit, bar);
      if (__int128{at.Low()} * price.denominator <= price.numerator && price.numerator <= __int128{at.High()} * price.denominator)
        touches.push_back({bar, {name, FanRatioText(ratio), static_cast<std::int64_t>(NearestWhole(price)), 0, {}}});
    }
  }
  return touches;
}

}  // namespace velmora
