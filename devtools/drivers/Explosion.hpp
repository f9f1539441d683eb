#pragma once
// Test driver: each new touch pushes this object's 2D body away from the touched point, the
// harder the nearer, fading to nothing at `Radius`.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {
class Rigidbody2D;
}

class Explosion : public plat::Component {
  PLAT_COMPONENT(Explosion)

 public:
  static void describe(plat::Describe<Explosion>& d);

  float Power = 0;   // push strength, times 100
  float Radius = 0;  // where the push fades to nothing

  void fixedUpdate() override;

  // Adds to `body` the push direction(body − expPosition) × expForce × (1 − distance /
  // expRadius), none at or beyond the radius and none from the body's own position.
  static void AddExplosionForce(plat::Rigidbody2D& body, float expForce, plat::Vec3 expPosition,
                                float expRadius);
};
