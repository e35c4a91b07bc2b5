/*
 * Sweeps pointers to the caller's priced lines once in price order, copying only labels and prices
 * into the zones.
 */
#include "engine/confluence.h"

#include <algorithm>

namespace velmora {

std::vector<ConfluenceZone> ConfluenceZones(const std::vector<ToolLine>& lines, const PriceUnit& unit,
                                            std::int64_t toleranceBillionths) {
  std::vector<const ToolLine*> priced;
  for (const ToolLine& line : lines)
    if (line.grains) priced.push_back(&line);
  // Stable, so lines at equal prices keep their input order in a zone's labels.
  std::ranges::stable_sort(priced, {}, [](const ToolLine* line) { return *line->grains; });
  // Two lines meet where (apart in grains) x 10^9 x v <= tolerance x u, PU = u/v grains.
  const auto meet = [&](std::int64_t lower, std::int64_t upper) {
    // Cross-multiplied in 128 bits to stay exact: at 25 grains per PU and a tolerance of 1 PU, 20
    // grains apart meet, 26 do not.
    return static_cast<__int128>(upper - lower) * 1'000'000'000 * unit.grainsPerBar.denominator <=
           static_cast<__int128>(toleranceBillionths) * unit.grainsPerBar.numerator;
  };
  std::vector<ConfluenceZone> zones;
  for (std::size_t i = 0; i < priced.size();) {
    // Only neighbours are compared, so a zone can outgrow the tolerance: 0, 20 and 40 grains chain
    // into one.
    std::size_t end = i + 1;
    while (end < priced.size() && meet(*priced[end - 1]->grains, *priced[end]->grains)) ++end;
    if (end - i >= 2) {
      ConfluenceZone zone{*priced[i]->grains, *priced[end - 1]->grains, {}};
      for (std::size_t k = i; k < end; ++k) zone.lines.push_back(priced[k]->tool + ' ' + priced[k]->line);
      zones.push_back(std::move(zone));
    }
    i = end;
  }
  return zones;
}

}  // namespace velmora
