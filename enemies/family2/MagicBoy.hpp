#pragma once
// `MagicBoy`, a ranged kind: it stops 9 to 9.5 from the wall and fires a shell ("tBullet") at every
// attack event.
#include "enemies/family2/EnemyBase2.hpp"

class MagicBoy : public EnemyBase2 {
  PLAT_COMPONENT(MagicBoy)
 public:
  static void describe(plat::Describe<MagicBoy>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(9, 9.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    fireShell(transform().position() + plat::Vec3{-0.3f, 0.5f, 0});
  }
};
