/*
 * Supplies a circle whose world radius comes from the transform's lossy scale.
 */
#include "platform/physics2d/CircleCollider2D.hpp"

#include "platform/scene/GameObject.hpp"

namespace plat {

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
  d.base<Collider2D>().field("radius", &CircleCollider2D::radius);
}

Shape2D CircleCollider2D::computeShape(const Mat3&, Vec2 center) const {
  Vec3 s = transform().lossyScale();
  // Absolute values keep a mirrored scale positive: radius 0.5 at scale (-3, 2) gives 1.5.
  return Shape2D::circle(center, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

void CircleCollider2D::params(float out[4]) const {
  out[0] = offset.x;
  out[1] = offset.y;
  out[2] = radius;
  out[3] = 0;
}

}  // namespace plat
