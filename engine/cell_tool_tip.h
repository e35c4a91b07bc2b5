#pragma once
// The tool tip of a grid cell: its text, the spiral number that Start put there (which
// Center, Dates and Bonds relabel), and where that number sits.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Lines of "label: value": text, spiral number, ring, angle, root angle and line. The root
// angle is that of the cell's text when the text is a number of 0 or more (a price), else
// that of the spiral number.
std::string CellToolTipText(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator = '.');

}  // namespace velmora
