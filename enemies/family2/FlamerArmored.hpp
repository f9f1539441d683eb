#pragma once
// `FlamerArmored`: it stops 4 to 4.2 from the wall and breathes a pooled flame ("FlamerFlame")
// at every attack event while it has hit points.
#include "enemies/family2/EnemyBase2.hpp"

class FlamerArmored : public EnemyBase2 {
  PLAT_COMPONENT(FlamerArmored)
 public:
  static void describe(plat::Describe<FlamerArmored>& d) { d.base<EnemyBase2>(); }
  // The last flame taken from the pool.
  plat::Ref<plat::GameObject> tFireMagic;
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(4, 4.2f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    tFireMagic = breatheFlame();
  }
};
