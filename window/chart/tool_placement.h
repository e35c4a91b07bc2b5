#pragma once
// A tool of Gann's placed with the mouse: its kind chosen in Tools > Place with the mouse,
// then its anchors clicked on the chart, each a bar's high or low (a pivot's where one stands near,
// as a click chooses a pivot). Once the last anchor is given, the tool's text is made (the
// text the tools list shows and `velmora-cli lines` takes) and the placement is done. A
// tool names the day of its anchor: on intraday bars it stands at that day's first bar.

#include <QString>
#include <optional>
#include <vector>

#include "engine/tool_anchor.h"

class ToolPlacement {
 public:
  enum class Kind { None, Fan, Squaring, Square, Levels, Box, Measure };
  // A kind to place (None: a click chooses, as without), any anchor given before forgotten.
  void Arm(Kind kind);
  Kind Armed() const { return kind_; }
  // Whether the first of two anchors is given and the second is awaited.
  bool AwaitsSecond() const { return first_.has_value(); }
  // An anchor clicked: the tool's text where it was the last (the placement then done),
  // else none.
  std::optional<QString> Take(const velmora::AnchorDay& anchor);

 private:
  Kind kind_ = Kind::None;
  std::optional<velmora::AnchorDay> first_;
};
