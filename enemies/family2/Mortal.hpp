#pragma once
// `Mortal`, a ranged kind: it stops 5.5 to 6.5 from the wall and throws a pooled "Stone" at
// every attack event.
#include "enemies/family2/EnemyBase2.hpp"

class Mortal : public EnemyBase2 {
  PLAT_COMPONENT(Mortal)
 public:
  static void describe(plat::Describe<Mortal>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(5.5f, 6.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    throwStone();
  }
};
