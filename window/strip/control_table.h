#pragma once
// The control strip and the grid, one row a control: the role the code knows it by, the
// object name it carries (the name the layout has always given it), what kind of control
// it is, its parent, caption, place and size at 96 pixels per inch, tab index within its
// parent and colour, and the engine field or check box it stands for. The main window
// builds itself from this table; nothing else lists the controls.

#include <QRect>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "engine/cell_style.h"
#include "paint/square_colours.h"
#include "engine/form_actions.h"
#include "engine/strip_entries.h"

enum class Control {
  StartButton,
  EndButton,
  FindNumberEdit,
  Grid,
  Panel,
  FirstDateLabel,
  SecondDateLabel,
  SquareSizeLabel,
  CentreNumberLabel,
  BlankLabel,
  CumDaysLabel,
  FindNumberLabel,
  CellSizeLabel,
  DayCountLabel,
  FirstPriceEdit,
  FirstDateEdit,
  SecondPriceEdit,
  SecondDateEdit,
  SquareSizeEdit,
  CentreNumberEdit,
  CentreButton,
  SquareSizeSpin,
  SecondDateSpin,
  BondQuoteEdit,
  BondsButton,
  BondsDownBox,
  DatesButton,
  CellSizeSpin,
  CellSizeEdit,
  CentreUpBox,
  CentreDownBox,
  DaysBox,
  WeeksBox,
  ClearButton,
  ClearMarksButton,
  Count
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

enum class ControlKind { Button, Edit, Label, CheckBox, Spin, GridView, GroupBox };
enum class ControlParent { OnWindow, OnPanel };

struct ControlRow {
  Control role;
  const char* objectName;
  ControlKind kind;
  ControlParent parent;
  // A button's or check box's caption, a label's caption ("&" marks an accelerator); an
  // edit field shows the document's text (engine/strip_entries.h).
  const char* caption;
  // A label's width is its caption's; the others are placed exactly.
  QRect geometry;
  int tabIndex;  // within its parent; -1 for none
  velmora::Colour colour;  // an edit field's or check box's background, a label's
  std::optional<velmora::Field> field;
  std::optional<velmora::Box> box;
  // An edit field's or check box's name in a workspace file.
  const char* key;
  // What the control does, as its tool tip says it.
  const char* tip;
};

namespace control_table_detail {
using enum Control;
using enum ControlKind;
using enum ControlParent;
using velmora::Box;
using velmora::Colour;
using velmora::Field;
constexpr Colour kNone = Colour::None;
constexpr std::nullopt_t kNo = std::nullopt;

inline constexpr std::array<ControlRow, kControlCount> kTable = {{
    // role, object name, kind, parent, caption, place and size, tab index, colour, field, box, key,
    // tool tip
    {StartButton,       "Button1",     Button,     OnWindow, "Start",             {0, 8, 75, 25},       0, kNone,            kNo,                  kNo, "",
     "Start afresh: the day count, the cell size, and the square numbered as the spiral"},
    {EndButton,         "Button2",     Button,     OnWindow, "End",               {0, 40, 73, 25},      1, kNone,            kNo,                  kNo, "",
     "Close Velmora"},
    {FindNumberEdit,    "Edit1",       Edit,       OnWindow, "",                  {80, 32, 65, 21},     2, kNone,            Field::FindNumber,    kNo, "findNumber",
     "A number to find: its cell turns lime. Each change starts afresh"},
    {Grid,              "StringGrid1", GridView, OnWindow, "",           {0, 65, 1016, 595},   3, kGridColour,      kNo,                  kNo, "",
     "The Square of Nine: click to mark a cell, drag or Shift-click to select, right-click for overlays and levels"},
    {Panel,             "GroupBox1",   GroupBox, OnWindow, "",          {0, 0, 1016, 65},     4, kNone,            kNo,                  kNo, "",
     ""},
    {FirstDateLabel,    "Label1",      Label,      OnPanel, "1st Price & Date:", {216, 8, 73, 13}, -1, kNone, kNo,             kNo, "",
     ""},
    {SecondDateLabel,   "Label2",      Label,      OnPanel, "2nd Price & Date:", {352, 8, 77, 13}, -1, kNone, kNo,             kNo, "",
     ""},
    {SquareSizeLabel,   "Label3",      Label,      OnPanel, "Odd # Col,Rows",   {512, 8, 78, 13}, -1, kNone,  kNo,             kNo, "",
     ""},
    {CentreNumberLabel, "Label4",      Label,      OnPanel, "Center #",         {600, 8, 41, 13}, -1, kNone,  kNo,             kNo, "",
     ""},
    {BlankLabel,        "Label5",      Label,      OnPanel, "",                 {728, 48, 3, 13}, -1, kNone,  kNo,             kNo, "",
     ""},
    {CumDaysLabel,      "Label7",      Label,      OnPanel, "Cum Days",         {360, 24, 48, 13}, -1, Colour::clRed, kNo,     kNo, "",
     ""},
    {FindNumberLabel,   "Label8",      Label,      OnPanel, "Find A Number:",   {80, 8, 73, 13}, -1, Colour::clLime, kNo,      kNo, "",
     ""},
    {CellSizeLabel,     "Label9",      Label,      OnPanel, "Grid Size",        {864, 16, 42, 13}, -1, kNone, kNo,             kNo, "",
     ""},
    {DayCountLabel,     "Label10",     Label,      OnPanel, "Degs",             {368, 40, 25, 13}, -1, kNone, kNo,             kNo, "",
     "The days from the 1st date to the 2nd: the cell of that number is red"},
    // The 1st and 2nd price fields: notes nothing reads (engine/strip_entries.h).
    {FirstPriceEdit,    "Edit2",       Edit,       OnPanel, "",      {296, 8, 57, 21},   0, kNone,            kNo,                  kNo, "firstPrice",
     "A note of the 1st price: nothing reads it"},
    {FirstDateEdit,     "Edit3",       Edit,       OnPanel, "",      {296, 32, 57, 21},  1, Colour::clYellow, Field::FirstDate,     kNo, "firstDate",
     "The 1st date (as 2000.0324): where Dates starts, and where the day count starts"},
    {SecondPriceEdit,   "Edit4",       Edit,       OnPanel, "",      {432, 8, 57, 21},   2, kNone,            kNo,                  kNo, "secondPrice",
     "A note of the 2nd price: nothing reads it"},
    {SecondDateEdit,    "Edit5",       Edit,       OnPanel, "",      {432, 32, 57, 21},  3, Colour::clAqua,   Field::SecondDate,    kNo, "secondDate",
     "The 2nd date: the day count runs from the 1st date to it"},
    {SquareSizeEdit,    "Edit6",       Edit,       OnPanel, "",      {520, 24, 41, 21},  4, kNone,            Field::SquareSize,    kNo, "squareSize",
     "The square's columns and rows, 2 to 10001 (odd sizes centre the spiral)"},
    {CentreNumberEdit,  "Edit7",       Edit,       OnPanel, "",      {600, 24, 49, 21},  5, kNone,            Field::CentreNumber,  kNo, "centreNumber",
     "The number Center puts in the centre cell"},
    {CentreButton,      "Button3",     Button,     OnPanel, "Center", {656, 8, 49, 25},  6, kNone,            kNo,                  kNo, "",
     "Start, then relabel the spiral with \"Center #\" in the centre"},
    {SquareSizeSpin,    "SpinButton1", Spin,       OnPanel, "",      {568, 24, 20, 33},  7, kNone,            kNo,                  kNo, "",
     "Step the square size by 2 and start afresh"},
    {SecondDateSpin,    "SpinButton2", Spin,       OnPanel, "",      {488, 8, 20, 49},   8, kNone,            kNo,                  kNo, "",
     "Step the 2nd date by a day and start afresh"},
    {BondQuoteEdit,     "Edit9",       Edit,       OnPanel, "",      {728, 8, 49, 21},   9, kNone,            Field::BondQuote,     kNo, "bondQuote",
     "The start quote of Bonds, in points and 32nds (10503 is 105 3/32)"},
    {BondsButton,       "Button4",     Button,     OnPanel, "Bonds", {784, 8, 41, 25},  10, kNone,            kNo,                  kNo, "",
     "Relabel every cell as a bond quote from the start quote; pressing again compounds"},
    {BondsDownBox,      "CheckBox1",   CheckBox,   OnPanel, "Down",  {728, 32, 57, 17}, 11, kNone,            kNo,                  Box::BondsDown, "bondsDown",
     "Bonds counts down from the start quote"},
    {DatesButton,       "Button5",     Button,     OnPanel, "Dates", {160, 24, 75, 17}, 12, kNone,            kNo,                  kNo, "",
     "Start, then relabel every cell as a date: the 1st date in the centre, a day or a week a number"},
    {CellSizeSpin,      "SpinButton3", Spin,       OnPanel, "",      {832, 16, 28, 41}, 13, kNone,            kNo,                  kNo, "",
     "Step the cell size by a pixel (18 to 65) and start afresh"},
    {CellSizeEdit,      "Edit10",      Edit,       OnPanel, "",      {864, 32, 41, 21}, 14, kNone,            Field::CellSize,      kNo, "cellSize",
     "The cells' size in pixels"},
    // "UP" is checked at start-up and read by nothing: it stays as the strip has always had it.
    {CentreUpBox,       "CheckBox2",   CheckBox,   OnPanel, "UP",    {656, 32, 49, 17}, 15, Colour::clLime,   kNo,                  kNo, "centreUp",
     "Center counts up while Down is clear (checked at start-up; Down decides)"},
    {CentreDownBox,     "CheckBox3",   CheckBox,   OnPanel, "Down",  {656, 48, 49, 17}, 16, Colour::clRed,    kNo,                  Box::CentreDown, "centreDown",
     "Center counts down from \"Center #\""},
    {DaysBox,           "CheckBox4",   CheckBox,   OnPanel, "Days",  {152, 40, 49, 17}, 17, kNone,            kNo,                  Box::Days, "days",
     "Dates steps a day a number"},
    {WeeksBox,          "CheckBox5",   CheckBox,   OnPanel, "Weeks", {200, 40, 57, 17}, 18, kNone,            kNo,                  Box::Weeks, "weeks",
     "Dates steps a week a number"},
    {ClearButton,       "Button6",     Button,     OnPanel, "Clear", {784, 40, 41, 17}, 19, kNone,            kNo,                  kNo, "",
     "Start afresh, keeping the marks"},
    {ClearMarksButton,  "Button7",     Button,     OnPanel, "Clear", {928, 24, 75, 25}, 20, kNone,            kNo,                  kNo, "",
     "Clear the four marks and start afresh"},
}};

// Each row sits at its role's index, so that a role finds its row at once.
constexpr bool RowsInRoleOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (static_cast<std::size_t>(kTable[i].role) != i) return false;
  }
  return true;
}
static_assert(RowsInRoleOrder(), "the control table lists the controls in the order of Control");

