#pragma once
// What the pooled effect projectiles share (GLFXProjectileScript, GLFXProjectileCustom): three
// effects set on the template (a trail that flies with the projectile, a muzzle flash left at
// the launch point, an impact shown where it strikes), the launch that shows them, the strike
// that swaps the trail for the impact, and the return home with all three hidden.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

class EffectProjectile : public plat::Component {
 public:
  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::GameObject> muzzleParticle;
  plat::Ref<plat::GameObject> impactParticle;
  plat::Vec3 impactNormal{0, 1, 0};
  plat::Tween myMove;
  std::string poolItemname;
  int32_t nHit = 1;

 protected:
  // The trail template becomes a copy of its own, a child of the projectile at its place and
  // turn.
  void copyTrail();
  // Placed at `pos` with the trail and the muzzle flash shown there and the impact hidden, the
  // three drawn at 5000 (trail), 5001 (impact) and 5002 (muzzle), one hit to deal.
  void launchAt(plat::Vec3 pos);
  // The last hit landed on `struck`: its impact shown just above it, trail and muzzle hidden.
  void showImpact(const plat::GameObject& struck);
  // The flight stops, the three effects hide and the projectile goes back to the pool.
  void goHome();
};
