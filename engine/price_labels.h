#pragma once
// Prices: every spiral number n becomes its price on the map, S + I x (n - 1).

#include "engine/cell_matrix.h"
#include "engine/price_map.h"

namespace velmora {

// Rewrites each cell value n as the map's price of n. The map's prices run straight from
// the smallest number to the largest, so both ends are written first: a tick map that
// would go below 0 raises its error with no cell changed.
void ApplyPriceMap(CellMatrix& matrix, const PriceMap& map);

}  // namespace velmora
