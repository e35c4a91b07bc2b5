#pragma once
// What a cell of the square stands for, as the tools ask it: the day a cell of a square of
// dates shows, the cell that shows a day, and a cell's price.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cell_matrix.h"
#include "engine/cell_reading.h"
#include "engine/cell_search.h"
#include "engine/price_map.h"

namespace velmora {

// The day spiral number `number` shows on a square of dates (in its calendar or trading
// days); none on another square.
std::optional<std::chrono::sys_days> DateOfCellNumber(const CellReading& reading, std::uint64_t number);
// The first cell in reading order of a square of dates that shows a day; none on another
// square or where no cell shows it.
std::optional<CellPlace> CellShowingDay(const CellMatrix& cells, const CellReading& reading, std::chrono::sys_days day);
// A cell's price as a text: its number's price on the map where there is one, else the
// price its text or number stands for (CellPrice), written with the separator.
std::string CellPriceText(std::string_view text, std::uint64_t number, const std::optional<PriceMap>& map, char separator);

}  // namespace velmora
