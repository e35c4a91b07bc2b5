#include "engine/spiral_angle.h"

#include <cmath>

#include "engine/numeric_text.h"
#include "engine/spiral_position.h"

namespace velmora {

Real CellAngle(std::uint64_t n) {
  if (n <= 1) return 0;
  const RingStep at = RingStepOf(n);
  const Real angle = Real(at.step) * 45 / Real(at.ring);
  return at.step < 0 ? angle + 360 : angle;
}

Real RootAngle(Real price) {
  const Real angle = std::fmod(180 * SquareRoot(price) - 225, Real(360));
  return angle < 0 ? angle + 360 : angle;
}

Line LineOf(std::uint64_t n) {
  if (n <= 1) return Line::Centre;
  const RingStep at = RingStepOf(n);
  if (at.step % (2 * at.ring) == 0) return Line::Cardinal;             // 0, 90, 180, 270
  if ((at.step + at.ring) % (2 * at.ring) == 0) return Line::Ordinal;  // 45, 135, 225, 315
  return Line::None;
}

std::string_view LineName(Line line) {
  switch (line) {
    case Line::Centre: return "centre";
    case Line::Cardinal: return "cardinal";
    case Line::Ordinal: return "ordinal";
    case Line::None: return "none";
  }
  return "none";
}

}  // namespace velmora
