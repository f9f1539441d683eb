/*
 * Copies colour channels straight into vectors and swaps in a new alpha; values are neither
 * clamped nor rescaled.
 */
#pragma once
#include "tilemap/Bounds.hpp"

namespace Delve {

struct ColorExtensions {
  static constexpr Vector3 GetVector3(Color c) { return {c.r, c.g, c.b}; }
  static constexpr Vector4 GetVector4(Color c) { return {c.r, c.g, c.b, c.a}; }
  static constexpr Color SetAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace Delve
