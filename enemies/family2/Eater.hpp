#pragma once
// `Eater`, a melee kind that strikes the wall from 0.6 to 0.62 away (the family's melee hit).
#include "enemies/family2/EnemyBase2.hpp"

class Eater : public EnemyBase2 {
  PLAT_COMPONENT(Eater)
 public:
  static void describe(plat::Describe<Eater>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(0.6f, 0.62f);
  }
};
