/*
 * Turns the weeks choice into the day step between neighbouring spiral numbers.
 */
#include "engine/date_projection.h"

namespace velmora {

int DateStepDays(bool weeks) { return weeks ? 7 : 1; }

}  // namespace velmora
