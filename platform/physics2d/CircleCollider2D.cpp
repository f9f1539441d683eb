#include "platform/physics2d/CircleCollider2D.hpp"

#include "platform/scene/GameObject.hpp"

namespace plat {

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
  d.base<Collider2D>().field("radius", &CircleCollider2D::radius);
}

Shape2D CircleCollider2D::computeShape() const {
  const Transform& t = transform();
  Mat3 l = t.worldLinear();
  Vec3 c = t.position() + l * Vec3(offset);
  Vec3 s = t.lossyScale();
  return Shape2D::circle(c.xy(), radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

void CircleCollider2D::params(float out[4]) const {
  out[0] = offset.x;
  out[1] = offset.y;
  out[2] = radius;
  out[3] = 0;
}

}  // namespace plat
