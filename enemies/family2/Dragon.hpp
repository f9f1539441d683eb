#pragma once
// `Dragon`: it stops 5 to 5.5 from the wall and breathes a pooled blast ("Blast01_arrow") at
// every attack event while it has hit points. Where the pool already knows "Dragon" for the
// live boss, its template names another pool item (`poolItemname`).
#include "enemies/family2/EnemyBase2.hpp"

class Dragon : public EnemyBase2 {
  PLAT_COMPONENT(Dragon)
 public:
  static void describe(plat::Describe<Dragon>& d) { d.base<EnemyBase2>(); }
  // The last blast taken from the pool.
  plat::Ref<plat::GameObject> tFireMagic;
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(5, 5.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    tFireMagic = breatheBlast();
  }
};
