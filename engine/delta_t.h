#pragma once
// Terrestrial time minus universal time (ΔT), in seconds, for a decimal year: the
// observed values (IERS, from atomic time) from 1955 to the table's last year (2026);
// before them the historical reconstruction of Stephenson, Morrison and Hohenkerk (2016)
// as its 2020 addendum tabulates it (the cubic splines of Table S15.2020) from -720;
// before -720 and after the observed values, the long-term trend of that addendum (its
// length of day, 1.72 ms a century with a 14-century oscillation, integrated), moved to
// meet the values it continues. The reconstruction is moved over 1950-1955 to meet the
// first observed value, so that ΔT never jumps.

namespace velmora {

double DeltaTSeconds(double decimalYear);

}  // namespace velmora
