#pragma once
// The sky's events as marks on a chart's time axis: a tool "events:Sun,Mars,Jupiter" names
// the bodies whose stations, ingresses into the signs and exact aspects to one another (0,
// 60, 90, 120 and 180 degrees, geocentric) are marked; each mark is written in the
// almanacs' glyphs: "♃ ℞" (Jupiter turns retrograde), "♃ D" (direct), "☉ → ♍" (the Sun
// enters Virgo), "☉ □ ♂" (the Sun square Mars).

#include <string>
#include <string_view>
#include <vector>

#include "engine/sky_events.h"

namespace velmora {

inline constexpr std::string_view kMarkedAspects = "0,60,90,120,180";

// "events:BODY,BODY,...": at least one body, each once; anything else raises an Error
// naming the text and the form.
std::vector<Body> ReadSkyMarks(std::string_view text);
std::string SkyMarksText(const std::vector<Body>& bodies);

// A body's glyph ("☉", "♃", "☊" for the node), a sign's ("♈" for 0), an aspect's ("□").
std::string_view BodyGlyph(Body body);
std::string_view SignGlyph(int sign);
std::string_view AspectGlyph(double aspect);
// An event written in glyphs.
std::string SkyEventGlyphs(const SkyEvent& event);

}  // namespace velmora