// Every engine field and check box stands for exactly one control.
constexpr bool EachFieldAndBoxOnce() {
  for (std::size_t f = 0; f < velmora::kFieldCount; ++f) {
    int rows = 0;
    for (const ControlRow& control : kTable) rows += control.field == static_cast<Field>(f);
    if (rows != 1) return false;
  }
  for (std::size_t b = 0; b < velmora::kBoxCount; ++b) {
    int rows = 0;
    for (const ControlRow& control : kTable) rows += control.box == static_cast<Box>(b);
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EachFieldAndBoxOnce(), "each engine field and check box has one control");

// The edit fields and check boxes are the document's strip entries, one each, by key,
// standing for the same engine field or check box.
constexpr bool EachStripEntryOnce() {
  std::size_t keyed = 0;
  for (const ControlRow& control : kTable) {
    if (control.kind != Edit && control.kind != CheckBox) continue;
    ++keyed;
    const auto entry = std::ranges::find(velmora::kStripEntries, std::string_view(control.key), &velmora::StripEntry::key);
    const auto kind = control.kind == Edit ? velmora::StripEntry::Kind::Text : velmora::StripEntry::Kind::Tick;
    if (entry == velmora::kStripEntries.end() || entry->kind != kind || entry->field != control.field ||
        entry->box != control.box)
      return false;
  }
  return keyed == velmora::kStripEntries.size();
}
static_assert(EachStripEntryOnce(), "each edit field and check box is one strip entry of the document");
}  // namespace control_table_detail

inline constexpr const std::array<ControlRow, kControlCount>& kControlTable = control_table_detail::kTable;

constexpr const ControlRow& RowOf(Control role) { return kControlTable[static_cast<std::size_t>(role)]; }
