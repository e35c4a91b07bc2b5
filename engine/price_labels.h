#pragma once
// Prices: every spiral number n becomes its price on the map, S + I x (n - 1).

#include "engine/cell_matrix.h"
#include "engine/price_map.h"

namespace velmora {

// Rewrites each cell value n as the map's price of n. The map's prices run straight from
// the smallest number to the largest, so both ends are written first: a tick map that
// would go below 0 raises its error with no cell changed.
void ApplyPriceMap(CellMatrix& matrix, const PriceMap& map);

// The spiral of a store just sized, labelled with prices as it is numbered: each price
// written straight into its cell in one pass, as Start would number it (prices too long
// for a cell's slot are written over Start's numbers). A tick map that would go below 0
// raises its error with the spiral's numbers in the cells, as Start left them.
void BuildPricedSpiral(CellMatrix& matrix, const PriceMap& map);

}  // namespace velmora
