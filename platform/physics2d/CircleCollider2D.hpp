#pragma once
// A circle collider: `radius` in local units around `offset`, scaled by the larger of the
// transform's x and y scale.
#include "platform/physics2d/Collider2D.hpp"

namespace plat {

class CircleCollider2D : public Collider2D {
  PLAT_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

  static void describe(Describe<CircleCollider2D>& d);

 protected:
  Shape2D computeShape(const Mat3& l, Vec2 center) const override;
  void params(float out[4]) const override;
};

}  // namespace plat
