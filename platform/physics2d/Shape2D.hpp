#pragma once
// The world-space shape of a collider: a parallelogram (a box after rotation and scale, sheared
// only under a rotated parent with uneven scale) or a circle, with its axis-aligned bounds.
#include <algorithm>
#include <cmath>

#include "platform/core/Math.hpp"

namespace plat {

struct Shape2D {
  enum class Kind : uint8_t { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 u, v;         // box: half-edge vectors; the corners are center ± u ± v
  float radius = 0;  // circle
  Vec2 min, max;     // bounds

  static Shape2D box(Vec2 center, Vec2 u, Vec2 v);
  static Shape2D circle(Vec2 center, float radius);
  // An axis-aligned box between two corners given in any order.
  static Shape2D area(Vec2 a, Vec2 b);

  bool boundsOverlap(const Shape2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // A box with its edges along the world axes: its bounds are its shape.
  bool alongAxes() const {
    return kind == Kind::Box && (u.x == 0 || u.y == 0) && (v.x == 0 || v.y == 0);
  }
  // Whether a box along the axes meets a circle whose bounds meet its own: the circle's centre
  // against the box, pushed out by the radius (overlaps() decides so too).
  static bool axisBoxMeetsCircle(const Shape2D& box, const Shape2D& c) {
    const float dx =
        std::max(std::fabs(c.center.x - box.center.x) - (box.max.x - box.center.x), 0.0f);
    const float dy =
        std::max(std::fabs(c.center.y - box.center.y) - (box.max.y - box.center.y), 0.0f);
    return dx * dx + dy * dy <= c.radius * c.radius;
  }
  // Whether a box meets an area along the axes whose bounds meet its own: the test overlaps()
  // makes of the two (the box's edge normals off the world axes), inline for the area queries.
  static bool boxMeetsAxisArea(const Shape2D& box, const Shape2D& area) {
    auto apart = [&](Vec2 edge) {
      if (edge.x == 0 || edge.y == 0) return false;
      const Vec2 axis{-edge.y, edge.x};
      const float d = std::fabs(Vec2::dot(area.center - box.center, axis));
      return d > (std::fabs(Vec2::dot(box.u, axis)) + std::fabs(Vec2::dot(box.v, axis))) +
                     (std::fabs(Vec2::dot(area.u, axis)) + std::fabs(Vec2::dot(area.v, axis)));
    };
    return !apart(box.u) && !apart(box.v);
  }
  // Touching counts as overlapping.
  bool overlaps(const Shape2D& o) const;
  bool contains(Vec2 p) const;
  // The same shape moved by d.
  Shape2D translated(Vec2 d) const;
  // Whether this shape, moved along d (every point of the path from here to here + d), meets o.
  // Touching counts. With d zero this is overlaps(o).
  bool sweepOverlaps(Vec2 d, const Shape2D& o) const;
  // The fraction of d (0 to 1) at which this shape, moved along d, first touches o; 1 when it
  // never does.
  float sweepTime(Vec2 d, const Shape2D& o) const;
  // The ray origin + dir * t (dir of unit length), 0 <= t <= maxDistance. A ray that starts
  // inside hits at t = 0 with the normal facing back along the ray.
  bool raycast(Vec2 origin, Vec2 dir, float maxDistance, float& t, Vec2& normal) const;
};

}  // namespace plat
