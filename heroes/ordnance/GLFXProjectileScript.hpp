#pragma once
// A pooled effect projectile built from three effects, a trail, a muzzle flash and an impact: it
// flies in a straight line through its aim to 200 units beyond it at 10 units a second, strikes
// the first live enemy or boss it touches with weapon code 11000, shows its impact there and
// hides its trail, and returns to the pool 2 s after its owner asks.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

class GLFXProjectileScript : public plat::Component {
  PLAT_COMPONENT(GLFXProjectileScript)
 public:
  static void describe(plat::Describe<GLFXProjectileScript>& d);

  // Set on the template to the three effect templates; at creation each becomes a copy of its
  // own (the trail a child of the projectile, the other two free-standing).
  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::GameObject> muzzleParticle;
  plat::Ref<plat::GameObject> impactParticle;
  plat::Vec3 impactNormal{0, 1, 0};
  plat::Tween myMove;
  std::string poolItemname;
  int32_t nHit = 1;

  void awake() override;
  // Launches from `pos` through `desP`, turned to `DesAngle` degrees about z.
  void showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle);
  void PushOpjectPool(std::string tpoolItemname);
  plat::Routine waitover();
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
