#pragma once
// `FullMetalJacket`, a ranged kind: it stops 11.5 to 12.5 from the wall and fires a shell ("tBullet") at every
// attack event.
#include "enemies/family2/EnemyBase2.hpp"

class FullMetalJacket : public EnemyBase2 {
  PLAT_COMPONENT(FullMetalJacket)
 public:
  static void describe(plat::Describe<FullMetalJacket>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(11.5f, 12.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    fireShell(transform().position() + plat::Vec3{-0.3f, 0, 0});
  }
};
