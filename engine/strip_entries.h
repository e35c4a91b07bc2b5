#pragma once
// The strip's texts and ticks as the square's document and its workspace file keep them:
// each by its key in the file, with the engine's field or check box it stands for. The
// window's control table names these keys; the document and the file know nothing else of
// the strip.

#include <array>
#include <optional>
#include <string_view>

#include "engine/form_actions.h"

namespace velmora {

struct StripEntry {
  enum class Kind { Text, Tick };
  Kind kind;
  std::string_view key;
  std::optional<Field> field;  // a text the actions read
  std::optional<Box> box;      // a tick the actions read
  // A text no action reads: the note it starts with. A tick: its caption, as undo names it.
  std::string_view words;
};

inline constexpr std::string_view kCentreUpKey = "centreUp";

// In the order the strip's tab order and a step's merge id follow.
inline constexpr std::array<StripEntry, 14> kStripEntries = {{
    {StripEntry::Kind::Text, "findNumber", Field::FindNumber, std::nullopt, ""},
    // The 1st and 2nd price fields: nothing reads them, but the strip has always offered
    // them for the user's own notes, and a workspace keeps what is typed there.
    {StripEntry::Kind::Text, "firstPrice", std::nullopt, std::nullopt, "1553"},
    {StripEntry::Kind::Text, "firstDate", Field::FirstDate, std::nullopt, ""},
    {StripEntry::Kind::Text, "secondPrice", std::nullopt, std::nullopt, "769"},
    {StripEntry::Kind::Text, "secondDate", Field::SecondDate, std::nullopt, ""},
    {StripEntry::Kind::Text, "squareSize", Field::SquareSize, std::nullopt, ""},
    {StripEntry::Kind::Text, "centreNumber", Field::CentreNumber, std::nullopt, ""},
    {StripEntry::Kind::Text, "bondQuote", Field::BondQuote, std::nullopt, ""},
    {StripEntry::Kind::Tick, "bondsDown", std::nullopt, Box::BondsDown, "Down"},
    {StripEntry::Kind::Text, "cellSize", Field::CellSize, std::nullopt, ""},
    {StripEntry::Kind::Tick, kCentreUpKey, std::nullopt, std::nullopt, "UP"},
    {StripEntry::Kind::Tick, "centreDown", std::nullopt, Box::CentreDown, "Down"},
    {StripEntry::Kind::Tick, "days", std::nullopt, Box::Days, "Days"},
    {StripEntry::Kind::Tick, "weeks", std::nullopt, Box::Weeks, "Weeks"},
}};

// The entry of a field, a check box or a key (none for a key that is not the strip's).
const StripEntry& StripEntryOf(Field field);
const StripEntry& StripEntryOf(Box box);
const StripEntry* StripEntryNamed(std::string_view key);

// What a text starts with: its field's default, else its note.
std::string_view StartingText(const StripEntry& entry);
// How an undo step names a text: its field's name ("Square size"), else its key.
std::string_view TextName(const StripEntry& entry);

}  // namespace velmora
