#pragma once
// Value types of the tile-map module: 2-, 3- and 4-vectors, colours, and the axis-aligned box.
#include "platform/core/Math.hpp"

namespace Delve {

// The platform's vectors and colours (colour channels from 0 to 1).
using Vector2 = plat::Vec2;
using Vector3 = plat::Vec3;
using Vector4 = plat::Vec4;
using Color = plat::Color;

// An axis-aligned box given by its centre and size.
struct Bounds {
  Vector3 center;
  Vector3 size;
  constexpr Bounds() = default;
  constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
  constexpr Vector3 extents() const { return {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}; }
  constexpr Vector3 min() const { return center - extents(); }
  constexpr Vector3 max() const { return center + extents(); }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Delve
