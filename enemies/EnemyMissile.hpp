#pragma once
// A pooled enemy bullet: thrown in an arc by one push (the arcing kinds) or sent straight left by
// a tween, it hits the castle's hit area once, shows its launcher's impact and flies on unseen
// until it goes back to the pool 2 s after launch.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

class EnemyMissile : public plat::Component {
  PLAT_COMPONENT(EnemyMissile)
 public:
  static void describe(plat::Describe<EnemyMissile>& d);

  plat::Tween tBulletMove;
  float damage = 0;
  int32_t p = 0;
  int32_t nHit = 1;
  std::string poolItemname;
  std::string monster_name;
  // Rotation (Euler degrees) restored at each launch; set on the template.
  plat::Vec3 originalRotation2;

  void showEnemyMissile(std::string tmonster_name, plat::Vec3 pos, float tdamage,
                        std::string tpoolItemname, int32_t tp);
  void EnemyMissilePushOpjectPool();
  plat::Routine waitover();

  void onTriggerEnter2D(plat::Collider2D& other) override;
  // Back in the pool (or switched off mid-flight): the flight ends and nothing more is hit.
  void onDisable() override;
};
