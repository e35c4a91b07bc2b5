/*
 * Converts between a tool's text and the list of bodies it names, and writes a found event in
 * glyphs. ReadSkyMarks and SkyMarksText share one form and keep the bodies' order. SkyEventGlyphs
 * builds on the three glyph lookups, and nothing is kept between calls.
 */
#include "engine/sky_marks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/error.h"
#include "engine/text_list.h"

namespace velmora {

namespace {

// Indexed by Body's numeric value, so the order must match the enumerators'.
constexpr std::array<std::string_view, kBodies.size()> kBodyGlyphs = {"☉", "☽", "☿", "♀", "♂", "♃", "♄", "♅", "♆", "♇", "☊"};
constexpr std::array<std::string_view, 12> kSignGlyphs = {"♈", "♉", "♊", "♋", "♌", "♍", "♎", "♏", "♐", "♑", "♒", "♓"};

}  // namespace

std::vector<Body> ReadSkyMarks(std::string_view text) {
  if (!text.starts_with("events:") || text.size() == 7)
    throw Error("'" + std::string(text.substr(0, 60)) + "' is not a tool of the sky's events: events:BODY,BODY,...");
  std::vector<Body> bodies;
  for (const std::string_view name : ListItems(text.substr(7))) {
    const Body body = BodyNamed(name);
    // Searches go by list position, so a repeated body would have its stations listed twice.
    if (std::ranges::find(bodies, body) != bodies.end())
      throw Error("'" + std::string(text.substr(0, 60)) + "' names " + std::string(BodyName(body)) + " twice");
    bodies.push_back(body);
  }
  return bodies;
}

std::string SkyMarksText(const std::vector<Body>& bodies) {
  std::string text = "events:";
  for (std::size_t i = 0; i < bodies.size(); ++i) text += (i > 0 ? "," : "") + std::string(BodyName(bodies[i]));
  return text;
}

std::string_view BodyGlyph(Body body) { return kBodyGlyphs[static_cast<std::size_t>(body)]; }

// The second remainder brings negatives into range: -1 gives 11 (♓), 12 gives 0 (♈).
std::string_view SignGlyph(int sign) { return kSignGlyphs[static_cast<std::size_t>(((sign % 12) + 12) % 12)]; }

std::string_view AspectGlyph(double aspect) {
  // Rounded to whole degrees first: 89.6 gives □, 45 falls to ∠.
  switch (static_cast<int>(std::lround(aspect))) {
    case 0: return "☌";
    case 60: return "⚹";
    case 90: return "□";
    case 120: return "△";
    case 180: return "☍";
    default: return "∠";
  }
}

std::string SkyEventGlyphs(const SkyEvent& event) {
  const std::string body(BodyGlyph(event.body));
  // Tested before other: an ingress has no second body either, and would read as a station.
  if (event.sign) return body + " → " + std::string(SignGlyph(*event.sign));
  if (!event.other) return body + (event.turnsRetrograde ? " ℞" : " D");
  return body + ' ' + std::string(AspectGlyph(event.aspect)) + ' ' + std::string(BodyGlyph(*event.other));
}

}  // namespace velmora
