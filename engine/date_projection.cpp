#include "date_projection.h"

#include "calendar.h"
#include "numeric_text.h"
#include "relabel_cells.h"

namespace velmora {

int DateStepDays(bool weeks) { return weeks ? 7 : 1; }

void ProjectDates(CellMatrix& matrix, double startDay, int stepDays, char decimalSeparator) {
  const ShortDatesAfter dates(startDay);
  RelabelCells(matrix, [=, &dates](std::string_view text, std::string& out) {
    if (const auto n = PlainDigits(text)) {  // below 10^18: the offset is exact
      dates.Append(out, (*n - 1) * stepDays);
      return;
    }
    const Real n = TextToReal(text, decimalSeparator);
    AppendShortDate(out, NarrowToDouble((n - 1) * stepDays + startDay));
  });
}

}  // namespace velmora
