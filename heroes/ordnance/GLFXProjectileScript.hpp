#pragma once
// A pooled effect projectile built from three effects, a trail, a muzzle flash and an impact: it
// flies in a straight line through its aim to 200 units beyond it at 10 units a second, strikes
// the first live enemy or boss it touches with weapon code 11000, shows its impact there and
// hides its trail, and returns to the pool 2 s after its owner asks.
//
// The three effect templates set on the template each become a copy of their own at creation
// (the trail a child of the projectile, the other two free-standing).
#include <string>

#include "heroes/EffectProjectile.hpp"

class GLFXProjectileScript : public EffectProjectile {
  PLAT_COMPONENT(GLFXProjectileScript)
 public:
  static void describe(plat::Describe<GLFXProjectileScript>& d);

  void awake() override;
  // Launches from `pos` through `desP`, turned to `DesAngle` degrees about z.
  void showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle);
  void PushOpjectPool(std::string tpoolItemname);
  plat::Routine waitover();
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
