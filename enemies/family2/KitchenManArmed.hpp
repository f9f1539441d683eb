#pragma once
// `KitchenManArmed`, a melee kind that strikes the wall from close by (the family's melee hit).
#include "enemies/family2/EnemyBase2.hpp"

class KitchenManArmed : public EnemyBase2 {
  PLAT_COMPONENT(KitchenManArmed)
 public:
  static void describe(plat::Describe<KitchenManArmed>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = 0.6f;
  }
};
