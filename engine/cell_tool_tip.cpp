#include "cell_tool_tip.h"

#include "numeric_text.h"
#include "spiral_angle.h"
#include "spiral_position.h"

namespace velmora {

Real CellPrice(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator) {
  const std::optional<Real> price = ParseReal(cellText, decimalSeparator);
  return price && *price >= 0 ? *price : Real(spiralNumber);
}

std::string CellToolTipText(std::string_view cellText, std::uint64_t spiralNumber, char decimalSeparator) {
  const Real rooted = CellPrice(cellText, spiralNumber, decimalSeparator);
  std::string text = "Text: ";
  text += cellText;
  text += "\nSpiral number: ";
  AppendIntegerText(text, static_cast<std::int64_t>(spiralNumber));
  text += "\nRing: ";
  AppendIntegerText(text, SpiralRing(spiralNumber));
  text += "\nAngle: ";
  AppendRealText(text, CellAngle(spiralNumber), decimalSeparator);
  text += "\nRoot angle: ";
  AppendRealText(text, RootAngle(rooted), decimalSeparator);
  text += " (of ";
  AppendRealText(text, rooted, decimalSeparator);
  text += ")\nLine: ";
  text += LineName(LineOf(spiralNumber));
  return text;
}

}  // namespace velmora
