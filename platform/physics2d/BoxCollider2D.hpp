#pragma once
// A box collider: `size` in local units around `offset`, turned and scaled with the transform.
#include "platform/physics2d/Collider2D.hpp"

namespace plat {

class BoxCollider2D : public Collider2D {
  PLAT_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};

  static void describe(Describe<BoxCollider2D>& d);

 protected:
  Shape2D computeShape(const Mat3& l, Vec2 center) const override;
  void params(float out[4]) const override;
};

}  // namespace plat
