#include "date_projection.h"

#include "calendar.h"
#include "numeric_text.h"

namespace velmora {

int DateStepDays(bool weeks) { return weeks ? 7 : 1; }

void ProjectDates(CellMatrix& matrix, double startDay, int stepDays, char decimalSeparator) {
  matrix.RewriteCells([=](std::string_view text) {
    const Real n = TextToReal(text, decimalSeparator);
    return JulianDayToShortDate(NarrowToDouble((n - 1) * stepDays + startDay));
  });
}

}  // namespace velmora
