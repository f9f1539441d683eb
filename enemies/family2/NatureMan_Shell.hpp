#pragma once
// The pooled shell of the second family's ranged kinds (pool item "tBullet"): launched from the
// shooter, it flies left to world x -8 in 0.8 s, hurts the castle's hit area ("Player") it enters
// and shows its impact there, then flies on unseen; it goes back to the pool 1 s after launch.
// A shell that has hit stays harmful: it can hurt another "Player" collider it enters before its
// return.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class SpriteRenderer;
}

class NatureMan_Shell : public plat::Component {
  PLAT_COMPONENT(NatureMan_Shell)
 public:
  static void describe(plat::Describe<NatureMan_Shell>& d);

  plat::Tween tBulletMove;
  plat::Ref<plat::SpriteRenderer> rend_tbullet;
  float damage = 0;
  // The impact effect's template; before the shell's first frame a copy of it, kept switched
  // off, takes its place.
  plat::Ref<plat::GameObject> impactParticle;
  // Where the impact effect's up direction points.
  plat::Vec3 impactNormal{0, 1, 0};

  void start() override;
  void showBullet(plat::Vec3 pos, float tdamage);
  void bulletPushOpjectPool();
  plat::Routine bulletwaitover();
  void addOffsetToChild(plat::GameObject* aChild, int aOffset);
  void InitSet(plat::Vec3 pos);
  void shootover();
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
