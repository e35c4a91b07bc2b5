#include "engine/real.h"

#include <cmath>
#include <string>

#include "engine/error.h"

namespace velmora {

namespace {

template <typename Narrow>
Narrow NarrowChecked(Real value) {
  const Narrow narrowed = static_cast<Narrow>(value);
  if (std::isinf(narrowed) && std::isfinite(value)) throw Error(std::string(kOverflow));
  return narrowed;
}

}  // namespace

double NarrowToDouble(Real value) { return NarrowChecked<double>(value); }

float NarrowToSingle(Real value) { return NarrowChecked<float>(value); }

}  // namespace velmora
