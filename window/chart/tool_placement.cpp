/*
 * Turns clicked anchors into a tool's text. Box and Measure hold their first anchor until a second
 * comes, while the other tools finish at one click.
 */
#include "chart/tool_placement.h"

#include <string>

void ToolPlacement::Arm(Kind kind) {
  kind_ = kind;
  first_.reset();
}

std::optional<QString> ToolPlacement::Take(const velmora::AnchorDay& anchor) {
  std::string text;
  switch (kind_) {
    case Kind::None: return std::nullopt;
    case Kind::Fan: text = velmora::AnchorDayText("fan", anchor); break;
    case Kind::Squaring: text = velmora::AnchorDayText("squaring", anchor); break;
    case Kind::Square: text = velmora::AnchorDayText("square", anchor) + ",144"; break;
    case Kind::Levels: text = velmora::AnchorDayText("levels", anchor); break;
    case Kind::Box:
    case Kind::Measure:
      if (!first_) {
        first_ = anchor;
        return std::nullopt;
      }
      text = (kind_ == Kind::Box ? "box:" : "measure:") + velmora::AnchorPairText(*first_, anchor) +
             (kind_ == Kind::Box ? ",pricetime" : "");
      break;
  }
  // Disarming comes after the text is made, since it drops the kind and first anchor; the next
  // click gives nothing until Arm is called again.
  Arm(Kind::None);
  return QString::fromStdString(text);
}
