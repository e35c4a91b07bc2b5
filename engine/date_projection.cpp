#include "date_projection.h"

#include "calendar.h"
#include "numeric_text.h"
#include "spiral.h"

namespace velmora {

int DateStepDays(bool weeks) { return weeks ? 7 : 1; }

void ProjectDates(CellMatrix& matrix, double startDay, int stepDays, char decimalSeparator) {
  // The plain digits of a spiral number take a path without failure.
  const auto plainDigits = [](std::string_view text) { return PlainDigits(text).has_value(); };
  const ShortDatesAfter dates(startDay);
  matrix.RewriteCells(
      [=, &dates](std::string_view text, std::string& out) {
        if (const auto n = PlainDigits(text)) {  // below 10^18: the offset is exact
          dates.Append(out, (*n - 1) * stepDays);
          return;
        }
        const Real n = TextToReal(text, decimalSeparator);
        AppendShortDate(out, NarrowToDouble((n - 1) * stepDays + startDay));
      },
      plainDigits, HoldsSpiral(matrix));
}

}  // namespace velmora
