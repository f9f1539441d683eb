#pragma once
// `Flamer`: it stops 3.5 to 4.5 from the wall and breathes a pooled flame ("FlamerFlame") at
// every attack event while it has hit points.
#include "enemies/family2/EnemyBase2.hpp"

class Flamer : public EnemyBase2 {
  PLAT_COMPONENT(Flamer)
 public:
  static void describe(plat::Describe<Flamer>& d) { d.base<EnemyBase2>(); }
  // The last flame taken from the pool.
  plat::Ref<plat::GameObject> tFireMagic;
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(3.5f, 4.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    tFireMagic = breatheFlame();
  }
};
