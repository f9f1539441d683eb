#pragma once
// `Chernobyl`, a ranged kind: it stops 6 to 6.5 from the wall and throws a pooled "Stone" at
// every attack event.
#include "enemies/family2/EnemyBase2.hpp"

class Chernobyl : public EnemyBase2 {
  PLAT_COMPONENT(Chernobyl)
 public:
  static void describe(plat::Describe<Chernobyl>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(6, 6.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    throwStone();
  }
};
