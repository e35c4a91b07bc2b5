#pragma once
// The control strip and the grid, one row a control: the role the code knows it by, the
// object name it carries (the name the layout has always given it), what kind of control
// it is, its parent, caption, place and size at 96 pixels per inch, tab index within its
// parent and colour, and the engine field or check box it stands for. The main window
// builds itself from this table; nothing else lists the controls.

#include <QRect>
#include <array>
#include <cstddef>
#include <optional>

#include "cell_style.h"
#include "form_actions.h"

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

struct ControlSpec {
  Control role;
  const char* objectName;
  ControlKind kind;
  ControlParent parent;
  // A button's or check box's caption, a label's caption ("&" marks an accelerator), an
  // edit field's default text unless it stands for an engine field (then DefaultText).
  const char* caption;
  // A label's width is its caption's; the others are placed exactly.
  QRect geometry;
  int tabIndex;  // within its parent; -1 for none
  velmora::Colour colour;  // an edit field's or check box's background, a label's
  std::optional<velmora::Field> field;
  std::optional<velmora::Box> box;
  // An edit field's or check box's name in a workspace file.
  const char* key;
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

inline constexpr std::array<ControlSpec, kControlCount> kTable = {{
    // role, object name, kind, parent, caption, place and size, tab index, colour, field, box, key
    {StartButton,       "Button1",     Button,     OnWindow, "Start",             {0, 8, 75, 25},       0, kNone,            kNo,                  kNo, ""},
    {EndButton,         "Button2",     Button,     OnWindow, "End",               {0, 40, 73, 25},      1, kNone,            kNo,                  kNo, ""},
    {FindNumberEdit,    "Edit1",       Edit,       OnWindow, "",                  {80, 32, 65, 21},     2, kNone,            Field::FindNumber,    kNo, "findNumber"},
    {Grid,              "StringGrid1", GridView, OnWindow, "",           {0, 65, 1016, 595},   3, Colour::clSilver, kNo,                  kNo, ""},
    {Panel,             "GroupBox1",   GroupBox, OnWindow, "",          {0, 0, 1016, 65},     4, kNone,            kNo,                  kNo, ""},
    {FirstDateLabel,    "Label1",      Label,      OnPanel, "1st Price & Date:", {216, 8, 73, 13}, -1, kNone, kNo,             kNo, ""},
    {SecondDateLabel,   "Label2",      Label,      OnPanel, "2nd Price & Date:", {352, 8, 77, 13}, -1, kNone, kNo,             kNo, ""},
    {SquareSizeLabel,   "Label3",      Label,      OnPanel, "Odd # Col,Rows",   {512, 8, 78, 13}, -1, kNone,  kNo,             kNo, ""},
    {CentreNumberLabel, "Label4",      Label,      OnPanel, "Center #",         {600, 8, 41, 13}, -1, kNone,  kNo,             kNo, ""},
    {BlankLabel,        "Label5",      Label,      OnPanel, "",                 {728, 48, 3, 13}, -1, kNone,  kNo,             kNo, ""},
    {CumDaysLabel,      "Label7",      Label,      OnPanel, "Cum Days",         {360, 24, 48, 13}, -1, Colour::clRed, kNo,     kNo, ""},
    {FindNumberLabel,   "Label8",      Label,      OnPanel, "Find A Number:",   {80, 8, 73, 13}, -1, Colour::clLime, kNo,      kNo, ""},
    {CellSizeLabel,     "Label9",      Label,      OnPanel, "Grid Size",        {864, 16, 42, 13}, -1, kNone, kNo,             kNo, ""},
    {DayCountLabel,     "Label10",     Label,      OnPanel, "Degs",             {368, 40, 25, 13}, -1, kNone, kNo,             kNo, ""},
    // The 1st and 2nd price fields: nothing reads them, but the strip has always offered
    // them for the user's own notes, and a workspace keeps what is typed there.
    {FirstPriceEdit,    "Edit2",       Edit,       OnPanel, "1553",  {296, 8, 57, 21},   0, kNone,            kNo,                  kNo, "firstPrice"},
    {FirstDateEdit,     "Edit3",       Edit,       OnPanel, "",      {296, 32, 57, 21},  1, Colour::clYellow, Field::FirstDate,     kNo, "firstDate"},
    {SecondPriceEdit,   "Edit4",       Edit,       OnPanel, "769",   {432, 8, 57, 21},   2, kNone,            kNo,                  kNo, "secondPrice"},
    {SecondDateEdit,    "Edit5",       Edit,       OnPanel, "",      {432, 32, 57, 21},  3, Colour::clAqua,   Field::SecondDate,    kNo, "secondDate"},
    {SquareSizeEdit,    "Edit6",       Edit,       OnPanel, "",      {520, 24, 41, 21},  4, kNone,            Field::SquareSize,    kNo, "squareSize"},
    {CentreNumberEdit,  "Edit7",       Edit,       OnPanel, "",      {600, 24, 49, 21},  5, kNone,            Field::CentreNumber,  kNo, "centreNumber"},
    {CentreButton,      "Button3",     Button,     OnPanel, "Center", {656, 8, 49, 25},  6, kNone,            kNo,                  kNo, ""},
    {SquareSizeSpin,    "SpinButton1", Spin,       OnPanel, "",      {568, 24, 20, 33},  7, kNone,            kNo,                  kNo, ""},
    {SecondDateSpin,    "SpinButton2", Spin,       OnPanel, "",      {488, 8, 20, 49},   8, kNone,            kNo,                  kNo, ""},
    {BondQuoteEdit,     "Edit9",       Edit,       OnPanel, "",      {728, 8, 49, 21},   9, kNone,            Field::BondQuote,     kNo, "bondQuote"},
    {BondsButton,       "Button4",     Button,     OnPanel, "Bonds", {784, 8, 41, 25},  10, kNone,            kNo,                  kNo, ""},
    {BondsDownBox,      "CheckBox1",   CheckBox,   OnPanel, "Down",  {728, 32, 57, 17}, 11, kNone,            kNo,                  Box::BondsDown, "bondsDown"},
    {DatesButton,       "Button5",     Button,     OnPanel, "Dates", {160, 24, 75, 17}, 12, kNone,            kNo,                  kNo, ""},
    {CellSizeSpin,      "SpinButton3", Spin,       OnPanel, "",      {832, 16, 28, 41}, 13, kNone,            kNo,                  kNo, ""},
    {CellSizeEdit,      "Edit10",      Edit,       OnPanel, "",      {864, 32, 41, 21}, 14, kNone,            Field::CellSize,      kNo, "cellSize"},
    // "UP" is checked at start-up and read by nothing: it stays as the strip has always had it.
    {CentreUpBox,       "CheckBox2",   CheckBox,   OnPanel, "UP",    {656, 32, 49, 17}, 15, Colour::clLime,   kNo,                  kNo, "centreUp"},
    {CentreDownBox,     "CheckBox3",   CheckBox,   OnPanel, "Down",  {656, 48, 49, 17}, 16, Colour::clRed,    kNo,                  Box::CentreDown, "centreDown"},
    {DaysBox,           "CheckBox4",   CheckBox,   OnPanel, "Days",  {152, 40, 49, 17}, 17, kNone,            kNo,                  Box::Days, "days"},
    {WeeksBox,          "CheckBox5",   CheckBox,   OnPanel, "Weeks", {200, 40, 57, 17}, 18, kNone,            kNo,                  Box::Weeks, "weeks"},
    {ClearButton,       "Button6",     Button,     OnPanel, "Clear", {784, 40, 41, 17}, 19, kNone,            kNo,                  kNo, ""},
    {ClearMarksButton,  "Button7",     Button,     OnPanel, "Clear", {928, 24, 75, 25}, 20, kNone,            kNo,                  kNo, ""},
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
    for (const ControlSpec& spec : kTable) rows += spec.field == static_cast<Field>(f);
    if (rows != 1) return false;
  }
  for (std::size_t b = 0; b < velmora::kBoxCount; ++b) {
    int rows = 0;
    for (const ControlSpec& spec : kTable) rows += spec.box == static_cast<Box>(b);
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EachFieldAndBoxOnce(), "each engine field and check box has one control");
}  // namespace control_table_detail

inline constexpr const std::array<ControlSpec, kControlCount>& kControlTable = control_table_detail::kTable;

constexpr const ControlSpec& SpecOf(Control role) { return kControlTable[static_cast<std::size_t>(role)]; }
