#pragma once
#include "tilemap/Bounds.hpp"

namespace Delve {

struct VectorExtensions {
  // a and b are approximately equal when |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest float).
  static bool Approximately(float a, float b);
  static bool Approximately(Vector3 p, Vector3 q);
  static bool Approximately(Vector2 p, Vector2 q);
  // Channels limited to 0..1; the 3-vector form gives alpha 1.
  static Color GetColor(Vector3 v);
  static Color GetColor(Vector4 v);
};

}  // namespace Delve
