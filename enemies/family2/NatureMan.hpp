#pragma once
// `NatureMan`, a ranged kind: it stops 5.5 to 6.5 from the wall and fires a shell ("tBullet") at every
// attack event.
#include "enemies/family2/EnemyBase2.hpp"

class NatureMan : public EnemyBase2 {
  PLAT_COMPONENT(NatureMan)
 public:
  static void describe(plat::Describe<NatureMan>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(5.5f, 6.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    fireShell(transform().position() + plat::Vec3{-0.3f, 0, 0});
  }
};
