/*
 * Checks that a list of bodies is read from and written to its events text, and that a sky event
 * becomes a short line of glyphs.
 */
#include "engine/sky_marks.h"

#include <gtest/gtest.h>

#include "error_matchers.h"

namespace velmora {
namespace {

TEST(SkyMarks, ReadAndWrittenBack) {
  EXPECT_EQ(ReadSkyMarks("events:sun,Mars,Jupiter"), (std::vector<Body>{Body::Sun, Body::Mars, Body::Jupiter}));
  EXPECT_EQ(SkyMarksText({Body::Sun, Body::Node}), "events:Sun,Node");
  // The prefix with no body after it is refused rather than read as an empty list.
  EXPECT_ERROR(ReadSkyMarks("events:"), "'events:' is not a tool of the sky's events: events:BODY,BODY,...");
  // Case is ignored before repeats are looked for, so mars counts as a second Mars.
  EXPECT_ERROR(ReadSkyMarks("events:Mars,mars"), "'events:Mars,mars' names Mars twice");
}

TEST(SkyMarks, EventsInTheAlmanacsGlyphs) {
  struct Row {
    SkyEvent event;
    const char* glyphs;
  };
  // With no second body, the last field picks a sign counted from 0 at Aries (5 gives ♍); if that
  // is empty too, the flag chooses ℞ or D.
  const Row rows[] = {
      // event                                                                     glyphs
      {{0, Body::Jupiter, std::nullopt, 0, true, std::nullopt}, "♃ ℞"},
      {{0, Body::Mercury, std::nullopt, 0, false, std::nullopt}, "☿ D"},
      {{0, Body::Sun, std::nullopt, 0, false, 5}, "☉ → ♍"},
      {{0, Body::Sun, Body::Mars, 90, false, std::nullopt}, "☉ □ ♂"},
      {{0, Body::Moon, Body::Venus, 180, false, std::nullopt}, "☽ ☍ ♀"},
      {{0, Body::Saturn, Body::Node, 120, false, std::nullopt}, "♄ △ ☊"},
  };
  for (const Row& row : rows) EXPECT_EQ(SkyEventGlyphs(row.event), row.glyphs);
}

}  // namespace
}  // namespace velmora
