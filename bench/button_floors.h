#pragma once
// The floors of the buttons that relabel the square: the plainest C++ that leaves the same
// bytes in a plain array of slots, on as many threads as the product, from the closed-form
// spiral number or from the texts the slots hold.

#include <cstdint>

#include "floor_spiral.h"

// Center with a positive offset: every number n shows n + offset.
void FloorCentre(PlainSlot* slots, std::int32_t size, std::int64_t offset);
// Dates in days: number n shows month, day and the year's third and fourth characters of
// the Gregorian day whose Julian Day Number is firstDayNumber + n - 1.
void FloorDates(PlainSlot* slots, std::int32_t size, std::int64_t firstDayNumber);
// Bonds upward, in place: each slot's whole number v becomes the quote of the count
// v + startCount - 1 held as a single: its points (low 32 bits) and 32nds.
void FloorBonds(PlainSlot* slots, std::int32_t size, std::int64_t startCount);
// Prices with the map 1.0850 by 0.0001: number n shows 10850 + n - 1 ten-thousandths.
void FloorPrices(PlainSlot* slots, std::int32_t size);
