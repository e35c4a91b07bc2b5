#pragma once
// Where the chart's pivots stand on the square: the spiral number of the cell that shows
// each pivot's price (on a square of dates, its date). Most squares give it at once (a
// fresh spiral, a square of prices, calendar dates); on a relabelled square the cells'
// texts are searched once for every pivot together, up to kMostSearchedCells cells, and
// past that for the chosen pivot alone.

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "chart/chart_part.h"
#include "document/square_document.h"

inline constexpr std::int64_t kMostSearchedCells = std::int64_t{2001} * 2001;

struct PivotCells {
  std::optional<std::uint64_t> chosen;
  std::unordered_set<std::uint64_t> others;
};

// The chosen pivot's cell and those of the pivots on the bars first to last (the chart's
// view), at most `most` of them, the latest.
PivotCells FindPivotCells(const SquareDocument& document, const ChartPart& chart, std::int64_t first, std::int64_t last,
                          std::size_t most);
