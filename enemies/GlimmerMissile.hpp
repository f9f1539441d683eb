#pragma once
// A pooled enemy effect missile: a particle trail (child "missileFx") sent left by a tween; each
// touch of the castle's hit area shows its impact and hurts; it goes back to the pool 3 s after
// launch.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

class GlimmerMissile : public plat::Component {
  PLAT_COMPONENT(GlimmerMissile)
 public:
  static void describe(plat::Describe<GlimmerMissile>& d);

  plat::Tween tBulletMove;
  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::GameObject> rend_tbullet;  // the object of the trail's renderer
  float damage = 0;
  int32_t p = 0;
  std::string poolItemname;

  void showMissileFx(plat::Vec3 pos, float tdamage, std::string tpoolItemname, int32_t tp);
  void MissileFxPushOpjectPool();
  plat::Routine waitover();
  // Sorting order `aOffset` on every renderer of `aChild` and below it.
  static void addOffsetToChild(plat::Transform& aChild, int32_t aOffset);

  void onTriggerEnter2D(plat::Collider2D& other) override;
  void onDisable() override;

 private:
  bool flying_ = false;  // launched and not yet back in the pool
};
