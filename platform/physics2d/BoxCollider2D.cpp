/*
 * Supplies the box's half-extent vectors and change-check values to Collider2D.
 */
#include "platform/physics2d/BoxCollider2D.hpp"

#include "platform/scene/GameObject.hpp"

namespace plat {

void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
  d.base<Collider2D>().field("size", &BoxCollider2D::size);
}

Shape2D BoxCollider2D::computeShape(const Mat3& l, Vec2 center) const {
  // Halved because they run from centre to side: size (2, 4), untransformed, gives (1, 0) and (0,
  // 2).
  Vec3 u = l * Vec3(size.x * 0.5f, 0, 0), v = l * Vec3(0, size.y * 0.5f, 0);
  return Shape2D::box(center, u.xy(), v.xy());
}

void BoxCollider2D::params(float out[4]) const {
  out[0] = offset.x;
  out[1] = offset.y;
  out[2] = size.x;
  out[3] = size.y;
}

}  // namespace plat
