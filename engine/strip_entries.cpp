/*
 * Finds the strip's entries by scanning one constant table, so the references and pointers
 * returned stay valid throughout the run.
 */
#include "engine/strip_entries.h"

#include <algorithm>

namespace velmora {

const StripEntry& StripEntryOf(Field field) {
  // The result is dereferenced without a test for the end: a new Field needs its table entry
  // before it is looked up.
  return *std::ranges::find(kStripEntries, std::optional(field), &StripEntry::field);
}

const StripEntry& StripEntryOf(Box box) { return *std::ranges::find(kStripEntries, std::optional(box), &StripEntry::box); }

const StripEntry* StripEntryNamed(std::string_view key) {
  const auto found = std::ranges::find(kStripEntries, key, &StripEntry::key);
  return found == kStripEntries.end() ? nullptr : &*found;
}

std::string_view StartingText(const StripEntry& entry) { return entry.field ? DefaultText(*entry.field) : entry.words; }

std::string_view TextName(const StripEntry& entry) { return entry.field ? FieldName(*entry.field) : entry.key; }

}  // namespace velmora
