#pragma once
// Terrestrial time minus universal time (ΔT), in seconds, for a decimal year: the
// observed values (IERS) from 1900 to the table's last year; before them the historical
// values as Espenak and Meeus fitted them (NASA's Five Millennium Canon, from -500); the
// long-term parabola of Morrison and Stephenson before -500 and far past the table. Each
// fit is moved to meet the observed table where they join, fading to itself over a
// century, so that ΔT never jumps.

namespace velmora {

double DeltaTSeconds(double decimalYear);

}  // namespace velmora
