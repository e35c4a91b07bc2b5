/*
 * Stores the texts and check boxes in arrays indexed by enum value, so a text set by one step is
 * what the next step reads.
 */
#include "engine/headless_form.h"

namespace velmora {

HeadlessForm::HeadlessForm(char decimalSeparator) : decimalSeparator_(decimalSeparator) {
  // Covers the values below Field::Count; the remaining members start from their own initialisers.
  for (std::size_t i = 0; i < kFieldCount; ++i) texts_[i] = DefaultText(static_cast<Field>(i));
}

std::string HeadlessForm::Text(Field field) const { return texts_[static_cast<std::size_t>(field)]; }

void HeadlessForm::SetText(Field field, std::string_view text) { texts_[static_cast<std::size_t>(field)] = text; }

bool HeadlessForm::Checked(Box box) const { return checked_[static_cast<std::size_t>(box)]; }

void HeadlessForm::SetChecked(Box box, bool checked) { checked_[static_cast<std::size_t>(box)] = checked; }

void HeadlessForm::SetSquareSize(std::int32_t count) { cells_.Reshape(count, count); }

}  // namespace velmora
