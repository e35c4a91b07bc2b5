/*
 * Pins the wording of error messages and the full stop that ReportText adds to some of them for
 * display.
 */
#include <gtest/gtest.h>

#include "engine/error.h"

namespace velmora {
namespace {

TEST(ReportText, AddsAFullStopOnlyAfterCharactersThatSortAfterThePoint) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // The last byte decides: ) and - sort before the point and stay bare, while / comes right after
  // it and gets one. The closing byte 0xa9 of the UTF-8 case must count as unsigned, since as a
  // negative char it would sort before the point.
  const Case cases[] = {
      // message                               shown
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"List index out of bounds (-1)", "List index out of bounds (-1)"},
      {"Floating point overflow", "Floating point overflow."},
      {"Ends with a point.", "Ends with a point."},
      {"Ends with a dash -", "Ends with a dash -"},
      {"Ends with a slash /", "Ends with a slash /."},
      {"Ends with a digit 7", "Ends with a digit 7."},
      {"", ""},
      {"Ends in UTF-8 \xc3\xa9", "Ends in UTF-8 \xc3\xa9."},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportText(c.message), c.shown) << c.message;
}

TEST(Messages, NameTheOffendingTextOrIndex) {
  EXPECT_EQ(InvalidIntegerMessage("abc"), "'abc' is not a valid integer value");
  EXPECT_EQ(InvalidRealMessage(""), "'' is not a valid floating point value");
  EXPECT_EQ(IndexOutOfBoundsMessage(-1), "List index out of bounds (-1)");
}

}  // namespace
}  // namespace velmora
