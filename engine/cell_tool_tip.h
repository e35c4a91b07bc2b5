#pragma once
// The tool tip of a grid cell: its text, the spiral number that Start put there (which
// Center, Dates and Bonds relabel), and where that number sits.

#include <cstdint>
#include <string>
#include <string_view>

#include "real.h"

namespace velmora {

// The price a cell stands for: its text when that is a number of 0 or more, else its
// spiral number (a date such as "032400" reads as the number 32400).
Real CellPrice(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator = '.');

// Lines of "label: value": text, spiral number, ring, angle, root angle (of CellPrice) and
// line.
std::string CellToolTipText(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator = '.');

}  // namespace velmora
