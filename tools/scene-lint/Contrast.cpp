/*
 * Rates two colours by their luminances, summed from linearised channels; contrastRatio ignores
 * alpha, so a translucent colour must go through over first.
 */
#include "Contrast.hpp"

#include <algorithm>
#include <cmath>

namespace scenelint {

namespace {
float linear(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float luminance(plat::Color c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrastRatio(plat::Color a, plat::Color b) {
  const float la = luminance(a), lb = luminance(b);
  // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

plat::Color over(plat::Color top, plat::Color below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
          top.b * a + below.b * (1 - a), 1};
}

}  // namespace scenelint
