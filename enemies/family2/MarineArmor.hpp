#pragma once
// `MarineArmor`, a ranged kind: it stops 10.5 to 11.5 from the wall and fires a shell ("tBullet") at every
// attack event.
#include "enemies/family2/EnemyBase2.hpp"

class MarineArmor : public EnemyBase2 {
  PLAT_COMPONENT(MarineArmor)
 public:
  static void describe(plat::Describe<MarineArmor>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(10.5f, 11.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    fireShell(transform().position() + plat::Vec3{-0.3f, 0.5f, 0});
  }
};
