/*
 * Compares floats and vectors within a tolerance that scales with their size, and makes colours
 * from vectors by clamping components.
 */
#include "tilemap/VectorExtensions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Delve {

bool VectorExtensions::Approximately(float a, float b) {
  // The floor keeps the tolerance above zero, so that 0 equals 0 under the strict comparison
  // below; around 1000 the tolerance is about 0.001.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
  return std::fabs(b - a) < tolerance;
}

bool VectorExtensions::Approximately(Vector3 p, Vector3 q) {
  return Approximately(p.x, q.x) && Approximately(p.y, q.y) && Approximately(p.z, q.z);
}

bool VectorExtensions::Approximately(Vector2 p, Vector2 q) {
  return Approximately(p.x, q.x) && Approximately(p.y, q.y);
}

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

Color VectorExtensions::GetColor(Vector3 v) {
  return {Clamp01(v.x), Clamp01(v.y), Clamp01(v.z), 1};
}

Color VectorExtensions::GetColor(Vector4 v) {
  return {Clamp01(v.x), Clamp01(v.y), Clamp01(v.z), Clamp01(v.w)};
}

}  // namespace Delve
