#pragma once
// Where a tool of Gann's on the chart is anchored: the first bar of a day, at its high or
// low, written "KIND:DATE,high" or "KIND:DATE,low" ("fan:2024.1118,low").

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/price_history.h"

namespace velmora {

// The day and the side (high or low) a tool is anchored at.
struct AnchorDay {
  std::chrono::sys_days day;
  bool high = false;
};

// The anchor of a tool's text of that kind; anything else raises an Error naming the text
// and the form ("'x' is not a fan: fan:DATE,high or fan:DATE,low (fan:2024.1118,low)").
AnchorDay ReadAnchorDay(std::string_view text, std::string_view kind, std::string_view what);
// Two anchors written "DATE,side,DATE,side" (the part of a tool's text after its kind), and
// what follows them after a comma (empty for nothing); none where they do not read.
struct AnchorPair {
  AnchorDay from, to;
  std::string_view rest;
};
std::optional<AnchorPair> ReadAnchorPair(std::string_view text);
std::string AnchorPairText(const AnchorDay& from, const AnchorDay& to);
std::string AnchorDayText(std::string_view kind, const AnchorDay& anchor);

struct ToolAnchor {
  std::int64_t bar = 0;
  std::int64_t grains = 0;
  bool high = false;
};
// The anchor on a history: raises an Error naming the tool where it has no bar that day.
ToolAnchor AnchorOn(const PriceHistory& history, const AnchorDay& anchor, std::string_view toolText);
// Whether a history has a bar on the anchor's day.
bool HasAnchorBar(const PriceHistory& history, const AnchorDay& anchor);

}  // namespace velmora
