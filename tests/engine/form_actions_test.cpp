/*
 * Runs the form's actions on a HeadlessForm, where a test types into fields, calls an action and
 * reads back texts, captions and cells. Start does the basic work: it shows the day count, resets
 * the centre number to 0 and numbers the grid. Centre, Dates and the square size and second date
 * steps perform it too, so its errors and partial effects show through them. When a field's
 * content stops an action, the FieldError raised names that field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "error_matchers.h"
#include "engine/headless_form.h"

namespace velmora {
namespace {

TEST(RunStart, NumbersTheDefaultGridAndShowsTheDayCount) {
  HeadlessForm form;
  // Start puts this back to 0, so a leftover 500 would show that it did not get that far.
  form.SetText(Field::CentreNumber, "500");
  RunStart(form);
  EXPECT_EQ(form.Cells().ColCount(), 37);
  EXPECT_EQ(form.Cells().RowCount(), 37);
  EXPECT_EQ(form.Cells().CellText(18, 18), "1");
  EXPECT_EQ(form.DayCountCaption(), "930");
  EXPECT_EQ(form.Text(Field::CentreNumber), "0");
  EXPECT_EQ(form.CellSize(), 25);
}

TEST(RunStart, ANegativeDayCountAndAnEvenSize) {
  HeadlessForm form;
  form.SetText(Field::SecondDate, "2000.0312");
  form.SetText(Field::SquareSize, "36");
  form.SetText(Field::CellSize, "10");
  RunStart(form);
  // 12 March 2000 lies 12 days before the default first date, 24 March.
  EXPECT_EQ(form.DayCountCaption(), "-12");
  EXPECT_EQ(form.Cells().ColCount(), 36);
  EXPECT_EQ(form.Cells().CellText(18, 18), "1");
  EXPECT_EQ(form.CellSize(), 10);
}

// Each bad input stops Start at its step; what the earlier steps did stays.
TEST(RunStart, ErrorsLeaveTheEarlierStepsInPlace) {
  struct Case {
    Field field;
    const char* text;
    const char* message;
    bool dayCountShown;
    std::int32_t gridSize;
  };
  // An unreadable cell size or date stops Start before anything is shown. A bad square size stops
  // it later, after the day count, the centre number and the cell size have changed. Sizes 1 and
  // -3 leave a single cell holding 1, while 50001 is refused with the grid still at 19.
  const Case cases[] = {
      {Field::CellSize, "x", "'x' is not a valid integer value", false, 19},
      {Field::FirstDate, "2000-03-24", "'2000-03-24' is not a valid floating point value", false, 19},
      {Field::SecondDate, "", "'' is not a valid floating point value", false, 19},
      {Field::SquareSize, "abc", "'abc' is not a valid integer value", true, 19},
      {Field::SquareSize, "1", "List index out of bounds (-1)", true, 1},
      {Field::SquareSize, "-3", "List index out of bounds (-1)", true, 1},
      {Field::SquareSize, "50001", "Square size 50001 is too large: the largest is 10001", true, 19},
  };
  for (const Case& c : cases) {
    HeadlessForm form;
    form.SetText(Field::CentreNumber, "500");
    form.SetText(c.field, c.text);
    EXPECT_ERROR(RunStart(form), c.message);
    EXPECT_EQ(form.DayCountCaption(), c.dayCountShown ? "930" : "Degs") << c.text;
    EXPECT_EQ(form.Text(Field::CentreNumber), c.dayCountShown ? "0" : "500") << c.text;
    EXPECT_EQ(form.CellSize(), c.dayCountShown ? 25 : 30) << c.text;
    EXPECT_EQ(form.Cells().ColCount(), c.gridSize) << c.text;
    if (c.gridSize == 1) {
      EXPECT_EQ(form.Cells().CellText(0, 0), "1");
    }
  }
}

TEST(RunStart, RenumbersWhatARelabellingOrAWriteChangedAtTheSameSize) {
  // Both changes keep the grid at 37, so a Start that looked only at the size would leave the
  // altered texts in place.
  const std::function<void(HeadlessForm&)> changes[] = {
      [](HeadlessForm& form) { RunBonds(form); },
      [](HeadlessForm& form) { form.Cells().SetCellText(18, 18, "x"); },
  };
  for (const auto& change : changes) {
    HeadlessForm form;
    RunStart(form);
    change(form);
    RunStart(form);
    EXPECT_EQ(form.Cells().CellText(18, 18), "1");
    EXPECT_EQ(form.Cells().CellText(0, 0), "1261");
  }
}

TEST(RunCentre, ShowsTheTypedTextAgainAndStopsEarlyOnAnUnreadableOne) {
  HeadlessForm form;
  // 1553.4 - 1 = 1552.4 rounds to offset 1552, so the centre shows 1553 while the field keeps the
  // typed text. Start alone would have left 0 there.
  form.SetText(Field::CentreNumber, "1553.4");
  RunCentre(form);
  EXPECT_EQ(form.Text(Field::CentreNumber), "1553.4");
  EXPECT_EQ(form.Cells().CellText(18, 18), "1553");

  HeadlessForm bad;
  bad.SetText(Field::CentreNumber, "x");
  EXPECT_ERROR(RunCentre(bad), "'x' is not a valid floating point value");
  EXPECT_EQ(bad.DayCountCaption(), "Degs");  // Start never ran

  HeadlessForm badSize;
  badSize.SetText(Field::CentreNumber, "1553");
  badSize.SetText(Field::SquareSize, "1");
  EXPECT_ERROR(RunCentre(badSize), "List index out of bounds (-1)");
  EXPECT_EQ(badSize.Text(Field::CentreNumber), "0");  // not set back when Start fails
  EXPECT_EQ(badSize.Cells().CellText(0, 0), "1");
}

TEST(RunCentre, TheUpBoxIsNotReadOnlyDownCounts) {
  HeadlessForm form;
  form.SetText(Field::CentreNumber, "1553");
  // Only this box is set: number 2 shows 1554 - 2 = 1552, where counting up would give 1554.
  form.SetChecked(Box::CentreDown, true);
  RunCentre(form);
  EXPECT_EQ(form.Cells().CellText(17, 18), "1552");
}

TEST(RunDates, PerformsStartFirstAndCountsWeeksWhenBothBoxesAreChecked) {
  HeadlessForm form;
  form.SetChecked(Box::Days, true);
  form.SetChecked(Box::Weeks, true);
  // No Start has run on this form, so the 930 below shows that Dates performs one. Weeks win over
  // days: number 2 is 24 March plus 7, the 31st.
  RunDates(form);
  EXPECT_EQ(form.DayCountCaption(), "930");
  EXPECT_EQ(form.Cells().CellText(17, 18), "033100");

  HeadlessForm bad;
  bad.SetText(Field::FirstDate, "soon");
  EXPECT_ERROR(RunDates(bad), "'soon' is not a valid floating point value");
}

TEST(RunBonds, RewritesAShortStartQuoteAndKeepsItOnError) {
  HeadlessForm form;
  RunStart(form);
  // A quote of 105 gets two zeros appended in the field, and the centre cell shows the completed
  // text.
  form.SetText(Field::BondQuote, "105");
  RunBonds(form);
  EXPECT_EQ(form.Text(Field::BondQuote), "10500");
  EXPECT_EQ(form.Cells().CellText(18, 18), "10500");

  form.SetText(Field::BondQuote, "7");
  EXPECT_ERROR(RunBonds(form), "'' is not a valid integer value");
  // The field is rewritten before the quote is found unreadable, so 700 stays there while the
  // centre cell keeps the earlier quote.
  EXPECT_EQ(form.Text(Field::BondQuote), "700");
  EXPECT_EQ(form.Cells().CellText(18, 18), "10500");

  form.SetText(Field::BondQuote, "");
  EXPECT_ERROR(RunBonds(form), "'' is not a valid integer value");
  EXPECT_EQ(form.Text(Field::BondQuote), "");
}

TEST(StepSquareSize, StepsByTwoWithoutBounds) {
  HeadlessForm form;
  // The step writes the new size into its field and then performs Start: 37 + 2 = 39, with the 1
  // at 39 / 2 = 19.
  StepSquareSize(form, true);
  EXPECT_EQ(form.Text(Field::SquareSize), "39");
  EXPECT_EQ(form.Cells().CellText(19, 19), "1");
  form.SetText(Field::SquareSize, "3");
  // The stepped size stays in the field although Start rejects it, so the next step down goes on
  // from 1 to -1.
  EXPECT_ERROR(StepSquareSize(form, false), "List index out of bounds (-1)");
  EXPECT_EQ(form.Text(Field::SquareSize), "1");
  EXPECT_ERROR(StepSquareSize(form, false), "List index out of bounds (-1)");
  EXPECT_EQ(form.Text(Field::SquareSize), "-1");
  form.SetText(Field::SquareSize, "abc");
  EXPECT_ERROR(StepSquareSize(form, true), "'abc' is not a valid integer value");
  EXPECT_EQ(form.Text(Field::SquareSize), "abc");
  // The sum 2147483647 + 2 must be formed in a type wider than 32 bits, so that the message can
  // name 2147483649.
  form.SetText(Field::SquareSize, "2147483647");  // no silent wrap to a negative size
  EXPECT_ERROR(StepSquareSize(form, true), "'2147483649' is not a valid integer value");
}

TEST(StepSecondDate, CrossesMonthAndYearEnds) {
  struct Case {
    const char* from;
    bool up;
    const char* to;
  };
  const Case cases[] = {{"2000.0228", true, "2000.0229"}, {"2002.1231", true, "2003.0101"},
                        {"2003.0101", false, "2002.1231"}, {"2000.0301", false, "2000.0229"}};
  for (const Case& c : cases) {
    HeadlessForm form;
    form.SetText(Field::SecondDate, c.from);
    StepSecondDate(form, c.up);
    EXPECT_EQ(form.Text(Field::SecondDate), c.to);
  }
  HeadlessForm form;
  form.SetText(Field::SecondDate, "2002.1231");
  StepSecondDate(form, true);
  // The step also performs Start: 24 March 2000 to 1 January 2003 is 1013 days.
  EXPECT_EQ(form.DayCountCaption(), "1013");
  form.SetText(Field::SecondDate, "never");
  EXPECT_ERROR(StepSecondDate(form, true), "'never' is not a valid floating point value");
  EXPECT_EQ(form.Text(Field::SecondDate), "never");
}

TEST(StepCellSize, EachDirectionIsBoundedOnItsOwn) {
  struct Case {
    const char* from;
    bool up;
    const char* to;
  };
  // Stepping down only keeps the result at 18 or more, stepping up only at 65 or less. So 10 down
  // jumps to 18 yet 10 up gives 11, and 100 down gives 99 yet 100 up falls to 65.
  const Case cases[] = {
      {"19", false, "18"}, {"18", false, "18"}, {"64", true, "65"},  {"65", true, "65"},
      {"10", false, "18"}, {"10", true, "11"},  {"100", true, "65"}, {"100", false, "99"},
      {"-5", true, "-4"},
  };
  for (const Case& c : cases) {
    HeadlessForm form;
    form.SetText(Field::CellSize, c.from);
    StepCellSize(form, c.up);
    EXPECT_EQ(form.Text(Field::CellSize), c.to) << c.from << (c.up ? " up" : " down");
    EXPECT_EQ(form.CellSize(), std::stoi(c.to));
  }
  HeadlessForm form;
  form.SetText(Field::CellSize, "");
  EXPECT_ERROR(StepCellSize(form, true), "'' is not a valid integer value");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// An error in what a field holds names that field, so that the window can send the user
// back to it.
TEST(FieldError, EachActionNamesTheFieldItCouldNotRead) {
  struct Case {
    const char* what;
    velmora::Field field;
    std::string text;
    // A plain function pointer: the step actions fit it through lambdas without captures, which
    // fix the direction argument.
    void (*action)(velmora::FormControls&);
  };
  const std::vector<Case> cases = {
      {"Start, cell size", Field::CellSize, "x", velmora::RunStart},
      {"Start, 1st date", Field::FirstDate, "soon", velmora::RunStart},
      {"Start, 2nd date", Field::SecondDate, "", velmora::RunStart},
      {"Start, square size", Field::SquareSize, "abc", velmora::RunStart},
      {"Start, square size 1", Field::SquareSize, "1", velmora::RunStart},
      {"Center", Field::CentreNumber, "1e999", velmora::RunCentre},
      {"Dates", Field::FirstDate, "2000.13.40x", velmora::RunDates},
      {"Bonds", Field::BondQuote, "1x", velmora::RunBonds},
      {"square size spin", Field::SquareSize, "x", [](velmora::FormControls& form) { velmora::StepSquareSize(form, true); }},
      {"2nd date spin", Field::SecondDate, "x", [](velmora::FormControls& form) { velmora::StepSecondDate(form, false); }},
      {"cell size spin", Field::CellSize, "x", [](velmora::FormControls& form) { velmora::StepCellSize(form, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessForm form;
    // With the default texts Start succeeds, so the later failure comes from the one changed
    // field.
    velmora::RunStart(form);
    form.SetText(c.field, c.text);
    try {
      c.action(form);
      ADD_FAILURE() << "no error";
    } catch (const velmora::FieldError& error) {
      EXPECT_EQ(error.field(), c.field);
    }
  }
}

}  // namespace
}  // namespace velmora
